<?php
/*
 * Post list of the blog post type ("post").
 *
 * Filled by the post list's theme code generator. Markers received: the loop
 * body, the part id, the view type, the list class, the escaped title, the
 * posts per page, the order, the order key, the page number ("$paged" or 1),
 * the display-filter text and the pagination or "more" block.
 *
 * Defines, for the loop body and the blocks inserted after it:
 *   $paged          the page number asked for, 1 or more
 *   $zowp_query     the WP_Query of this list
 *   $zowp_list_url  the list of all blog posts (the posts page, or the home page)
 *
 * Posts per page 0 or less means the site's own "posts per page" reading
 * setting, so a list left at 0 shows as many posts as the blog's index does.
 *
 * The display filter is the text the property dialog stores: entries joined by
 * ",", each a category name alone or a term name, ";" and a taxonomy name. A
 * post is listed only when it carries every named term, as in the editor.
 */
$paged = max( 1, (int) get_query_var( 'paged' ), (int) get_query_var( 'page' ) );

$zowp_posts_per_page = <#posts-per-page#>;
if ( $zowp_posts_per_page <= 0 ) {
	$zowp_posts_per_page = (int) get_option( 'posts_per_page' );
}

// Group the filter's term names by taxonomy, each name held once.
$zowp_filter = array();
foreach ( explode( ',', '<#category-value#>' ) as $zowp_item ) {
	$zowp_item = trim( $zowp_item );
	if ( '' === $zowp_item ) {
		continue;
	}
	$zowp_pair     = explode( ';', $zowp_item, 2 );
	$zowp_name     = trim( $zowp_pair[0] );
	$zowp_taxonomy = isset( $zowp_pair[1] ) ? trim( $zowp_pair[1] ) : 'category';
	if ( '' === $zowp_name || '' === $zowp_taxonomy ) {
		continue;
	}
	$zowp_filter[ $zowp_taxonomy ][ $zowp_name ] = $zowp_name;
}

$zowp_args = array(
	'post_type'           => 'post',
	'paged'               => <#paged#>,
	'orderby'             => '<#orderby#>',
	'order'               => ( 'ASC' === '<#order#>' ) ? 'ASC' : 'DESC',
	'posts_per_page'      => $zowp_posts_per_page,
	// Sticky posts would jump ahead of the chosen order.
	'ignore_sticky_posts' => true,
);
if ( $zowp_filter ) {
	$zowp_args['tax_query'] = array( 'relation' => 'AND' );
	foreach ( $zowp_filter as $zowp_taxonomy => $zowp_names ) {
		$zowp_args['tax_query'][] = array(
			'taxonomy'         => (string) $zowp_taxonomy,
			'field'            => 'name',
			'terms'            => array_map( 'strval', array_values( $zowp_names ) ),
			'operator'         => 'AND',
			// A term counts only itself, not its children, as in the editor.
			'include_children' => false,
		);
	}
}
$zowp_query = new WP_Query( $zowp_args );

$zowp_list_url = get_post_type_archive_link( 'post' );
if ( ! $zowp_list_url ) {
	$zowp_list_url = home_url( '/' );
}
?>
<div id="<#id#>" class="mur-viewtype-<#view-type#> mur-posttype-post<#post-list-class#>">
<h3><a href="<?php echo esc_url( $zowp_list_url ); ?>"><#area-title#></a></h3>
<?php if ( $zowp_query->have_posts() ) : ?>
<#post-loop#>
<?php else : ?>
<p class="postlist-nopost">投稿記事がありません。</p>
<?php endif; ?>
<?php wp_reset_postdata(); ?>
<#pagenation#>
</div>
