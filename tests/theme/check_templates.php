<?php
/*
 * Checks the theme template files of theme/: fills their markers the way the
 * post list's and the widget area's theme code generators do, runs `php -l`
 * on every result and renders a set of them against the WordPress stand-ins
 * of wp_stubs.php, checking the markup against the style targets the style
 * editor offers and the query against the list's settings.
 *
 * Usage: php check_templates.php [THEME_DIR]
 * Prints one line per failed check and ends with "N passed, N failed".
 */

$theme_dir = $argv[1] ?? dirname( __DIR__, 2 ) . '/theme';
$work_dir  = sys_get_temp_dir() . '/zowp-theme-check-' . getmypid();
@mkdir( $work_dir, 0700, true );

$passed = 0;
$failed = 0;

function check( string $case, bool $ok, string $what ): void {
	global $passed, $failed;
	if ( $ok ) {
		++$passed;
	} else {
		++$failed;
		echo "FAIL {$case}: {$what}\n";
	}
}

function template( string $name ): string {
	global $theme_dir;
	$text = file_get_contents( "{$theme_dir}/{$name}" );
	if ( false === $text ) {
		fwrite( STDERR, "cannot read {$theme_dir}/{$name}\n" );
		exit( 2 );
	}
	return $text;
}

// ---------------------------------------------------------------- generator

function esc_single_quote( string $text ): string {
	return strtr( $text, array( '\\' => '\\\\', "'" => "\\'" ) );
}

function esc_html_text( string $text ): string {
	return htmlspecialchars( $text, ENT_QUOTES );
}

function replace_first( string &$text, string $name, string $value ): bool {
	$marker = "<#{$name}#>";
	$at     = strpos( $text, $marker );
	if ( false === $at ) {
		return false;
	}
	$text = substr_replace( $text, $value, $at, strlen( $marker ) );
	return true;
}

function replace_every( string &$text, string $name, string $value ): void {
	$text = str_replace( "<#{$name}#>", $value, $text );
}

/** The display-filter grouping of the custom post types' theme code. */
function group_filter( string $filter, string $category_key ): array {
	$groups = array();
	foreach ( explode( ',', $filter ) as $item ) {
		$item = trim( $item );
		if ( '' === $item ) {
			continue;
		}
		$pair     = explode( ';', $item, 2 );
		$value    = trim( $pair[0] );
		$taxonomy = isset( $pair[1] ) ? trim( $pair[1] ) : $category_key;
		if ( '' === $value || '' === $taxonomy ) {
			continue;
		}
		$groups[ $taxonomy ][ $value ] = true;
	}
	ksort( $groups, SORT_STRING );
	foreach ( $groups as &$values ) {
		ksort( $values, SORT_STRING );
		$values = array_map( 'strval', array_keys( $values ) );
	}
	return $groups;
}

const VIEW_TYPES = array( 'full', 'simple', 'thumbnail', 'date', 'content', 'title' );

