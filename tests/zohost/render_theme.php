<?php
/*
 * Runs a theme that zohost wrote against stand-ins of WordPress: its functions.php
 * with every hook it adds, then one of its templates through tests/theme/wp_stubs.php.
 * Prints two JSON lines: what functions.php registered, and what wp_stubs.php saw
 * while the template ran (its markup, queries and the sidebars asked for).
 *
 * Usage: php render_theme.php THEME_DIR TEMPLATE WP_STUBS SCENARIO.json
 */

$zohost_theme      = $argv[1];
$zohost_registered = array( 'post_types' => array(), 'taxonomies' => array(), 'sidebars' => array(), 'terms' => array() );
$zohost_hooks      = array();

function add_action( $hook, $callback ) {
	global $zohost_hooks;
	$zohost_hooks[ $hook ][] = $callback;
}
function add_theme_support( $feature ) {
}
function wp_enqueue_style( $handle, $src ) {
}
function get_stylesheet_uri() {
	return 'http://example.test/style.css';
}
function register_post_type( $type, $args ) {
	global $zohost_registered;
	$zohost_registered['post_types'][ $type ] = $args['label'];
}
function register_taxonomy( $taxonomy, $type, $args ) {
	global $zohost_registered;
	$zohost_registered['taxonomies'][ $taxonomy ] = array( $type, $args['label'], $args['hierarchical'] );
}
function register_sidebar( $args ) {
	global $zohost_registered;
	$zohost_registered['sidebars'][] = $args['id'];
	$zohost_registered['sidebar_names'][] = $args['name'];
}
// As WordPress's: term_exists and wp_insert_term strip one level of backslashes.
function wp_slash( $value ) {
	return addslashes( $value );
}
function term_exists( $name, $taxonomy ) {
	global $zohost_registered;
	$name = stripslashes( $name );
	foreach ( $zohost_registered['terms'] as $i => $term ) {
		if ( $term[0] === $taxonomy && $term[1] === $name ) {
			return array( 'term_id' => $i + 1 );
		}
	}
	return null;
}
function wp_insert_term( $name, $taxonomy, $args ) {
	global $zohost_registered;
	$zohost_registered['terms'][] = array( $taxonomy, stripslashes( $name ), $args['parent'], stripslashes( $args['description'] ) );
}
function wp_head() {
}
function wp_footer() {
}
function wp_loginout() {
	echo '<a href="http://example.test/wp-login.php">Log in</a>';
}

require $zohost_theme . '/functions.php';
foreach ( array( 'init', 'widgets_init', 'after_switch_theme', 'wp_enqueue_scripts' ) as $zohost_hook ) {
	foreach ( $zohost_hooks[ $zohost_hook ] ?? array() as $zohost_callback ) {
		$zohost_callback();
	}
}
echo json_encode( $zohost_registered, JSON_UNESCAPED_UNICODE ), "\n";

$zohost_stubs = $argv[3];
$argv         = array( $zohost_stubs, $zohost_theme . '/' . $argv[2], $argv[4] );
require $zohost_stubs;
echo "\n";
