<?php
/*
 * The visited post, in the content area of a single post's template (a post
 * list placed in the page's content element, target "entry"). Shows the main
 * query's post in the structure of the editor's entry preview: article >
 * header.entry-header > h1.entry-title, the content in div.entry-content, and
 * footer.entry-meta with the date in span.date and, for each public taxonomy of
 * the post type that the post has terms of (by taxonomy name), span.sep "|" and
 * a span "label:terms".
 *
 * Filled by the post list's theme code generator. Markers received: the part
 * id, the post type, the list class and the navigation block
 * (entry-pagenation.php, or nothing without pagination).
 */
?>
<div id="<#id#>" class="mur-viewtype-full mur-posttype-<#post-type#><#post-list-class#>">
<?php
while ( have_posts() ) :
	the_post();
	?>
<article>
<header class="entry-header"><h1 class="entry-title"><?php the_title(); ?></h1></header>
<div class="entry-content"><?php the_content(); ?></div>
<footer class="entry-meta"><span class="date"><?php echo esc_html( get_the_date( 'Y年m月d日' ) ); ?></span><?php
	$zowp_taxonomies = get_object_taxonomies( get_post_type(), 'objects' );
	ksort( $zowp_taxonomies, SORT_STRING );
	foreach ( $zowp_taxonomies as $zowp_taxonomy ) {
		if ( ! $zowp_taxonomy->public ) {
			continue;
		}
		$zowp_terms = get_the_terms( get_the_ID(), $zowp_taxonomy->name );
		if ( ! $zowp_terms || is_wp_error( $zowp_terms ) ) {
			continue;
		}
		$zowp_names = implode( ',', wp_list_pluck( $zowp_terms, 'name' ) );
		echo '<span class="sep">|</span><span>' . esc_html( $zowp_taxonomy->label . ':' . $zowp_names ) . '</span>';
	}
?></footer>
</article>
<?php endwhile; ?>
<#pagenation#>
</div>