/** The post list's theme code for settings $s, filled in the generator's order. */
function generate_post_list( array $s ): string {
	$loop = 'full' === $s['view'] && $s['blog'] ? 'viewtype-full-post.php' : "viewtype-{$s['view']}.php";
	$text = template( $s['blog'] ? 'query-posts.php' : 'query-custom-posts.php' );
	replace_first( $text, 'post-loop', template( $loop ) );
	replace_first( $text, 'id', $s['id'] );
	replace_first( $text, 'view-type', $s['view'] );
	replace_first( $text, 'post-list-class', $s['class_query'] ? '' : ' zo-wp-post-list' );
	if ( ! $s['blog'] ) {
		replace_every( $text, 'post-type', $s['post_type'] );
		replace_every( $text, 'category-key', $s['category_key'] );
	}
	replace_first( $text, 'area-title', esc_html_text( $s['title'] ) );
	replace_first( $text, 'posts-per-page', sprintf( '%d', $s['per_page'] ) );
	replace_first( $text, 'order', esc_single_quote( $s['order'] ) );
	replace_first( $text, 'orderby', esc_single_quote( $s['orderby'] ) );
	replace_first( $text, 'paged', $s['pagination'] ? '$paged' : '1' );
	if ( $s['blog'] ) {
		replace_first( $text, 'category-value', esc_single_quote( $s['filter'] ) );
	} else {
		$arg     = template( 'tax-query-arg.php' );
		$clauses = '';
		$args    = '';
		if ( false !== strpos( $text, '<#tax-query#>' ) ) {
			$clause = template( 'tax-query.php' );
			if ( false !== strpos( $clause, '<#category-key#>' ) ) {
				foreach ( group_filter( $s['filter'], $s['category_key'] ) as $taxonomy => $values ) {
					$clause_copy = $clause;
					$arg_copy    = $arg;
					replace_every( $clause_copy, 'category-key', esc_single_quote( $taxonomy ) );
					replace_every( $arg_copy, 'category-key', esc_single_quote( $taxonomy ) );
					$joined = esc_single_quote( implode( ',', $values ) );
					if ( replace_first( $clause_copy, 'category-value', $joined ) ) {
						replace_every( $arg_copy, 'category-value', $joined );
					}
					$clauses .= $clause_copy;
					$args    .= $arg_copy;
				}
			}
			replace_first( $text, 'tax-query', $clauses );
		}
		replace_first( $text, 'tax-query-arg', $args );
	}
	if ( false !== strpos( $text, '<#pagenation#>' ) ) {
		if ( $s['pagination'] ) {
			$block     = template( 'pagenation.php' );
			$ascending = 'ASC' === $s['order'];
			$by_date   = '' === $s['orderby'] || 'date' === $s['orderby'];
			replace_first( $block, 'left-link', $ascending ? 'previous_posts_link' : 'next_posts_link' );
			replace_first( $block, 'left-link-label', $by_date ? '古い記事' : '前の記事' );
			replace_first( $block, 'right-link', $ascending ? 'next_posts_link' : 'previous_posts_link' );
			replace_first( $block, 'right-link-label', $by_date ? '新しい記事' : '後の記事' );
		} else {
			$block = template( 'more-entry.php' );
		}
		replace_first( $text, 'pagenation', $block );
	}
	return $text;
}

function generate_widget_area( string $id, bool $class_query, string $name ): string {
	$text = template( 'widget-area.php' );
	replace_first( $text, 'id', $id );
	replace_first( $text, 'widget-area-class', $class_query ? '' : ' zo-wp-widget-area' );
	replace_first( $text, 'widget-area-name', esc_single_quote( $name ) );
	return $text;
}

// ------------------------------------------------------------ lint, render

function write_fragment( string $case, string $code ): string {
	global $work_dir;
	$file = $work_dir . '/' . preg_replace( '/[^A-Za-z0-9_-]+/', '_', $case ) . '.php';
	file_put_contents( $file, $code );
	return $file;
}

function lint( string $case, string $code ): bool {
	$file = write_fragment( $case, $code );
	exec( escapeshellarg( PHP_BINARY ) . ' -l ' . escapeshellarg( $file ) . ' 2>&1', $output, $rc );
	check( $case, 0 === $rc, 'php -l: ' . implode( ' ', $output ) );
	return 0 === $rc;
}

function render( string $case, string $code, array $scenario ): ?array {
	if ( ! lint( $case, $code ) ) {
		return null;
	}
	$file      = write_fragment( $case, $code );
	$json_file = $file . '.json';
	file_put_contents( $json_file, json_encode( $scenario ) );
	exec( escapeshellarg( PHP_BINARY ) . ' ' . escapeshellarg( __DIR__ . '/wp_stubs.php' ) . ' '
		. escapeshellarg( $file ) . ' ' . escapeshellarg( $json_file ) . ' 2>&1', $output, $rc );
	$result = json_decode( implode( "\n", $output ), true );
	check( $case, 0 === $rc && is_array( $result ), 'render failed: ' . implode( ' ', $output ) );
	return is_array( $result ) ? $result : null;
}

// ------------------------------------------------------- markup and selectors

const VOID_TAGS = array( 'img', 'br', 'input', 'hr', 'meta', 'link' );

