<?php
/*
 * "More" link of a post list without page navigation. Inserted as it is by
 * the query template after the entries, inside the list's root element; uses
 * the template's $zowp_list_url (the list of all posts of the post type).
 * Always written, however many posts the list has: the editor shows the link
 * on every such list, and the theme shows what the user saw there.
 */
?>
<div class="mur-more-entry"><a href="<?php echo esc_url( $zowp_list_url ); ?>">» 続きを読む</a></div>
