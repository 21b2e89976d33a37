<?php
/*
 * Fills the test's WordPress with the sample site: its posts (with their
 * dates, contents, featured images and taxonomy values), one WordPress page per
 * page template of the theme, the front and posts pages, and the widgets of
 * each widget area. Runs as an ordinary WordPress request with the exported
 * theme switched on, so that the theme's functions.php has registered the post
 * types and taxonomies in "init" and made the site's categories its terms.
 *   wp_seed.php WORDPRESS_FOLDER HOME_URL SITE_FOLDER
 * Prints, one per line, "page ID URL" for every page that the test renders.
 */
list( , $zowp_root, $zowp_home, $zowp_site ) = $argv;
$_SERVER['HTTP_HOST']   = parse_url( $zowp_home, PHP_URL_HOST ) . ':' . parse_url( $zowp_home, PHP_URL_PORT );
$_SERVER['REQUEST_URI'] = '/';
require "$zowp_root/wp-load.php";
require_once ABSPATH . 'wp-admin/includes/image.php';

function fail( $why ) {
	fwrite( STDERR, "seed: $why\n" );
	exit( 1 );
}

$manifest = json_decode( file_get_contents( "$zowp_site/site.json" ), true );
foreach ( $manifest['taxonomies'] as $taxonomy ) {
	if ( ! taxonomy_exists( $taxonomy['id'] ) ) {
		fail( "the theme registered no taxonomy {$taxonomy['id']}" );
	}
	// The names as WordPress holds them, compared as typed (term_exists would strip
	// a level of backslashes from the name it is given).
	$names = get_terms( array( 'taxonomy' => $taxonomy['id'], 'hide_empty' => false, 'fields' => 'names' ) );
	foreach ( $taxonomy['categories'] ?? array() as $category ) {
		if ( ! in_array( $category['name'], is_array( $names ) ? $names : array(), true ) ) {
			fail( "the theme made no term {$category['name']} of {$taxonomy['id']} (it made: " . implode( ' | ', (array) $names ) . ')' );
		}
	}
}

// A site path "images\thumb-01.svg" as a file of the site folder.
function site_file( $site, $path ) {
	return $site . '/' . str_replace( '\\', '/', $path );
}

function slug_of( $html ) {
	return sanitize_title( pathinfo( str_replace( '\\', '/', $html ), PATHINFO_FILENAME ) );
}

$uploads     = wp_upload_dir();
$attachments = array();
function featured_image( $site, $path, $uploads, &$attachments ) {
	if ( isset( $attachments[ $path ] ) ) {
		return $attachments[ $path ];
	}
	$name = basename( str_replace( '\\', '/', $path ) );
	$dest = $uploads['path'] . '/' . $name;
	copy( site_file( $site, $path ), $dest );
	$id = wp_insert_attachment(
		array(
			'post_title'     => pathinfo( $name, PATHINFO_FILENAME ),
			'post_mime_type' => 'image/svg+xml',
			'post_status'    => 'inherit',
		),
		$dest
	);
	// An SVG has no pixel size of its own: give the attachment the size the editor shows.
	wp_update_attachment_metadata( $id, array( 'width' => 150, 'height' => 150, 'file' => _wp_relative_upload_path( $dest ) ) );
	return $attachments[ $path ] = $id;
}

$admin = get_user_by( 'login', 'admin' )->ID;
foreach ( $manifest['pages'] as $page ) {
	if ( ( $page['kind'] ?? 'page' ) !== 'post' || ! empty( $page['template'] ) ) {
		continue;
	}
	$date = new DateTime( $page['date'] );
	$date->setTimezone( new DateTimeZone( 'UTC' ) );
	$id = wp_insert_post(
		array(
			'post_type'     => $page['post-type'],
			'post_title'    => $page['title'],
			'post_name'     => slug_of( $page['html'] ),
			'post_content'  => $page['content'] ?? '',
			'post_date'     => $date->format( 'Y-m-d H:i:s' ),
			'post_date_gmt' => $date->format( 'Y-m-d H:i:s' ),
			// A hidden page is left out of the site's lists: it stays a draft.
			'post_status'   => empty( $page['hidden'] ) ? 'publish' : 'draft',
			'post_author'   => $admin,
		),
		true
	);
	if ( is_wp_error( $id ) ) {
		fail( "post {$page['title']}: " . $id->get_error_message() );
	}
	foreach ( $page['taxonomies'] ?? array() as $taxonomy => $values ) {
		$values = is_array( $values ) ? $values : array_map( 'trim', explode( ',', $values ) );
		// Slashed: WordPress strips a level of backslashes from the names.
		$result = wp_set_object_terms( $id, wp_slash( $values ), $taxonomy );
		if ( is_wp_error( $result ) ) {
			fail( "post {$page['title']}, $taxonomy: " . $result->get_error_message() );
		}
	}
	if ( ! empty( $page['thumbnail'] ) ) {
		set_post_thumbnail( $id, featured_image( $zowp_site, $page['thumbnail'], $uploads, $attachments ) );
	}
}

