#!/usr/bin/env bash
# Writes the trace of every recorded session in tests/replays afresh, for a change meant to alter the
# game's behaviour (commit the new traces with it): scripts/update-replays.sh [build dir, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
tests="$build/tests/iceberry_replay_tests"
[ -x "$tests" ] || { echo "update-replays: build $tests first (scripts/build.sh)" >&2; exit 1; }
ICEBERRY_UPDATE_REPLAYS=1 "$tests" --gtest_filter='ReplayTest.EachRecordedSessionWritesItsTrace'
git --no-pager diff --stat -- tests/replays || true
