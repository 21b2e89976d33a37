<?php
/*
 * Installs the test's WordPress without the web installer:
 * wp_install.php WORDPRESS_FOLDER HOME_URL (wp_theme_upload.php then installs
 * the exported theme and switches it on)
 */
list( , $zowp_root, $zowp_home ) = $argv;
define( 'WP_INSTALLING', true );
$_SERVER['HTTP_HOST']   = parse_url( $zowp_home, PHP_URL_HOST ) . ':' . parse_url( $zowp_home, PHP_URL_PORT );
$_SERVER['REQUEST_URI'] = '/';
require "$zowp_root/wp-load.php";
require_once ABSPATH . 'wp-admin/includes/upgrade.php';

$result = wp_install( 'zowp test', 'admin', 'admin@example.invalid', true, '', 'admin-password' );
if ( is_wp_error( $result ) || empty( $result['user_id'] ) ) {
	fwrite( STDERR, "wp_install failed\n" );
	exit( 1 );
}
update_option( 'siteurl', $zowp_home );
update_option( 'home', $zowp_home );
update_option( 'permalink_structure', '' );
update_option( 'timezone_string', 'UTC' );
update_option( 'gmt_offset', 0 );
update_option( 'posts_per_page', 10 );
update_option( 'default_comment_status', 'open' );
// The sample content WordPress installs would be listed beside the site's own posts.
foreach ( get_posts( array( 'post_type' => 'any', 'post_status' => 'any', 'numberposts' => -1 ) ) as $post ) {
	wp_delete_post( $post->ID, true );
}
wp_delete_comment( 1, true );
update_option( 'sidebars_widgets', array( 'wp_inactive_widgets' => array(), 'array_version' => 3 ) );

echo "installed at $zowp_home\n";