/** Parses markup into element arrays (tag, attrs, children, text); null when badly nested. */
function parse_markup( string $html ): ?array {
	$root  = array( 'tag' => '#root', 'attrs' => array(), 'children' => array(), 'text' => '' );
	$stack = array( &$root );
	preg_match_all( '/<(\/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>|([^<]+)/', $html, $tokens, PREG_SET_ORDER );
	foreach ( $tokens as $token ) {
		$top = &$stack[ count( $stack ) - 1 ];
		if ( isset( $token[4] ) && '' !== $token[4] ) {
			for ( $i = 0; $i < count( $stack ); ++$i ) {
				$stack[ $i ]['text'] .= html_entity_decode( $token[4], ENT_QUOTES );
			}
			unset( $top );
			continue;
		}
		$tag = strtolower( $token[2] );
		if ( '/' === $token[1] ) {
			if ( $top['tag'] !== $tag ) {
				return null;
			}
			unset( $top );
			array_pop( $stack );
			continue;
		}
		preg_match_all( '/([^\s=\/]+)\s*=\s*"([^"]*)"/', $token[3], $pairs, PREG_SET_ORDER );
		$attrs = array();
		foreach ( $pairs as $pair ) {
			$attrs[ $pair[1] ] = html_entity_decode( $pair[2], ENT_QUOTES );
		}
		$top['children'][] = array( 'tag' => $tag, 'attrs' => $attrs, 'children' => array(), 'text' => '' );
		if ( ! in_array( $tag, VOID_TAGS, true ) ) {
			$stack[] = &$top['children'][ count( $top['children'] ) - 1 ];
		}
		unset( $top );
	}
	return 1 === count( $stack ) ? $root : null;
}

function matches( array $element, string $compound ): bool {
	preg_match( '/^([a-z0-9]*)((?:[.#][\w-]+)*)$/i', $compound, $parts );
	if ( ! $parts || ( '' !== $parts[1] && $parts[1] !== $element['tag'] ) ) {
		return false;
	}
	preg_match_all( '/([.#])([\w-]+)/', $parts[2], $simple, PREG_SET_ORDER );
	$classes = preg_split( '/\s+/', $element['attrs']['class'] ?? '', -1, PREG_SPLIT_NO_EMPTY );
	foreach ( $simple as $one ) {
		if ( '.' === $one[1] ? ! in_array( $one[2], $classes, true ) : ( $element['attrs']['id'] ?? null ) !== $one[2] ) {
			return false;
		}
	}
	return true;
}

function descendants( array $element ): array {
	$all = array();
	foreach ( $element['children'] as $child ) {
		$all[] = $child;
		array_push( $all, ...descendants( $child ) );
	}
	return $all;
}

/** Elements matched by a style-editor selector, "&" being $root; pseudo-classes are dropped. */
function select( array $root, string $selector ): array {
	$selector = preg_replace( '/:[a-z-]+/', '', $selector );
	$tokens   = preg_split( '/(\s*>\s*|\s+)/', trim( substr( $selector, 1 ) ), -1, PREG_SPLIT_DELIM_CAPTURE | PREG_SPLIT_NO_EMPTY );
	$current  = array( $root );
	if ( $tokens && '' === trim( $tokens[0] ) ) {
		array_shift( $tokens );
	}
	if ( $tokens && ! preg_match( '/^\s*>?\s*$/', $tokens[0] ) ) {
		// "&.class": a compound glued to the root itself.
		$glued   = array_shift( $tokens );
		$current = matches( $root, $root['tag'] . $glued ) ? $current : array();
	}
	while ( $tokens ) {
		$child    = '>' === trim( array_shift( $tokens ) );
		$compound = array_shift( $tokens );
		$next     = array();
		foreach ( $current as $element ) {
			foreach ( $child ? $element['children'] : descendants( $element ) as $candidate ) {
				if ( matches( $candidate, $compound ) ) {
					$next[] = $candidate;
				}
			}
		}
		$current = $next;
	}
	return $current;
}

/** The single top-level element of a rendered fragment, or null. */
function root_element( string $case, array $result ): ?array {
	$tree = parse_markup( $result['html'] );
	check( $case, null !== $tree, 'markup is not well nested' );
	if ( null === $tree ) {
		return null;
	}
	check( $case, 1 === count( $tree['children'] ), 'expected one root element, got ' . count( $tree['children'] ) );
	return $tree['children'][0] ?? null;
}

