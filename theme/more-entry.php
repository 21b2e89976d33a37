<?php
/*
 * "More" link of a post list without page navigation. Inserted as it is by
 * the query template after the entries, inside the list's root element; uses
 * the template's $zowp_query and $zowp_list_url (the list of all posts of the
 * post type). Shown only when the post type has more posts than the list
 * shows.
 */
if ( $zowp_query->max_num_pages > 1 ) :
	?>
<div class="mur-more-entry"><a href="<?php echo esc_url( $zowp_list_url ); ?>">» 続きを読む</a></div>
<?php endif; ?>
