<?php
/*
 * The posts of an archive, in the content area of an archive template (a post
 * list placed in the page's content element, target "archive"). Shows the main
 * query's posts in the structure of the editor's archive preview: header > h1
 * with the archive's title, then per post article > header.entry-header >
 * h4.entry-title > a, the content in div.entry-content, and footer.entry-meta
 * with the date in span.date.
 *
 * Filled by the post list's theme code generator. Markers received: the part
 * id, the post type, the list class and the navigation block
 * (archive-pagenation.php, or nothing without pagination).
 */
?>
<div id="<#id#>" class="mur-viewtype-full mur-posttype-<#post-type#><#post-list-class#>">
<header><h1><?php echo esc_html( wp_strip_all_tags( get_the_archive_title() ) ); ?></h1></header>
<?php if ( have_posts() ) : ?>
	<?php
	while ( have_posts() ) :
		the_post();
		?>
<article>
<header class="entry-header"><h4 class="entry-title"><a href="<?php the_permalink(); ?>"><?php the_title(); ?></a></h4></header>
<div class="entry-content"><?php the_content(); ?></div>
<footer class="entry-meta"><span class="date"><?php echo esc_html( get_the_date( 'Y年m月d日' ) ); ?></span></footer>
</article>
	<?php endwhile; ?>
<?php else : ?>
<p class="postlist-nopost">投稿記事がありません。</p>
<?php endif; ?>
<#pagenation#>
</div>