// ------------------------------------------------------------------- data

const SAMPLE_TIME = 1420070400; // 2015-01-01 00:00 UTC

function sample_posts( string $type ): array {
	return array(
		array( 'id' => 11, 'type' => $type, 'title' => '最初の投稿', 'link' => 'http://example.test/?p=11', 'time' => SAMPLE_TIME,
			'thumbnail' => 'http://example.test/a.jpg', 'content' => '本文一', 'excerpt' => '要約一', 'author' => 'admin',
			'terms' => array( 'category' => array( 'お知らせ' ), 'post_tag' => array( 'タグ一' ), 'genre' => array( 'event', 'news' ),
				'area' => array( '東京' ), 'internal' => array( 'x' ) ) ),
		array( 'id' => 12, 'type' => $type, 'title' => '二番目', 'link' => 'http://example.test/?p=12', 'time' => SAMPLE_TIME,
			'thumbnail' => null, 'content' => '本文二', 'excerpt' => '要約二', 'author' => 'admin',
			'terms' => array( 'category' => array( '未分類' ) ) ),
		array( 'id' => 13, 'type' => $type, 'title' => '三番目', 'link' => 'http://example.test/?p=13', 'time' => SAMPLE_TIME,
			'thumbnail' => 'http://example.test/c.jpg', 'content' => '本文三', 'excerpt' => '要約三', 'author' => 'admin',
			'terms' => array() ),
	);
}

function scenario( string $type, int $max_num_pages = 3, int $page = 2, ?array $posts = null ): array {
	return array(
		'posts'         => $posts ?? sample_posts( $type ),
		'max_num_pages' => $max_num_pages,
		'query_vars'    => array( 'paged' => $page, 'page' => 0 ),
		'global_paged'  => 0,
	);
}

function settings( bool $blog, string $view, array $more = array() ): array {
	return array_merge( array(
		'blog' => $blog, 'view' => $view, 'id' => 'post-list-1', 'class_query' => false,
		'post_type' => $blog ? 'post' : 'item', 'category_key' => $blog ? 'category' : 'item_cat',
		'title' => 'お知らせ一覧', 'per_page' => 3, 'order' => 'DESC', 'orderby' => 'date',
		'pagination' => false, 'filter' => '',
	), $more );
}

/** The tax_query WordPress should get for a filter: every name required. */
function expected_tax_query( array $groups ): ?array {
	if ( ! $groups ) {
		return null;
	}
	$query = array( 'relation' => 'AND' );
	foreach ( $groups as $taxonomy => $names ) {
		$query[] = array( 'taxonomy' => $taxonomy, 'field' => 'name', 'terms' => $names, 'operator' => 'AND', 'include_children' => false );
	}
	return $query;
}

/** Normalises a tax_query for comparison: clause keys, clause order and term order do not matter. */
function normalise_tax_query( ?array $query ): ?array {
	if ( null === $query ) {
		return null;
	}
	$clauses = array();
	foreach ( $query as $key => $clause ) {
		if ( is_int( $key ) ) {
			ksort( $clause );
			sort( $clause['terms'], SORT_STRING );
			$clauses[] = $clause;
		}
	}
	usort( $clauses, fn( $a, $b ) => strcmp( (string) $a['taxonomy'], (string) $b['taxonomy'] ) );
	return array( 'relation' => $query['relation'] ?? null, 'clauses' => $clauses );
}

// Style targets of the list, by view type: every one must select something.
const HEADER_TARGETS = array( '> article', '> article> header', '> article> header> h4', '> article> header> h4> a:link' );
const BODY_TARGETS   = array(
	'full'      => array( '> article> p> img', '> article> .entry-content', '> article> footer', '> article> footer a:link' ),
	'simple'    => array( '> article> div', '> article> footer' ),
	'thumbnail' => array( '> article> p> img', '> article> div' ),
	'date'      => array( '> dl', '> dl> dt', '> dl> dd', '> dl> dd> a:link' ),
	'content'   => array( '> dl', '> dl> dt', '> dl> dt> a:link', '> dl> dd' ),
	'title'     => array( '> ul', '> ul> li', '> ul> li> a:link' ),
);
// One element per post.
const ENTRY_COUNTS = array(
	'full'      => array( '> article> header> h4> a', '> article> .entry-content', '> article> footer' ),
	'simple'    => array( '> article> header> h4> a', '> article> .entry-content', '> article> footer' ),
	'thumbnail' => array( '> article> header> h4> a', '> article> .entry-content' ),
	'date'      => array( '> dl> dt', '> dl> dd> a' ),
	'content'   => array( '> dl> dt> a', '> dl> dd> .entry-content' ),
	'title'     => array( '> ul> li> a' ),
);

