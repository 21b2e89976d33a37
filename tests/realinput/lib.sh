# The helpers of the real-input cases: zohost.exe started under Wine on the virtual
# display, found by its windows' titles and driven with xdotool as a person would.
# Sourced by run-case.sh; every wait has a deadline, so nothing hangs.
set -euo pipefail
export LC_ALL=C.UTF-8

: "${ZOHOST_EXE:?}" "${SOURCE_DIR:?}" "${WORK_DIR:?}"
export ZOWP_XVFB_DISPLAY="${ZOWP_XVFB_DISPLAY:-99}"
export DISPLAY=":$ZOWP_XVFB_DISPLAY"
site="$WORK_DIR/site"
shots="$WORK_DIR/shots"
zohost_pid=""

fail() {
  echo "FAIL: $*" >&2
  shot "failure"
  exit 1
}

# A picture of the whole display, for a person to look at afterwards.
shot() {
  mkdir -p "$shots"
  import -display "$DISPLAY" -window root "$shots/$1.png" 2>/dev/null || true
}

fresh_site() {
  rm -rf "$WORK_DIR"
  mkdir -p "$WORK_DIR"
  cp -r "$SOURCE_DIR/examples/wp-site" "$site"
}

# Waits until window $1 has been laid out and painted: its place, size and picture
# the same in two looks 0.3 s apart. A window just shown may still be at its
# first size, with nothing drawn in it. A caret that blinks keeps the picture
# changing, so after 5 s the case goes on with what is there.
settled() {
  local end=$((SECONDS + 5)) before="" now
  while [ $SECONDS -lt $end ]; do
    now="$(xdotool getwindowgeometry "$1" 2>/dev/null)$(import -display "$DISPLAY" -window "$1" rgb:- 2>/dev/null | md5sum)"
    [ -n "$before" ] && [ "$now" = "$before" ] && return 0
    before=$now
    sleep 0.3
  done
  return 0
}

# Starts zohost.exe with its arguments in the background (the display is started
# by wine-display when it is not running yet).
start_zohost() {
  (env -u DISPLAY "$SOURCE_DIR/scripts/wine-display" "$ZOHOST_EXE" "$@" >"$WORK_DIR/out.txt" 2>"$WORK_DIR/err.txt";
   echo $? >"$WORK_DIR/status") &
  zohost_pid=$!
}

# The X window of the visible window whose title is exactly $1; waits up to $2 s.
window() {
  local title=$1 limit=${2:-60} w
  local end=$((SECONDS + limit))
  while [ $SECONDS -lt $end ]; do
    w=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | tail -1 || true)
    if [ -n "$w" ]; then
      # The Windows program's own process, ended if the case fails half-way.
      [ -s "$WORK_DIR/program.pid" ] || xdotool getwindowpid "$w" >"$WORK_DIR/program.pid" 2>/dev/null || true
      echo "$w"
      return 0
    fi
    sleep 0.2
  done
  fail "no window \"$title\" after ${limit}s"
}

# Waits until no visible window has the title $1.
gone() {
  local title=$1 limit=${2:-15}
  local end=$((SECONDS + limit))
  while [ $SECONDS -lt $end ]; do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "window \"$title\" is still open after ${limit}s"
}

# Waits until the X window $1 is no longer shown.
gone_window() {
  local end=$((SECONDS + 10))
  while [ $SECONDS -lt $end ]; do
    xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.2
  done
  fail "window $1 is still shown"
}

# Waits until window $1 has been moved to $2 pixels from the top or lower.
moved_below() {
  local end=$((SECONDS + 10))
  while [ $SECONDS -lt $end ]; do
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$Y" -ge "$2" ] && return 0
    sleep 0.2
  done
  fail "window $1 was not moved"
}

# True when a visible window has the title $1 (no waiting).
present() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# Waits for zohost to end; answers its exit status.
finished() {
  local limit=${1:-30}
  local end=$((SECONDS + limit))
  while [ $SECONDS -lt $end ]; do
    [ -f "$WORK_DIR/status" ] && { cat "$WORK_DIR/status"; return 0; }
    sleep 0.2
  done
  fail "zohost did not end after ${limit}s"
}

# Keys and text go where the keyboard focus is, as a person's typing does.
keys() {
  xdotool key --delay 60 "$@"
  sleep 0.4
}
text() {
  xdotool type --delay 60 "$1"
  sleep 0.3
}

# A click at x, y relative to the top-left corner of window $1.
click_at() {
  local w=$1 x=$2 y=$3 wx wy
  eval "$(xdotool getwindowgeometry --shell "$w")"
  wx=$X wy=$Y
  xdotool mousemove $((wx + x)) $((wy + y)) sleep 0.1 click 1
  sleep 0.4
}
double_click_at() {
  local w=$1 x=$2 y=$3
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove $((X + x)) $((Y + y)) sleep 0.1 click --repeat 2 --delay 80 1
  sleep 0.4
}

# Ends what the case started when it stops before zohost has ended.
stop_zohost() {
  [ -f "$WORK_DIR/status" ] && return 0
  local pid
  pid=$(cat "$WORK_DIR/program.pid" 2>/dev/null || true)
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$zohost_pid" ] && wait "$zohost_pid" 2>/dev/null
  return 0
}

# A drop list that is open: the one visible window without a title that was not
# there before ($1: the windows before, one a line).
dropped_list() {
  local before=$1 end=$((SECONDS + 10)) w
  while [ $SECONDS -lt $end ]; do
    for w in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do
      grep -qx "$w" <<<"$before" || { echo "$w"; return 0; }
    done
    sleep 0.2
  done
  fail "no drop list opened"
}
titled_windows() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort || true; }
untitled_windows() { xdotool search --onlyvisible --name '^$' 2>/dev/null || true; }

# The site's manifest as one JSON text, for grep.
manifest() { tr -d '\n' <"$site/site.json"; }
