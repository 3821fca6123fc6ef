# Sourced by the scripts that play the game in a window: waits for the Xvfb
# that was started with "-displayfd 3 3>FILE" to name its display in FILE,
# and exports DISPLAY for it.
#   wait_for_xvfb FILE
wait_for_xvfb() {
  local fdfile=$1
  for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  [ -s "$fdfile" ] || { echo "Xvfb did not start"; exit 1; }
  DISPLAY=":$(tr -d '[:space:]' <"$fdfile")"
  export DISPLAY
}
