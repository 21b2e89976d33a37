<?php
/*
 * Navigation of a single post's template: the links to the older and the newer
 * post of the same post type, with the labels of the editor's entry preview.
 * Inserted by content-entry.php after the post; shown when the post has a
 * neighbour. Receives no markers.
 */
$zowp_older = get_previous_post_link( '%link', '←以前の投稿' );
$zowp_newer = get_next_post_link( '%link', '新しい投稿→' );
if ( $zowp_older || $zowp_newer ) :
	?>
<nav role="navigation" id="mur-pagenation" class="navigation-post"><h1>投稿ナビゲーション</h1><div class="nav-previous"><?php echo $zowp_older; ?></div><div class="nav-next"><?php echo $zowp_newer; ?></div></nav>
<?php endif; ?>
