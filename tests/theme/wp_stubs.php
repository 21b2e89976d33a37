<?php
/*
 * Renders one generated theme fragment against small stand-ins for the
 * WordPress functions the theme templates call, and prints what happened as
 * JSON: the markup, the arguments of every WP_Query, the sidebars asked for,
 * the number of wp_reset_postdata calls and the global $paged afterwards.
 *
 * Usage: php wp_stubs.php FRAGMENT.php SCENARIO.json
 * The scenario gives the posts the query returns, its page count, the query
 * vars and the global $paged of the main request.
 */

$zowp_scenario = json_decode( file_get_contents( $argv[2] ), true );
$zowp_log      = array( 'queries' => array(), 'sidebars' => array(), 'resets' => 0 );

class WP_Query {
	public $posts;
	public $max_num_pages;
	private $current = -1;

	public function __construct( $args ) {
		global $zowp_scenario, $zowp_log;
		$zowp_log['queries'][] = $args;
		$this->posts           = $zowp_scenario['posts'];
		$this->max_num_pages   = $zowp_scenario['max_num_pages'];
	}

	public function have_posts() {
		return $this->current + 1 < count( $this->posts );
	}

	public function the_post() {
		++$this->current;
		$GLOBALS['post'] = $this->posts[ $this->current ];
	}
}

/** The main query: one page only, so a link function left to it shows nothing. */
$wp_query                = new stdClass();
$wp_query->max_num_pages = 1;

function zowp_post( $field ) {
	return $GLOBALS['post'][ $field ] ?? null;
}
function get_query_var( $name ) {
	global $zowp_scenario;
	return $zowp_scenario['query_vars'][ $name ] ?? '';
}
function get_option( $name ) {
	return 'posts_per_page' === $name ? 10 : false;
}
function get_post_type_archive_link( $type ) {
	return 'no_archive' === $type ? false : 'http://example.test/list/' . $type . '/';
}
function home_url( $path = '' ) {
	return 'http://example.test' . $path;
}
function esc_url( $url ) {
	return htmlspecialchars( $url, ENT_QUOTES );
}
function esc_html( $text ) {
	return htmlspecialchars( $text, ENT_QUOTES );
}
function is_wp_error( $thing ) {
	return false;
}
function wp_reset_postdata() {
	global $zowp_log;
	++$zowp_log['resets'];
	unset( $GLOBALS['post'] );
}
function the_permalink() {
	echo esc_url( zowp_post( 'link' ) );
}
function the_title() {
	echo zowp_post( 'title' );
}
function get_the_ID() {
	return zowp_post( 'id' );
}
function get_post_type() {
	return zowp_post( 'type' );
}
function get_the_date( $format ) {
	return date( $format, zowp_post( 'time' ) );
}
function has_post_thumbnail() {
	return null !== zowp_post( 'thumbnail' );
}
function the_post_thumbnail( $size ) {
	echo '<img width="150" height="150" src="' . esc_url( zowp_post( 'thumbnail' ) ) . '" alt="">';
}
function the_content() {
	echo '<p>' . zowp_post( 'content' ) . '</p>';
}
function the_excerpt() {
	echo '<p>' . zowp_post( 'excerpt' ) . '</p>';
}
function zowp_term_links( $taxonomy, $separator ) {
	$links = array();
	foreach ( zowp_post( 'terms' )[ $taxonomy ] ?? array() as $name ) {
		$links[] = '<a href="http://example.test/' . $taxonomy . '/" rel="tag">' . $name . '</a>';
	}
	return implode( $separator, $links );
}
function the_category( $separator ) {
	echo zowp_term_links( 'category', $separator );
}
function has_tag() {
	return ! empty( zowp_post( 'terms' )['post_tag'] );
}
function the_tags( $before, $separator ) {
	echo $before . zowp_term_links( 'post_tag', $separator );
}
function the_author() {
	echo zowp_post( 'author' );
}
function comments_open() {
	return true;
}
function get_comments_number() {
	return 0;
}
function comments_popup_link( $zero ) {
	echo '<a href="#respond">' . $zero . '</a>';
}
function get_object_taxonomies( $type, $output ) {
	$taxonomies = array();
	foreach ( array( 'genre' => 'ジャンル', 'area' => '地域', 'internal' => '内部' ) as $name => $label ) {
		$taxonomies[ $name ] = (object) array( 'name' => $name, 'label' => $label, 'public' => 'internal' !== $name );
	}
	return $taxonomies;
}
function get_the_term_list( $id, $taxonomy, $before, $separator ) {
	$links = zowp_term_links( $taxonomy, $separator );
	return '' === $links ? false : $before . $links;
}
// The real link functions read the global $paged and, without a page count, the main query.
function previous_posts_link( $label = null ) {
	global $paged;
	if ( $paged > 1 ) {
		echo '<a href="http://example.test/page/' . ( $paged - 1 ) . '/">' . $label . '</a>';
	}
}
function next_posts_link( $label = null, $max_page = 0 ) {
	global $paged, $wp_query;
	if ( ! $max_page ) {
		$max_page = $wp_query->max_num_pages;
	}
	$next = max( 1, (int) $paged ) + 1;
	if ( $next <= $max_page ) {
		echo '<a href="http://example.test/page/' . $next . '/">' . $label . '</a>';
	}
}
function dynamic_sidebar( $index ) {
	global $zowp_log;
	$zowp_log['sidebars'][] = $index;
	echo '<aside id="search-2" class="widget widget_search"><h1 class="widget-title">検索</h1></aside>';
	return true;
}

// WordPress includes theme files from inside a function, with the main
// query's vars (among them $paged) extracted as locals: do the same.
function zowp_render( $zowp_fragment ) {
	$paged = $GLOBALS['paged'];
	include $zowp_fragment;
}

$paged = $zowp_scenario['global_paged'];
ob_start();
zowp_render( $argv[1] );
$zowp_log['html']         = ob_get_clean();
$zowp_log['global_paged'] = $paged;
echo json_encode( $zowp_log, JSON_UNESCAPED_UNICODE );