// ------------------------------------------------------------------ cases

// Every view type, blog and custom post type, pagination on and off, with and
// without a filter: valid code, the preview's structure, the right query.
foreach ( VIEW_TYPES as $view ) {
	foreach ( array( true, false ) as $blog ) {
		foreach ( array( true, false ) as $pagination ) {
			foreach ( array( '', 'news;genre, event;genre,2015,news;genre' ) as $filter ) {
				$case = sprintf( '%s/%s/%s/%s', $view, $blog ? 'blog' : 'custom', $pagination ? 'pagination' : 'more',
					'' === $filter ? 'unfiltered' : 'filtered' );
				$s      = settings( $blog, $view, array( 'pagination' => $pagination, 'filter' => $filter, 'class_query' => $pagination ) );
				$result = render( $case, generate_post_list( $s ), scenario( $s['post_type'] ) );
				if ( null === $result ) {
					continue;
				}
				$root = root_element( $case, $result );
				if ( null === $root ) {
					continue;
				}
				$class = "mur-viewtype-{$view} mur-posttype-{$s['post_type']}" . ( $s['class_query'] ? '' : ' zo-wp-post-list' );
				check( $case, 'div' === $root['tag'] && 'post-list-1' === ( $root['attrs']['id'] ?? null ), 'root is not div#post-list-1' );
				check( $case, ( $root['attrs']['class'] ?? null ) === $class, 'root class is "' . ( $root['attrs']['class'] ?? '' ) . "\", expected \"{$class}\"" );

				$heading = select( $root, '&> h3> a' );
				check( $case, 1 === count( $heading ) && 'お知らせ一覧' === $heading[0]['text']
					&& "http://example.test/list/{$s['post_type']}/" === ( $heading[0]['attrs']['href'] ?? null ), 'heading link' );

				$targets = array_merge( in_array( $view, array( 'full', 'simple', 'thumbnail' ), true ) ? HEADER_TARGETS : array(),
					BODY_TARGETS[ $view ],
					$pagination ? array( '> nav', '> nav a:link' ) : array( '> .mur-more-entry', '> .mur-more-entry a:link' ) );
				foreach ( $targets as $suffix ) {
					check( $case, count( select( $root, '&' . $suffix ) ) > 0, "style target \"{$suffix}\" selects nothing" );
				}
				foreach ( ENTRY_COUNTS[ $view ] as $suffix ) {
					$count = count( select( $root, '&' . $suffix ) );
					check( $case, 3 === $count, "\"{$suffix}\" selects {$count} elements, expected one per post (3)" );
				}
				if ( in_array( $view, array( 'full', 'thumbnail' ), true ) ) {
					$images = select( $root, '&> article> p> img' );
					check( $case, 2 === count( $images ) && '150' === ( $images[0]['attrs']['width'] ?? null ), 'one 150-wide image per post with a thumbnail' );
				}
				check( $case, 1 === $result['resets'], 'wp_reset_postdata called ' . $result['resets'] . ' times' );
				check( $case, 0 === $result['global_paged'], 'the global $paged was not restored' );

				$args = $result['queries'][0] ?? array();
				check( $case, 1 === count( $result['queries'] ), 'expected one WP_Query' );
				check( $case, ( $args['post_type'] ?? null ) === $s['post_type'] && 3 === ( $args['posts_per_page'] ?? null )
					&& 'DESC' === ( $args['order'] ?? null ) && 'date' === ( $args['orderby'] ?? null ), 'query arguments: ' . json_encode( $args ) );
				check( $case, ( $args['paged'] ?? null ) === ( $pagination ? 2 : 1 ), 'paged is ' . json_encode( $args['paged'] ?? null ) );
				$expected = expected_tax_query( group_filter( $filter, $s['category_key'] ) );
				check( $case, normalise_tax_query( $args['tax_query'] ?? null ) == normalise_tax_query( $expected ),
					'tax_query ' . json_encode( $args['tax_query'] ?? null, JSON_UNESCAPED_UNICODE ) );
			}
		}
	}
}

