#!/usr/bin/env bash
# End-to-end test of the exported theme in a real WordPress: exports the sample
# site with zohost, installs the theme into a private WordPress (Debian's
# wordpress package, a private MariaDB server, PHP's built-in web server on
# 127.0.0.1), seeds it with the sample site's posts, taxonomies and categories,
# and compares every rendered page with the editor preview in headless Chromium
# (compare.js: titles and their order, style targets, widgets, log-in link).
#
# Usage: run-wordpress-test.sh ZOHOST OUT_DIR
# OUT_DIR keeps the screenshots, the preview and the rendered pages. Ends with
# the line "N passed, N failed"; exits 0 only when nothing failed.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
zohost="$(realpath "${1:?usage: run-wordpress-test.sh ZOHOST OUT_DIR}")"
out="$(mkdir -p "${2:?usage: run-wordpress-test.sh ZOHOST OUT_DIR}" && cd "$2" && pwd)"

for tool in php node chromium mariadbd mariadb-install-db mariadb; do
  command -v "$tool" >/dev/null || { echo "wordpress test: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done
[ -f /usr/share/wordpress/wp-settings.php ] || { echo "wordpress test: Debian's wordpress package is missing" >&2; exit 1; }
php -r 'exit(extension_loaded("mysqli") ? 0 : 1);' || { echo "wordpress test: php-mysql is missing" >&2; exit 1; }

scratch="$(mktemp -d /tmp/zowp-wordpress.XXXXXX)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
step() { printf '== %s\n' "$*"; }

# --- 1. The site: as exported, and with the WordPress flag cleared (real posts).
step "export and preview the sample site"
rm -rf "$out/site" "$out/preview" "$out/preview-posts" "$out/preview-all" "$out/theme"
for mode in wordpress clear all; do
  php "$here/prepare_site.php" "$source_dir/examples/wp-site" "$here" "$scratch/site-$mode" "$mode"
done
cp -r "$scratch/site-wordpress" "$out/site"
export TZ=UTC  # the preview's dates in the time zone WordPress is set to
"$zohost" theme "$scratch/site-wordpress" --out "$out/theme" >"$out/theme.log"
"$zohost" parts "$scratch/site-wordpress" --json >"$out/parts.json"
"$zohost" preview "$scratch/site-wordpress" --out "$out/preview" >"$out/preview.log"
"$zohost" preview "$scratch/site-clear" --out "$out/preview-posts" >>"$out/preview.log"
"$zohost" preview "$scratch/site-all" --out "$out/preview-all" >>"$out/preview.log"

# --- 2. WordPress: the package's files with our own configuration.
step "install WordPress"
wp="$scratch/wordpress"
cp -rL /usr/share/wordpress "$wp"
rm -f "$wp/wp-config.php" "$wp/.htaccess"
mkdir -p "$wp/wp-content/themes" "$wp/wp-content/uploads" "$wp/wp-content/mu-plugins"
cp -r "$out/theme" "$wp/wp-content/themes/zowp-sample"
port="$(php -r '$s = stream_socket_server("tcp://127.0.0.1:0"); echo explode(":", stream_socket_get_name($s, false))[1];')"
home="http://127.0.0.1:$port"
db_socket="$scratch/mysqld.sock"
cat >"$wp/wp-config.php" <<PHP
<?php
define( 'DB_NAME', 'wordpress' );
define( 'DB_USER', 'root' );
define( 'DB_PASSWORD', '' );
define( 'DB_HOST', 'localhost:$db_socket' );
define( 'DB_CHARSET', 'utf8mb4' );
define( 'DB_COLLATE', '' );
\$table_prefix = 'wp_';
foreach ( array( 'AUTH_KEY', 'SECURE_AUTH_KEY', 'LOGGED_IN_KEY', 'NONCE_KEY', 'AUTH_SALT',
                 'SECURE_AUTH_SALT', 'LOGGED_IN_SALT', 'NONCE_SALT' ) as \$key ) {
	define( \$key, 'zowp-test-' . \$key );
}
define( 'WP_HOME', '$home' );
define( 'WP_SITEURL', '$home' );
define( 'WP_CONTENT_DIR', __DIR__ . '/wp-content' );
define( 'DISABLE_WP_CRON', true );
define( 'WP_HTTP_BLOCK_EXTERNAL', true );
define( 'AUTOMATIC_UPDATER_DISABLED', true );
define( 'WP_DEBUG', true );
define( 'WP_DEBUG_DISPLAY', true );
define( 'WP_DEBUG_LOG', false );
if ( ! defined( 'ABSPATH' ) ) {
	define( 'ABSPATH', __DIR__ . '/' );
}
require_once ABSPATH . 'wp-settings.php';
PHP
# No request leaves the machine and no mail is sent.
cat >"$wp/wp-content/mu-plugins/zowp-test-offline.php" <<'PHP'
<?php
add_filter( 'pre_http_request', function () { return new WP_Error( 'offline', 'no network in the test' ); } );
add_filter( 'pre_wp_mail', '__return_false' );
PHP

step "start MariaDB"
datadir="$scratch/mysql"
mariadb-install-db --no-defaults --datadir="$datadir" --user=root --auth-root-authentication-method=normal \
  --skip-test-db >"$out/mariadb-install.log" 2>&1
mariadbd --no-defaults --datadir="$datadir" --socket="$db_socket" --skip-networking --user=root \
  --pid-file="$scratch/mysqld.pid" --log-error="$out/mariadbd.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -S "$db_socket" ] && mariadb --no-defaults --socket="$db_socket" -uroot -e 'SELECT 1' >/dev/null 2>&1 && break
  sleep 0.1
done
mariadb --no-defaults --socket="$db_socket" -uroot -e 'CREATE DATABASE wordpress CHARACTER SET utf8mb4'

step "install, switch the theme on and seed"
php "$here/wp_install.php" "$wp" "$home" zowp-sample
php "$here/wp_seed.php" "$wp" "$home" "$scratch/site-wordpress" >"$out/pages.txt"

step "render on $home"
php -S "127.0.0.1:$port" -t "$wp" "$here/router.php" >"$out/php-server.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  php -r '$s = @fsockopen("127.0.0.1", '"$port"'); exit($s ? 0 : 1);' && break
  sleep 0.1
done

node "$here/compare.js" --pages "$out/pages.txt" --parts "$out/parts.json" --preview "$out/preview" \
  --preview-posts "$out/preview-posts" --preview-all "$out/preview-all" --site "$scratch/site-wordpress" \
  --out "$out"
