#!/usr/bin/env bash
# Makes the README's screenshots in docs/screens/ (the setup screen, a round
# and the shop, at half size): builds as ./test does, then plays the start of
# a match in the real window under an Xvfb started here, with the window
# test that drives the game by keys.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

out="$PWD/docs/screens"
mkdir -p "$out"

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fdfile"' EXIT
. tools/xvfb_display.sh
wait_for_xvfb "$fdfile"

FUZEBRIX_SCREENSHOTS="$out" build/tests/match/test_match_window --gtest_brief=1
ls -l "$out"
