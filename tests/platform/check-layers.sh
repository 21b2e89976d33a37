#!/usr/bin/env bash
# The layering rules, checked on the sources: the parts and the management dialogs
# reach windows only through platform/ (no system window header), the plug-in only
# in its load hooks, and the window layer's public headers never pull the system
# headers in (they define the window-library names themselves).
set -euo pipefail
root="${1:?source folder}"
system='#include[[:space:]]*[<"](windows|winuser|wingdi|commctrl|windef|winbase|afx[a-z]*|dlfcn)\.h[>"]'
status=0
report() { echo "layering: $1"; status=1; }

while IFS= read -r hit; do report "$hit"; done < <(grep -rnE "$system" "$root/parts" "$root/manage" 2>/dev/null || true)
while IFS= read -r hit; do
  case "$hit" in "$root/plugin/hooks/"*) ;; *) report "$hit" ;; esac
done < <(grep -rnE "$system" "$root/plugin" 2>/dev/null || true)
while IFS= read -r hit; do report "$hit"; done < <(grep -rnE "$system" "$root/platform/include" 2>/dev/null || true)
# The layer's headers are what the parts and dialogs see of the backends.
while IFS= read -r hit; do report "$hit"; done < <(grep -rnE '#include[[:space:]]*"(\.\./)*(src/)?(win32|headless)/' "$root/parts" "$root/manage" "$root/host" 2>/dev/null || true)
[ "$status" -eq 0 ] && echo "layering: ok"
exit "$status"
