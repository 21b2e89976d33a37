#!/usr/bin/env bash
# End-to-end test of the exported theme in a real WordPress: exports the sample
# site with zohost, installs the theme from its zip (theme --zip) through
# WordPress's own upgrader into a private WordPress (Debian's wordpress package,
# a private MariaDB server, PHP's built-in web server on 127.0.0.1), seeds it with the sample site's posts, taxonomies and categories,
# and compares every rendered page with the editor preview in headless Chromium
# (compare.js: titles and their order, style targets, widgets, log-in link).
#
# Usage: run-wordpress-test.sh ZOHOST OUT_DIR
# OUT_DIR keeps the screenshots, the preview and the rendered pages. Ends with
# the line "N passed, N failed"; exits 0 only when nothing failed.
set -euo pipefail
step() { printf '== %s\n' "$*"; }
fail() { echo "wordpress test: $*" >&2; echo "0 passed, 1 failed"; exit 1; }

here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
zohost="$(realpath "${1:?usage: run-wordpress-test.sh ZOHOST OUT_DIR}")"
out="$(mkdir -p "${2:?usage: run-wordpress-test.sh ZOHOST OUT_DIR}" && cd "$2" && pwd)"

for tool in php node chromium mariadbd mariadb-install-db mariadb; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps)"
done
[ -f /usr/share/wordpress/wp-settings.php ] || fail "Debian's wordpress package is missing (scripts/install-deps)"
php -r 'exit(extension_loaded("mysqli") ? 0 : 1);' || fail "php-mysql is missing (scripts/install-deps)"

scratch="$(mktemp -d /tmp/zowp-wordpress.XXXXXX)"
# Every server this script starts (and the browser compare.js starts, by the
# process id it writes) is stopped on the way out, whatever the way out is.
pids=()
browser_pid_file="$scratch/browser.pid"
stop() {
  local pid
  for pid in "$@"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "$@"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
cleanup() {
  local rc=$?
  trap - EXIT INT TERM HUP
  local browser=()
  [ -s "$browser_pid_file" ] && browser=("$(cat "$browser_pid_file")")
  stop "${browser[@]}" "${pids[@]}"
  rm -rf "$scratch"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
export TZ=UTC  # the preview's dates in the time zone WordPress is set to

# --- 1. The site: as exported, and with the WordPress flag cleared (real posts).
step "export and preview the sample site"
rm -rf "$out/site" "$out/preview" "$out/preview-posts" "$out/preview-all" "$out/theme" "$out/theme.zip" "$out"/*.log "$out"/wordpress-*.html
for mode in wordpress clear all; do
  php "$here/prepare_site.php" "$source_dir/examples/wp-site" "$scratch/site-$mode" "$mode"
done
cp -r "$scratch/site-wordpress" "$out/site"
"$zohost" theme "$scratch/site-wordpress" --out "$out/theme" --zip "$out/theme.zip" >"$out/theme.log"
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
# The web server starts now, on a free port, so that no one else takes the port
# while WordPress is set up for its address (it reads the files per request).
web_up=
for _ in 1 2 3 4 5; do
  port="$(php -r '$s = stream_socket_server("tcp://127.0.0.1:0"); echo explode(":", stream_socket_get_name($s, false))[1];')"
  php -S "127.0.0.1:$port" -t "$wp" "$here/router.php" >"$out/php-server.log" 2>&1 </dev/null &
  pids+=($!)
  for _ in $(seq 100); do
    kill -0 "${pids[-1]}" 2>/dev/null || break
    if php -r '$s = @fsockopen("127.0.0.1", '"$port"'); exit($s ? 0 : 1);'; then
      web_up=1
      break
    fi
    sleep 0.1
  done
  [ -n "$web_up" ] && break
done
[ -n "$web_up" ] || fail "PHP's web server did not start (see $out/php-server.log)"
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
define( 'FS_METHOD', 'direct' );  // the upgrader writes the theme's files itself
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
# A temporary folder of its own: servers sharing one (another run of this test
# at the same time) clash on the names of their temporary tables.
db_tmp="$scratch/mysql-tmp"
mkdir -p "$db_tmp"
# As root the server must be told to run as root; as anyone else it runs as them.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(--user=root)
# The server is reached by its socket alone: a machine that cannot look up its own
# name (a fresh container without /etc/hosts) must do too (--force skips the
# look-up, --skip-name-resolve the server's).
if ! mariadb-install-db --no-defaults --datadir="$datadir" --tmpdir="$db_tmp" "${as_user[@]}" \
  --auth-root-authentication-method=normal --skip-test-db --force >"$out/mariadb-install.log" 2>&1 </dev/null; then
  head -5 "$out/mariadb-install.log" >&2
  fail "mariadb-install-db failed (see $out/mariadb-install.log)"
fi
mariadbd --no-defaults --datadir="$datadir" --tmpdir="$db_tmp" --socket="$db_socket" --skip-networking --skip-name-resolve \
  "${as_user[@]}" --pid-file="$scratch/mysqld.pid" --log-error="$out/mariadbd.log" </dev/null 2>>"$out/mariadbd.log" &
pids+=($!)
db_up=
for _ in $(seq 200); do
  kill -0 "${pids[-1]}" 2>/dev/null || break
  if [ -S "$db_socket" ] && mariadb --no-defaults --socket="$db_socket" -uroot -e 'SELECT 1' >/dev/null 2>&1; then
    db_up=1
    break
  fi
  sleep 0.1
done
if [ -z "$db_up" ]; then
  tail -5 "$out/mariadbd.log" >&2
  fail "MariaDB did not start (see $out/mariadbd.log)"
fi
mariadb --no-defaults --socket="$db_socket" -uroot -e 'CREATE DATABASE wordpress CHARACTER SET utf8mb4'

step "install, the theme from its zip through WordPress's upgrader, seed"
php "$here/wp_install.php" "$wp" "$home"
php "$here/wp_theme_upload.php" "$wp" "$home" "$out/theme.zip" zowp-sample
# What WordPress unpacked is the theme zohost wrote, file for file.
diff -r -x .zohost-output "$out/theme" "$wp/wp-content/themes/zowp-sample" >"$out/theme-zip.diff" ||
  fail "the theme installed from the zip differs from the theme folder (see $out/theme-zip.diff)"
php "$here/wp_seed.php" "$wp" "$home" "$scratch/site-wordpress" >"$out/pages.txt"

step "compare on $home"
# In the background, so that a signal reaches the traps at once.
node "$here/compare.js" --pages "$out/pages.txt" --parts "$out/parts.json" --preview "$out/preview" \
  --preview-posts "$out/preview-posts" --preview-all "$out/preview-all" --site "$scratch/site-wordpress" \
  --out "$out" --browser-pid-file "$browser_pid_file" --scratch "$scratch" </dev/null &
compare=$!
pids+=("$compare")
wait "$compare"
