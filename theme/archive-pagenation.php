<?php
/*
 * Page navigation of an archive template: the main query's older and newer
 * pages, with the labels of the editor's archive preview. Inserted by
 * content-archive.php after the posts; shown when the archive has more than
 * one page. Receives no markers.
 */
if ( $GLOBALS['wp_query']->max_num_pages > 1 ) :
	?>
<nav role="navigation" id="mur-pagenation" class="navigation-post"><h1>投稿ナビゲーション</h1><div class="nav-previous"><?php next_posts_link( '←以前の投稿' ); ?></div><div class="nav-next"><?php previous_posts_link( '新しい投稿→' ); ?></div></nav>
<?php endif; ?>
