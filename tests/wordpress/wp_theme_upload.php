<?php
/*
 * Installs the exported theme from its zip through WordPress's own upgrader (the
 * code behind the "upload theme" page, once the upload has become a local file),
 * then switches it on: wp_theme_upload.php WORDPRESS_FOLDER HOME_URL ZIP THEME
 * THEME: the folder the theme must land in (the zip's one folder).
 */
list( , $zowp_root, $zowp_home, $zowp_zip, $zowp_theme ) = $argv;
$_SERVER['HTTP_HOST']   = parse_url( $zowp_home, PHP_URL_HOST ) . ':' . parse_url( $zowp_home, PHP_URL_PORT );
$_SERVER['REQUEST_URI'] = '/wp-admin/update.php?action=upload-theme';
require "$zowp_root/wp-load.php";
require_once ABSPATH . 'wp-admin/includes/admin.php';
require_once ABSPATH . 'wp-admin/includes/class-wp-upgrader.php';

// After an install WordPress asks its update service about itself; the test has
// no network (the offline plug-in refuses every request, which it reports).
foreach ( array( 'wp_version_check', 'wp_update_plugins', 'wp_update_themes' ) as $zowp_check ) {
	remove_action( 'upgrader_process_complete', $zowp_check, 10 );
}
remove_action( 'upgrader_process_complete', array( 'Language_Pack_Upgrader', 'async_upgrade' ), 20 );

wp_set_current_user( 1 );
if ( ! current_user_can( 'upload_themes' ) ) {
	fwrite( STDERR, "the administrator may not upload themes\n" );
	exit( 1 );
}
// The upload page copies the upload to a file of its own before installing it.
$zowp_package = wp_tempnam( 'zowp-theme.zip' );
copy( $zowp_zip, $zowp_package );

$zowp_skin     = new Automatic_Upgrader_Skin();
$zowp_upgrader = new Theme_Upgrader( $zowp_skin );
$zowp_result   = $zowp_upgrader->install( $zowp_package );
@unlink( $zowp_package );
if ( true !== $zowp_result ) {
	$zowp_why = is_wp_error( $zowp_result ) ? $zowp_result->get_error_message() : 'no result';
	fwrite( STDERR, "the theme's zip was refused: $zowp_why\n" . implode( "\n", $zowp_skin->get_upgrade_messages() ) . "\n" );
	exit( 1 );
}
$zowp_installed = $zowp_upgrader->theme_info();
if ( ! $zowp_installed || $zowp_installed->get_stylesheet() !== $zowp_theme ) {
	fwrite( STDERR, 'the theme landed in ' . ( $zowp_installed ? $zowp_installed->get_stylesheet() : 'no folder' ) . ", not $zowp_theme\n" );
	exit( 1 );
}
foreach ( array( 'Name', 'Version', 'RequiresWP', 'RequiresPHP', 'TextDomain' ) as $zowp_field ) {
	if ( '' === (string) $zowp_installed->get( $zowp_field ) ) {
		fwrite( STDERR, "the installed theme has no $zowp_field\n" );
		exit( 1 );
	}
}
if ( $zowp_installed->errors() ) {
	fwrite( STDERR, 'the installed theme is broken: ' . $zowp_installed->errors()->get_error_message() . "\n" );
	exit( 1 );
}

switch_theme( $zowp_theme );
if ( get_option( 'stylesheet' ) !== $zowp_theme ) {
	fwrite( STDERR, "the theme $zowp_theme could not be switched on\n" );
	exit( 1 );
}
echo 'installed ' . $zowp_installed->get( 'Name' ) . ' ' . $zowp_installed->get( 'Version' ) . " from its zip and switched it on\n";
