#!/usr/bin/env bash
# Prints the folder of the web build's source archives (the one holding SHA256SUMS), or nothing when there
# is none. $ICEBERRY_VENDOR_DIR when it is set (and only it); else the first of ../shared/vendor beside this
# checkout and the same beside the checkout this one was cloned from (its origin, when that is a folder here).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
candidates=()
if [ -n "${ICEBERRY_VENDOR_DIR:-}" ]; then
  if [ -f "$ICEBERRY_VENDOR_DIR/SHA256SUMS" ]; then (cd "$ICEBERRY_VENDOR_DIR" && pwd); fi
  exit 0
fi
candidates+=("$here/../shared/vendor")
origin="$(git -C "$here" remote get-url origin 2>/dev/null || true)"
origin="${origin#file://}"
if [ -n "$origin" ] && [ -d "$origin" ]; then candidates+=("$origin/../shared/vendor"); fi
for c in "${candidates[@]}"; do
  if [ -f "$c/SHA256SUMS" ]; then
    (cd "$c" && pwd)
    exit 0
  fi
done
