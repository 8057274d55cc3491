#!/usr/bin/env bash
# The browser build's part of ./test:
#   scripts/web-test.sh build   builds build/web and the browser tests' npm packages
#   scripts/web-test.sh run     runs the browser tests (tests/web) in Debian's chromium
# Without the libraries' source archives (scripts/web-vendor-dir.sh finds them) both say so in one line
# and do nothing else: the desktop build and its tests do not need them.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:?usage: web-test.sh build|run}"
vendor="$(scripts/web-vendor-dir.sh)"
if [ -z "$vendor" ]; then
  if [ "$mode" = build ]; then
    where="no source archives of its libraries (ICEBERRY_VENDOR_DIR, or ../shared/vendor beside the checkout)"
    [ -n "${ICEBERRY_VENDOR_DIR:-}" ] && where="ICEBERRY_VENDOR_DIR=$ICEBERRY_VENDOR_DIR holds no SHA256SUMS"
    echo "Skipping the web build and its browser tests: $where; README, \"The browser build\""
  fi
  exit 0
fi
case "$mode" in
  build)
    ICEBERRY_VENDOR_DIR="$vendor" scripts/build.sh web
    # The test tools from npm, as the lock file pins them; puppeteer-core brings no browser of its own.
    (cd tests/web && npm ci --no-audit --no-fund --prefer-offline --loglevel=error >/dev/null)
    ;;
  run)
    (cd tests/web && node --test --test-concurrency=1 .)
    ;;
  *)
    echo "usage: web-test.sh build|run" >&2
    exit 2
    ;;
esac
