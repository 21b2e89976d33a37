<?php
/*
 * Page navigation of a post list. Inserted by the query template after the
 * entries, inside the list's root element; uses the template's $zowp_query
 * and $paged. Receives the two link function names (previous_posts_link or
 * next_posts_link, chosen by the list's order) and their labels.
 *
 * The link functions read the global $paged and, without a page count, the
 * main query; so the page count of this list's own query is passed and the
 * global $paged is set to this list's page while the links are written.
 * Shown only when the list has more than one page.
 */
if ( $zowp_query->max_num_pages > 1 ) :
	$zowp_had_paged   = array_key_exists( 'paged', $GLOBALS );
	$zowp_saved_paged = $zowp_had_paged ? $GLOBALS['paged'] : null;
	$GLOBALS['paged'] = $paged;
	?>
<nav role="navigation" id="mur-pagenation" class="navigation-post"><h1>投稿ナビゲーション</h1><div class="nav-previous"><?php <#left-link#>( '« <#left-link-label#>', $zowp_query->max_num_pages ); ?></div><div class="nav-next"><?php <#right-link#>( '<#right-link-label#> »', $zowp_query->max_num_pages ); ?></div></nav>
<?php
	if ( $zowp_had_paged ) {
		$GLOBALS['paged'] = $zowp_saved_paged;
	} else {
		unset( $GLOBALS['paged'] );
	}
endif;
?>
