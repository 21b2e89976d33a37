<?php
/*
 * Post list of a user-defined post type.
 *
 * Filled by the post list's theme code generator. Markers received: the loop
 * body, the part id, the view type, the list class, the post type (every
 * occurrence), the escaped title, the posts per page, the order, the order
 * key, the page number ("$paged" or 1), one copy of tax-query.php and one of
 * tax-query-arg.php per filtered taxonomy, and the pagination or "more" block.
 *
 * Defines, for the loop body and the blocks inserted after it:
 *   $paged           the page number asked for, 1 or more
 *   $zowp_post_type  the post type's identifier
 *   $zowp_query      the WP_Query of this list
 *   $zowp_list_url   the post type's archive (the home page when it has none)
 *
 * Posts per page 0 or less means the site's own "posts per page" reading
 * setting, so a list left at 0 shows as many posts as the blog's index does.
 *
 * The display filter arrives as one clause per taxonomy, each asking for all
 * of its term names (operator AND), joined by relation AND: a post is listed
 * only when it carries every named term, as in the editor.
 */
$paged = max( 1, (int) get_query_var( 'paged' ), (int) get_query_var( 'page' ) );

$zowp_post_type = '<#post-type#>';

$zowp_posts_per_page = <#posts-per-page#>;
if ( $zowp_posts_per_page <= 0 ) {
	$zowp_posts_per_page = (int) get_option( 'posts_per_page' );
}

$zowp_tax_query = array(
	'relation' => 'AND',
<#tax-query#>
);

$zowp_args = array(
	'post_type'           => $zowp_post_type,
	'paged'               => <#paged#>,
	'orderby'             => '<#orderby#>',
	'order'               => ( 'ASC' === '<#order#>' ) ? 'ASC' : 'DESC',
	'posts_per_page'      => $zowp_posts_per_page,
	'ignore_sticky_posts' => true,
<#tax-query-arg#>
);
$zowp_query = new WP_Query( $zowp_args );

$zowp_list_url = get_post_type_archive_link( $zowp_post_type );
if ( ! $zowp_list_url ) {
	$zowp_list_url = home_url( '/' );
}
?>
<div id="<#id#>" class="mur-viewtype-<#view-type#> mur-posttype-<#post-type#><#post-list-class#>">
<h3><a href="<?php echo esc_url( $zowp_list_url ); ?>"><#area-title#></a></h3>
<?php if ( $zowp_query->have_posts() ) : ?>
<#post-loop#>
<?php else : ?>
<p class="postlist-nopost">投稿記事がありません。</p>
<?php endif; ?>
<?php wp_reset_postdata(); ?>
<#pagenation#>
</div>
