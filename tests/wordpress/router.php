<?php
/*
 * Router of PHP's built-in server for the test's WordPress: files that exist
 * (images, style sheets, scripts) are served as they are, every other request
 * goes to WordPress's front controller, as a rewriting web server would do.
 */
$path = parse_url( $_SERVER['REQUEST_URI'], PHP_URL_PATH );
$file = $_SERVER['DOCUMENT_ROOT'] . $path;
if ( '/' !== $path && is_file( $file ) ) {
	if ( '.php' !== substr( $file, -4 ) ) {
		return false;
	}
	chdir( dirname( $file ) );
	require $file;
	return true;
}
chdir( $_SERVER['DOCUMENT_ROOT'] );
require $_SERVER['DOCUMENT_ROOT'] . '/index.php';
