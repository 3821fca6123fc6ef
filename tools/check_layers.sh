#!/usr/bin/env bash
# Checks that includes only go down the layers:
#   host < graphics, audio, input < game < startup < support < tools, tests, bench
# A file may include from its own folder and from the folders its layer lists
# below; graphics, audio and input do not include each other, and neither
# tools nor bench include tests/. A quoted include that climbs with ".." is
# refused too, as it would slip past the check.
# Usage: tools/check_layers.sh [root]   (root defaults to this repository)
# Prints every climbing include as file:line and exits 1 when there is one.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

LAYERS=(host graphics audio input game startup support tools tests bench)
BELOW_GAME="host graphics audio input"
declare -A MAY_INCLUDE=(
  [host]=""
  [graphics]="host"
  [audio]="host"
  [input]="host"
  [game]="$BELOW_GAME"
  [startup]="$BELOW_GAME game"
  [support]="$BELOW_GAME game startup"
  [tools]="$BELOW_GAME game startup support"
  [tests]="$BELOW_GAME game startup support tools"
  [bench]="$BELOW_GAME game startup support tools"
)
INCLUDE_LINE='^[[:space:]]*#[[:space:]]*include[[:space:]]*"'
# grep's "file:line:text" of a quoted include.
HIT='^([^:]*:[0-9]+):[^"]*"([^"]*)"'

climbing=0
for layer in "${LAYERS[@]}"; do
  [ -d "$root/$layer" ] || continue
  # tests/layers/ is this check's own test: a small tree whose includes climb.
  skip=()
  [ "$layer" = tests ] && skip=(--exclude-dir=layers)
  while IFS= read -r hit; do
    [[ $hit =~ $HIT ]] || continue
    place=${BASH_REMATCH[1]#"$root"/}
    target=${BASH_REMATCH[2]}
    top=${target%%/*}
    if [[ /$target/ == */../* ]]; then
      echo "$place: includes \"$target\" through a relative path"
    elif [[ $target == */* && -v MAY_INCLUDE[$top] && $top != "$layer" &&
            " ${MAY_INCLUDE[$layer]} " != *" $top "* ]]; then
      echo "$place: $layer/ includes $target"
    else
      continue
    fi
    climbing=$((climbing + 1))
  done < <(grep -rnE --include='*.h' --include='*.cpp' "${skip[@]}" "$INCLUDE_LINE" "$root/$layer" | sort -t: -k1,1 -k2,2n || true)
done

if [ $climbing -gt 0 ]; then
  echo "$climbing include(s) climb a layer"
  exit 1
fi
