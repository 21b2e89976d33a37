#!/usr/bin/env bash
# The php step of the theme-code target: replays a sample of its corpus through
# theme_code_replay, runs `php -l` on every piece of code it writes, and checks with
# check-literals.php that each typed text reads back, under php, from a
# single-quoted literal of the code.
#
#   tests/fuzz/check-theme-code.sh [-b BUILD_DIR] [-s SAMPLE]   (default sample: 200 inputs)
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=${ZOWP_FUZZ_BUILD:-$root/build/fuzz}
sample=200
while [ $# -gt 0 ]; do
  case "$1" in
    -b) build=$2; shift 2 ;;
    -s) sample=$2; shift 2 ;;
    *) echo "usage: $0 [-b BUILD_DIR] [-s SAMPLE]" >&2; exit 2 ;;
  esac
done
replay=$build/bin/theme_code_replay
[ -x "$replay" ] || { echo "not built: $replay (cmake --build --preset fuzz)" >&2; exit 2; }
command -v php >/dev/null || { echo "php not found" >&2; exit 2; }

corpus=$root/tests/fuzz/corpus/theme_code
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The regression inputs always, then an even spread over the rest.
mapfile -t inputs < <({ find "$corpus" -maxdepth 1 -type f -name 'regress-*'
                        find "$corpus" -maxdepth 1 -type f ! -name 'regress-*' | LC_ALL=C sort |
                          awk -v n="$sample" '{ a[NR] = $0 } END { step = NR / n; if (step < 1) step = 1;
                                               for (i = 1; i <= NR; i += step) print a[int(i)] }'; } | head -n "$sample")
[ ${#inputs[@]} -eq 0 ] && { echo "empty corpus: $corpus" >&2; exit 2; }
"$replay" "$out" "${inputs[@]}" || { echo "replay failed" >&2; exit 1; }

lint_failed=0
files=0
for f in "$out"/*.php; do
  files=$((files + 1))
  if ! php -n -l "$f" >"$out/lint.txt" 2>&1; then
    lint_failed=$((lint_failed + 1))
    echo "php -l failed: $(basename "$f")"; head -3 "$out/lint.txt"
  fi
done
echo "inputs: ${#inputs[@]}, code files: $files, php -l failed: $lint_failed"
php "$root/tests/fuzz/check-literals.php" "$out"
literal_status=$?
[ $lint_failed -eq 0 ] && [ $literal_status -eq 0 ]