// The full views' footers: the preview's items after " ｜" separators.
$footer_cases = array(
	'footer/blog'   => array( true, '2015年01月01日 ｜カテゴリ：お知らせ ｜タグ： タグ一 ｜作成者：admin ｜コメントをどうぞ' ),
	'footer/custom' => array( false, '2015年01月01日 ｜地域：東京 ｜ジャンル：event, news' ),
);
foreach ( $footer_cases as $case => [ $blog, $text ] ) {
	$s      = settings( $blog, 'full' );
	$result = render( $case, generate_post_list( $s ), scenario( $s['post_type'] ) );
	$root   = $result ? root_element( $case, $result ) : null;
	if ( $root ) {
		$footer = select( $root, '&> article> footer' )[0];
		check( $case, $text === $footer['text'], "footer reads \"{$footer['text']}\"" );
		$separators = array_filter( $footer['children'], fn( $e ) => 'span' === $e['tag'] && ' ｜' === $e['text'] );
		check( $case, count( $separators ) === substr_count( $text, ' ｜' ), 'each separator is a span' );
	}
}

// Pagination: the links of this list's own query, the labels of the order.
$pagination_cases = array(
	// case => order, orderby, page, pages, expected previous div text, expected next div text
	'pagination/desc-date-middle' => array( 'DESC', 'date', 2, 3, '« 古い記事', '新しい記事 »' ),
	'pagination/asc-title-middle' => array( 'ASC', 'title', 2, 3, '« 前の記事', '後の記事 »' ),
	'pagination/desc-first-page'  => array( 'DESC', '', 1, 3, '« 古い記事', '' ),
	'pagination/asc-last-page'    => array( 'ASC', 'date', 3, 3, '« 古い記事', '' ),
);
foreach ( $pagination_cases as $case => [ $order, $orderby, $page, $pages, $left, $right ] ) {
	$s      = settings( true, 'title', array( 'pagination' => true, 'order' => $order, 'orderby' => $orderby ) );
	$result = render( $case, generate_post_list( $s ), scenario( 'post', $pages, $page ) );
	$root   = $result ? root_element( $case, $result ) : null;
	if ( $root ) {
		$nav = select( $root, '&> nav#mur-pagenation.navigation-post' );
		check( $case, 1 === count( $nav ) && 'navigation' === ( $nav[0]['attrs']['role'] ?? null ), 'nav element' );
		check( $case, 1 === count( select( $root, '&> nav> h1' ) ) && '投稿ナビゲーション' === select( $root, '&> nav> h1' )[0]['text'], 'nav heading' );
		$previous = select( $root, '&> nav> .nav-previous' );
		$next     = select( $root, '&> nav> .nav-next' );
		check( $case, 1 === count( $previous ) && $left === $previous[0]['text'], 'nav-previous reads "' . ( $previous[0]['text'] ?? '' ) . '"' );
		check( $case, 1 === count( $next ) && $right === $next[0]['text'], 'nav-next reads "' . ( $next[0]['text'] ?? '' ) . '"' );
		check( $case, ( 'ASC' === $order ? 'ASC' : 'DESC' ) === ( $result['queries'][0]['order'] ?? null ), 'order passed to the query' );
	}
}
$s      = settings( true, 'title', array( 'pagination' => true ) );
$result = render( 'pagination/single-page', generate_post_list( $s ), scenario( 'post', 1, 1 ) );
$root   = $result ? root_element( 'pagination/single-page', $result ) : null;
if ( $root ) {
	check( 'pagination/single-page', array() === select( $root, '&> nav' ), 'navigation shown for a list of one page' );
}

