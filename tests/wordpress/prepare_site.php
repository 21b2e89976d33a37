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

$manifest = json_decode( file_get_contents( "$out/site.json" ), true );
$manifest['wordpress'] = ( 'wordpress' === $mode );
file_put_contents( "$out/site.json", json_encode( $manifest, JSON_PRETTY_PRINT | JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES ) );

if ( 'all' === $mode ) {
	foreach ( glob( "$out/*.xhtml" ) as $file ) {
		$text = file_get_contents( $file );
		$text = preg_replace( '/ posts-per-page="[^"]*"/', '', $text );
		$text = str_replace( '<post-list ', '<post-list posts-per-page="0" ', $text );
		file_put_contents( $file, $text );
	}
}