// One WordPress page for each site page whose template is a page template.
$pages = array();
foreach ( $manifest['pages'] as $page ) {
	$file = $page['theme-file'] ?? '';
	if ( ! in_array( $page['kind'] ?? 'page', array( 'page', 'list' ), true ) ) {
		continue;
	}
	$slug = preg_match( '/^page-(.+)\.php$/', $file, $m ) ? $m[1] : $page['id'];
	$id   = wp_insert_post(
		array(
			'post_type'   => 'page',
			'post_title'  => $page['title'],
			'post_name'   => $slug,
			'post_status' => 'publish',
			'post_author' => $admin,
		),
		true
	);
	if ( is_wp_error( $id ) ) {
		fail( "page {$page['id']}: " . $id->get_error_message() );
	}
	$pages[ $page['id'] ] = array( $id, $file );
}
foreach ( $pages as $page_id => list( $id, $file ) ) {
	if ( 'index.php' === $file ) {
		update_option( 'show_on_front', 'page' );
		update_option( 'page_on_front', $id );
	} elseif ( 'home.php' === $file ) {
		update_option( 'page_for_posts', $id );
	}
}

// The widgets: each widget area gets its own set, so that each shows its own.
$widget_sets = array(
	array( 'search', 'recent-posts', 'recent-comments', 'archives', 'categories', 'meta' ),
	array( 'search', 'meta' ),
);
$sidebars = array( 'wp_inactive_widgets' => array(), 'array_version' => 3 );
$number   = 1;
$settings = array();
foreach ( array_keys( $GLOBALS['wp_registered_sidebars'] ) as $i => $sidebar ) {
	$sidebars[ $sidebar ] = array();
	foreach ( $widget_sets[ $i % count( $widget_sets ) ] as $base ) {
		$n = ++$number;
		$settings[ $base ][ $n ] = array( 'title' => '' );
		$sidebars[ $sidebar ][]  = "$base-$n";
	}
}
foreach ( $settings as $base => $instances ) {
	$instances['_multiwidget'] = 1;
	update_option( "widget_$base", $instances );
}
update_option( 'sidebars_widgets', $sidebars );

// What the test renders: each site page at its WordPress address.
$first = function ( $args ) {
	$posts = get_posts( $args + array( 'numberposts' => 1, 'orderby' => 'date', 'order' => 'ASC' ) );
	return $posts ? $posts[0] : null;
};
foreach ( $manifest['pages'] as $page ) {
	if ( ! isset( $page['id'] ) ) {
		continue;
	}
	$kind = $page['kind'] ?? 'page';
	$url  = null;
	if ( isset( $pages[ $page['id'] ] ) ) {
		$url = add_query_arg( 'page_id', $pages[ $page['id'] ][0], home_url( '/' ) );
		if ( 'index.php' === $pages[ $page['id'] ][1] ) {
			$url = home_url( '/' );
		}
	} elseif ( 'archive' === $kind && 'post' === $page['post-type'] ) {
		$url = get_category_link( get_cat_ID( '技術' ) );
	} elseif ( 'archive' === $kind ) {
		$url = get_post_type_archive_link( $page['post-type'] );
	} elseif ( 'post' === $kind && ! empty( $page['template'] ) ) {
		$post = $first( array( 'post_type' => $page['post-type'] ) );
		$url  = $post ? get_permalink( $post ) : null;
	}
	if ( $url && ! empty( $page['file'] ) && isset( $page['id'] ) ) {
		echo "page {$page['id']} $url\n";
	}
}

// Which widgets each widget area (by its name) was given.
foreach ( $GLOBALS['wp_registered_sidebars'] as $sidebar_id => $sidebar ) {
	echo 'sidebar ' . str_replace( ' ', '_', $sidebar['name'] ) . ' ' . implode( ' ', $sidebars[ $sidebar_id ] ) . "\n";
}

// The list of all posts of each post type, where a "more" link should lead.
foreach ( array_column( $manifest['post-types'], 'id' ) as $type ) {
	echo "list $type " . get_post_type_archive_link( $type ) . "\n";
}