// The "more" link: to the post type's list, written however many posts the
// list has (the editor shows it on every list without page navigation).
$more_cases = array(
	// case => post type, pages, posts (null: the sample posts), expected link
	'more/blog-more-pages'   => array( 'post', 2, null, 'http://example.test/list/post/' ),
	'more/custom-more-pages' => array( 'item', 4, null, 'http://example.test/list/item/' ),
	'more/no-archive'        => array( 'no_archive', 2, null, 'http://example.test/' ),
	'more/single-page'       => array( 'item', 1, null, 'http://example.test/list/item/' ),
	'more/no-posts'          => array( 'item', 0, array(), 'http://example.test/list/item/' ),
);
foreach ( $more_cases as $case => [ $type, $pages, $posts, $link ] ) {
	$s      = settings( 'post' === $type, 'simple', array( 'post_type' => $type ) );
	$result = render( $case, generate_post_list( $s ), scenario( $type, $pages, 1, $posts ) );
	$root   = $result ? root_element( $case, $result ) : null;
	if ( $root ) {
		$more = select( $root, '&> .mur-more-entry> a' );
		check( $case, 1 === count( $more ) && $link === ( $more[0]['attrs']['href'] ?? null ) && '» 続きを読む' === $more[0]['text'],
			'more link ' . json_encode( $more[0] ?? null, JSON_UNESCAPED_UNICODE ) );
		check( $case, $link === ( select( $root, '&> h3> a' )[0]['attrs']['href'] ?? null ), 'heading links to the list' );
	}
}

// No posts: the preview's paragraph instead of entries, no navigation.
foreach ( array( 'date', 'full' ) as $view ) {
	foreach ( array( true, false ) as $blog ) {
		$case   = "no-posts/{$view}/" . ( $blog ? 'blog' : 'custom' );
		$s      = settings( $blog, $view, array( 'pagination' => true ) );
		$result = render( $case, generate_post_list( $s ), scenario( $s['post_type'], 0, 1, array() ) );
		$root   = $result ? root_element( $case, $result ) : null;
		if ( $root ) {
			$nopost = select( $root, '&> p.postlist-nopost' );
			check( $case, 1 === count( $nopost ) && '投稿記事がありません。' === $nopost[0]['text'], 'no-posts paragraph' );
			check( $case, 2 === count( $root['children'] ), 'expected only the heading and the paragraph' );
		}
	}
}

// Posts per page: 0 or less means the site's reading setting (10 in the stand-ins).
foreach ( array( 0 => 10, -1 => 10, -7 => 10, 1 => 1, 25 => 25 ) as $per_page => $expected ) {
	foreach ( array( true, false ) as $blog ) {
		$case   = "posts-per-page/{$per_page}/" . ( $blog ? 'blog' : 'custom' );
		$s      = settings( $blog, 'title', array( 'per_page' => $per_page ) );
		$result = render( $case, generate_post_list( $s ), scenario( $s['post_type'] ) );
		if ( $result ) {
			check( $case, $expected === ( $result['queries'][0]['posts_per_page'] ?? null ), 'posts_per_page ' . json_encode( $result['queries'][0]['posts_per_page'] ?? null ) );
		}
	}
}

// Hostile settings stay inert: the code passes php -l, the title shows as
// typed (HTML-escaped in the source), order, order key and filter reach
// WordPress exactly as entered.
$nasty = "a'b\\c\\'?><?php echo 1; ?>\"<script>x</script>\nz\\";
$hostile_cases = array(
	// case => title, order, orderby, filter
	'hostile/quotes'     => array( $nasty, $nasty, $nasty, "{$nasty};{$nasty}, {$nasty}" ),
	'hostile/asc-nasty'  => array( '\\', "ASC'", "date'", "x\\;tax\\" ),
	'hostile/line-break' => array( "one\ntwo", "ASC\n", "\ntitle", "a\nb;c\nd" ),
);
foreach ( $hostile_cases as $name => [ $title, $order, $orderby, $filter ] ) {
	foreach ( array( true, false ) as $blog ) {
		foreach ( array( true, false ) as $pagination ) {
			$case   = $name . '/' . ( $blog ? 'blog' : 'custom' ) . '/' . ( $pagination ? 'pagination' : 'more' );
			$s      = settings( $blog, 'full', compact( 'title', 'order', 'orderby', 'filter', 'pagination' ) );
			$code   = generate_post_list( $s );
			$result = render( $case, $code, scenario( $s['post_type'] ) );
			$root   = $result ? root_element( $case, $result ) : null;
			if ( ! $root ) {
				continue;
			}
			check( $case, str_contains( $result['html'], '>' . esc_html_text( $title ) . '</a></h3>' ), 'title not shown HTML-escaped' );
			check( $case, $title === ( select( $root, '&> h3> a' )[0]['text'] ?? null ), 'title does not read as typed' );
			$args = $result['queries'][0] ?? array();
			check( $case, $orderby === ( $args['orderby'] ?? null ), 'orderby ' . json_encode( $args['orderby'] ?? null ) );
			check( $case, 'DESC' === ( $args['order'] ?? null ), 'order other than exactly ASC must be descending' );
			$expected = expected_tax_query( group_filter( $filter, $s['category_key'] ) );
			check( $case, normalise_tax_query( $args['tax_query'] ?? null ) == normalise_tax_query( $expected ),
				'tax_query ' . json_encode( $args['tax_query'] ?? null ) . ' expected ' . json_encode( $expected ) );
		}
	}
}

