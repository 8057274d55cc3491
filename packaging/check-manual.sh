#!/usr/bin/env bash
# Every option the program's --help lists has its entry in the manual page.
#   check-manual.sh PROGRAM MANPAGE
set -euo pipefail
program="$1"
page="$2"
missing=()
for option in $("$program" --help | grep -oE '^  --[a-z-]+'); do
  escaped="${option//-/\\-}"
  grep -qE "^\.B[IR]? $(sed 's/\\/\\\\/g' <<<"$escaped")( |$)" "$page" || missing+=("$option")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "check-manual: $page has no entry for: ${missing[*]}" >&2
  exit 1
fi
