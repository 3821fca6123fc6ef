#!/usr/bin/env bash
# Runs one libFuzzer target of tests/fuzz for a given time or number of runs.
#
#   tools/fuzz.sh [--time SECONDS] [--runs N] [--fresh] [--work DIR] [--binary FILE] TARGET
#
# TARGET is wav, ogg, png, state, text or replay. Without --binary the target is built
# first in build-sanitize/ (clang, AddressSanitizer, UndefinedBehaviorSanitizer).
# The working corpus lives in DIR/corpus (default build-sanitize/fuzz/TARGET)
# and grows from run to run; --fresh empties it first and fixes the random
# seed, so that a run is repeatable (the test suite's short runs do this).
# The committed seeds of tests/fuzz/corpus/TARGET are read every time.
# Inputs that fail are written to DIR as crash-*, leak-*, oom-* or timeout-*;
# the exit code is non-zero then. The last lines give the executions, the
# time and the corpus size.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

seconds="" runs="" fresh=0 work="" binary=""
while [ $# -gt 1 ]; do
  case "$1" in
    --time) seconds="$2"; shift ;;
    --runs) runs="$2"; shift ;;
    --fresh) fresh=1 ;;
    --work) work="$2"; shift ;;
    --binary) binary="$2"; shift ;;
    *) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
target="${1:-}"
case "$target" in
  wav|ogg|png|state|text|replay) ;;
  *) echo "usage: tools/fuzz.sh [--time SECONDS] [--runs N] [--fresh] [--work DIR] [--binary FILE] wav|ogg|png|state|text|replay" >&2
     exit 2 ;;
esac

if [ -z "$binary" ]; then
  "$root/tools/setup.sh" --sanitize --target "fuzz_$target" >/dev/null
  binary="$root/build-sanitize/tests/fuzz/fuzz_$target"
fi
work="${work:-$root/build-sanitize/fuzz/$target}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
[ $fresh -eq 1 ] && rm -rf "$work/corpus"
mkdir -p "$work/corpus"

# A single allocation above the limit is a finding (a forged size). The
# largest picture the game takes (4096 x 4096, 16-bit RGBA) needs 128 MB of
# inflated rows before it is turned into 64 MB of 8-bit pixels.
malloc_limit=64
[ "$target" = png ] && malloc_limit=256

args=(-timeout=5 -malloc_limit_mb=$malloc_limit -rss_limit_mb=2048 -print_final_stats=1
      -artifact_prefix="$work/")
[ -n "$seconds" ] && args+=(-max_total_time="$seconds")
[ -n "$runs" ] && args+=(-runs="$runs")
[ $fresh -eq 1 ] && args+=(-seed=1)

cd "$work"
exec "$binary" "${args[@]}" "$work/corpus" "$root/tests/fuzz/corpus/$target"