// The widget area: the named sidebar inside the preview's root, the name inert.
$widget_cases = array(
	// case => class query, name
	'widget-area/plain'     => array( false, 'ウィジェットエリア' ),
	'widget-area/apostrophe' => array( true, "Tom's sidebar" ),
	'widget-area/hostile'   => array( false, $nasty ),
);
foreach ( $widget_cases as $case => [ $class_query, $name ] ) {
	$result = render( $case, generate_widget_area( 'widget-area-2', $class_query, $name ), scenario( 'post' ) );
	$root   = $result ? root_element( $case, $result ) : null;
	if ( $root ) {
		$class = 'widget-area' . ( $class_query ? '' : ' zo-wp-widget-area' );
		check( $case, 'div' === $root['tag'] && 'widget-area-2' === ( $root['attrs']['id'] ?? null )
			&& $class === ( $root['attrs']['class'] ?? null ) && 'complementary' === ( $root['attrs']['role'] ?? null ), 'widget area root' );
		check( $case, array( 'zo-wp-widget-area-' . md5( $name ) ) === $result['sidebars'], 'sidebar asked for: ' . json_encode( $result['sidebars'] ) );
		check( $case, 1 === count( select( $root, '&> aside.widget> .widget-title' ) ), 'widgets inside the root' );
	}
}

// The content-area templates (a single post's, an archive's), with and without
// their navigation block, are valid PHP. WordPress's own run (tests/wordpress)
// renders them with its main query.
foreach ( array( 'entry', 'archive' ) as $kind ) {
	foreach ( array( true, false ) as $pagination ) {
		$text = template( "content-{$kind}.php" );
		replace_first( $text, 'id', 'zo-part-9' );
		replace_every( $text, 'post-type', 'news' );
		replace_first( $text, 'post-list-class', ' zo-wp-post-list' );
		replace_first( $text, 'pagenation', $pagination ? template( "{$kind}-pagenation.php" ) : '' );
		$case = "content-{$kind}" . ( $pagination ? '/pages' : '' );
		check( $case, false === strpos( $text, '<#' ), 'a marker is left' );
		lint( $case, $text );
	}
}

// No template may keep a marker the generators do not fill.
foreach ( glob( "{$theme_dir}/*.php" ) as $file ) {
	$case = 'markers/' . basename( $file );
	preg_match_all( '/<#([^#]*)#>/', file_get_contents( $file ), $found );
	$known = array( 'post-loop', 'id', 'view-type', 'post-list-class', 'post-type', 'category-key', 'area-title', 'posts-per-page',
		'order', 'orderby', 'paged', 'category-value', 'tax-query', 'tax-query-arg', 'pagenation', 'left-link', 'left-link-label',
		'right-link', 'right-link-label', 'widget-area-class', 'widget-area-name' );
	check( $case, array() === array_diff( $found[1], $known ), 'unknown markers: ' . implode( ', ', array_diff( $found[1], $known ) ) );
}

array_map( 'unlink', glob( "{$work_dir}/*" ) );
rmdir( $work_dir );
echo "{$passed} passed, {$failed} failed\n";
exit( $failed > 0 ? 1 : 0 );
