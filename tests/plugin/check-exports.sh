#!/usr/bin/env bash
# Checks that the plug-in module exports exactly one symbol, FSetFunctionAddress,
# under that undecorated name. Usage: check-exports.sh nm|<prefix>-objdump MODULE
set -euo pipefail
tool=$1 module=$2
case "$tool" in
  *objdump)
    # The export table's name list: lines "[ordinal] name" after "[Ordinal/Name Pointer] Table".
    exports=$("$tool" -p "$module" | awk '/\[Ordinal\/Name Pointer\] Table/{t=1; next} t && /^[[:space:]]*\[/{print $NF; next} t && !/^[[:space:]]*$/{t=0}')
    ;;
  *)
    exports=$("$tool" -D --defined-only "$module" | awk '{print $NF}')
    ;;
esac
echo "exports of $(basename "$module"):"
printf '  %s\n' $exports
if [ "$exports" = "FSetFunctionAddress" ]; then
  echo "1 passed, 0 failed"
else
  echo "expected exactly FSetFunctionAddress"
  echo "0 passed, 1 failed"
  exit 1
fi
