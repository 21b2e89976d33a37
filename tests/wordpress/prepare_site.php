<?php
/*
 * Makes the site folders the WordPress test works on, from the sample site:
 *   prepare_site.php SAMPLE OUT MODE
 * copies SAMPLE to OUT and, by MODE:
 *   wordpress  the site as exported (WordPress flag set)
 *   clear      the WordPress flag cleared: the preview lists the real posts
 *   all        as clear, and every list shows all its posts (posts per page 0),
 *              so that the posts after the first page can be read off
 */
if ( $argc !== 4 || ! in_array( $argv[3], array( 'wordpress', 'clear', 'all' ), true ) ) {
	fwrite( STDERR, "usage: prepare_site.php SAMPLE OUT wordpress|clear|all\n" );
	exit( 2 );
}
list( , $sample, $out, $mode ) = $argv;

function copy_tree( $from, $to ) {
	@mkdir( $to, 0777, true );
	foreach ( scandir( $from ) as $name ) {
		if ( '.' === $name || '..' === $name ) {
			continue;
		}
		$src = "$from/$name";
		is_dir( $src ) ? copy_tree( $src, "$to/$name" ) : copy( $src, "$to/$name" );
	}
}

copy_tree( $sample, $out );

// What the sample leaves out and the test needs, in every mode alike:
// - the class query on (the host, not the part, writes the part class);
// - the user's own class on a part of every kind (post list, content-area post
//   list, login button, widget area);
// - two widget areas whose names WordPress slugs alike ("sidebar-left");
// - paginated lists ordered by title (both ways) and ascending, with a page 2;
// - a category whose name holds a quote and a backslash, given to the post that
//   the single-post template is visited with.
$manifest = json_decode( file_get_contents( "$out/site.json" ), true );
$manifest['wordpress']   = ( 'wordpress' === $mode );
$manifest['class-query'] = true;
$odd_category            = "O'Brien \\ 店";
foreach ( $manifest['taxonomies'] as &$taxonomy ) {
	if ( 'category' === $taxonomy['id'] ) {
		$taxonomy['categories'][] = array( 'name' => $odd_category, 'parent' => '', 'description' => "it's \\ odd" );
	}
}
unset( $taxonomy );
foreach ( $manifest['pages'] as &$page ) {
	if ( 'blog\\b01.html' === ( $page['html'] ?? '' ) ) {
		$page['taxonomies']['category'] .= ',' . $odd_category;
	}
}
unset( $page );
file_put_contents( "$out/site.json", json_encode( $manifest, JSON_PRETTY_PRINT | JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES ) );

function edit_page( $file, array $replacements ) {
	$text = file_get_contents( $file );
	foreach ( $replacements as $from => $to ) {
		if ( 1 !== substr_count( $text, $from ) ) {
			fwrite( STDERR, "prepare_site.php: $file does not hold exactly one \"$from\"\n" );
			exit( 1 );
		}
		$text = str_replace( $from, $to, $text );
	}
	file_put_contents( $file, $text );
}
$paged_lists = '<div class="zo-wp-post-list my-extra" data-zo-part="wp-post-list"><post-list post-type="news" view-type="title" title="題名順" posts-per-page="4" orderby="title" order="ASC" pagenation="1"/></div>'
	. "\n" . '<div class="zo-wp-post-list" data-zo-part="wp-post-list"><post-list post-type="works" view-type="simple" title="題名の逆順" posts-per-page="3" orderby="title" order="DESC" pagenation="1"/></div>';
edit_page(
	"$out/about.xhtml",
	array(
		'<h2>最近の記事</h2>'                                  => '<h2>最近の記事</h2>' . "\n" . $paged_lists,
		'<div data-zo-part="wp-widget-area"><name>フッター</name>' => '<div class="my-extra" data-zo-part="wp-widget-area"><name>Sidebar (left)</name>',
		'<p><span data-zo-part="wp-login-button">'             => '<p><span class="my-extra other-extra" data-zo-part="wp-login-button">',
	)
);
edit_page( "$out/works.xhtml", array( '<name>サイドバー</name>' => '<name>Sidebar left</name>' ) );
foreach ( array( 'news-single', 'news-archive' ) as $page ) {
	edit_page( "$out/$page.xhtml", array( '<content data-zo-part' => '<content class="my-extra" data-zo-part' ) );
}

if ( 'all' === $mode ) {
	foreach ( glob( "$out/*.xhtml" ) as $file ) {
		$text = file_get_contents( $file );
		$text = preg_replace( '/ posts-per-page="[^"]*"/', '', $text );
		$text = str_replace( '<post-list ', '<post-list posts-per-page="0" ', $text );
		file_put_contents( $file, $text );
	}
}
