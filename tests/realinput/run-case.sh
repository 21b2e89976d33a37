#!/usr/bin/env bash
# One real-input case: zohost.exe opens the plug-in's dialogs on a copy of the sample
# site under Wine on the virtual display, and the case drives them with the keyboard
# and the mouse as a person would. Each case decides from what a person can see:
# which windows are open, the site's files afterwards, zohost's exit status.
# Usage: run-case.sh CASE (ZOHOST_EXE, SOURCE_DIR, WORK_DIR in the environment)
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"

manager="投稿タイプの管理"
# Rows of the post type manager's list, 12 pixels apart (y of the first row), and
# its buttons, relative to the window (the dialogs' fonts are fixed by wine-run).
row_y() { echo $((73 + 12 * $1)); }
delete_button=(461 131)
# The post list panel's 管理(M)... button and view type drop list, relative to zohost's pane.
manage_button=(198 99)
view_combo=(125 193)

# Adds a post type in the open manager through its editor.
add_post_type() {
  keys alt+a
  window "投稿タイプの追加" >/dev/null
  text "$1"
  keys Tab
  text "$2"
  keys Return
  gone "投稿タイプの追加"
}

expect_status() {
  local status
  status=$(finished 30)
  [ "$status" = "$1" ] || { cat "$WORK_DIR/err.txt" >&2; fail "zohost ended with $status, not $1"; }
}

# The crash path: with the taxonomy manager of a new post type open, the post type
# manager beside it takes no input, so the post type cannot be deleted under it.
case_modal_manager_keeps_its_post_type() {
  start_zohost manage post-types "$site"
  local w t
  w=$(window "$manager" 90)
  add_post_type movie 映画
  click_at "$w" 60 "$(row_y 0)"
  keys alt+m
  t=$(window "映画の分類")
  # Moved aside by its caption, so that the manager's delete button can be clicked.
  eval "$(xdotool getwindowgeometry --shell "$t")"
  xdotool mousemove $((X + 150)) $((Y + 8)) mousedown 1 mousemove $((X + 150)) $((Y + 400)) sleep 0.2 mouseup 1
  moved_below "$t" 300
  local before
  before=$(titled_windows)
  click_at "$w" "${delete_button[@]}"
  sleep 1
  [ "$(titled_windows)" = "$before" ] || fail "the post type manager took the click: a question opened"
  shot crash-path
  keys alt+a
  window "分類の追加" >/dev/null
  keys Escape
  gone "分類の追加"
  keys Escape
  gone "映画の分類"
  keys Escape
  expect_status 0
  grep -q '"id": *"movie"' "$site/site.json" || fail "movie is not in site.json"
}

# A confirmed delete: the question is captioned with the application's name, and
# afterwards the keyboard works in the manager again (Escape closes it).
case_delete_gives_the_focus_back() {
  start_zohost manage post-types "$site"
  local w
  w=$(window "$manager" 90)
  add_post_type movie 映画
  add_post_type book 本
  click_at "$w" 60 "$(row_y 0)"
  keys alt+d
  window zohost >/dev/null
  shot delete-question
  keys y
  gone zohost
  keys Escape
  expect_status 0
  grep -q '"id": *"movie"' "$site/site.json" || fail "movie is not in site.json"
  ! grep -q '"id": *"book"' "$site/site.json" || fail "the deleted book is still in site.json"
}

# Escape in an editor opened by a double click, then Enter in a new one: each time the
# manager has the keyboard again; the new taxonomy is written.
case_taxonomy_manager_happy_path() {
  start_zohost manage taxonomies news "$site"
  local t
  t=$(window "お知らせの分類" 90)
  double_click_at "$t" 60 73
  window "分類の変更" >/dev/null
  keys Escape
  gone "分類の変更"
  keys alt+a
  window "分類の追加" >/dev/null
  text genre
  keys Tab
  text ジャンル
  shot taxonomy-editor
  keys Return
  gone "分類の追加"
  keys Escape
  expect_status 0
  grep -q '"id": *"news_genre"' "$site/site.json" || fail "news_genre is not in site.json"
}

# The post list panel: it takes typing as soon as it shows (Alt+T and a new title,
# no click first); the view type's drop list shows all six entries and the last
# one is picked with the mouse; closing the panel writes the page.
case_post_list_drop_list() {
  start_zohost properties "$site" blog zo-part-6
  local p before list
  p=$(window "プロパティ - wp-post-list" 90)
  settled "$p"
  shot post-list-panel
  keys alt+t
  text 新着記事
  before=$(untitled_windows)
  click_at "$p" "${view_combo[@]}"
  list=$(dropped_list "$before")
  shot drop-list
  eval "$(xdotool getwindowgeometry --shell "$list")"
  [ "$HEIGHT" -ge $((6 * 12)) ] || fail "the drop list is $HEIGHT pixels high: not every view type shows"
  xdotool mousemove $((X + 20)) $((Y + HEIGHT - 6)) sleep 0.1 click 1
  sleep 0.5
  gone_window "$list"
  # The pane's close box, at the right end of its caption.
  eval "$(xdotool getwindowgeometry --shell "$p")"
  click_at "$p" $((WIDTH - 12)) 10
  expect_status 0
  # The last entry, タイトル, is the view type "title" (the part showed "content").
  grep -q 'view-type="title"' "$site/blog.xhtml" || fail "blog.xhtml does not have the picked view type"
  grep -q 'title="新着記事"' "$site/blog.xhtml" || fail "the title typed when the panel opened did not reach it"
}

# The panel's 管理(M)...: after Escape the panel's button has the focus again, so
# Space opens the manager once more.
case_post_list_manager_focus() {
  start_zohost properties "$site" blog zo-part-6
  local p
  p=$(window "プロパティ - wp-post-list" 90)
  click_at "$p" "${manage_button[@]}"
  window "$manager" >/dev/null
  keys Escape
  gone "$manager"
  keys space
  window "$manager" 10 >/dev/null
  keys Escape
  gone "$manager"
  keys alt+F4
  expect_status 0
}

[ $# -eq 1 ] && declare -F "case_$1" >/dev/null || { echo "usage: run-case.sh CASE" >&2; exit 2; }
fresh_site
trap 'status=$?; stop_zohost; exit $status' EXIT
"case_$1"
shot "end"
echo "1 passed, 0 failed"
