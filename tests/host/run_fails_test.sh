#!/usr/bin/env bash
# `make run` (scripts/run) fails when its session stops early, saying in which
# state and at which input line, and when a screenshot it names is missing: here
# an input script broken on purpose waits at the server list for an element no
# screen has, names a shot after its stop and declares one that nothing keeps;
# its list of the shots a run leaves has one that no part keeps and lacks one
# the script declares. Its progress names the run states it passes.
# Every server started is stopped.
set -uo pipefail
build=$1
source_dir=$2
dir=$(mktemp -d "${TMPDIR:-/tmp}/run-fails.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cat > "$dir/broken.input" <<'INPUT'
wait state 4
wait shown LoginInSTART.ui ToStart1
wait frames 30
tap LoginInSTART.ui ToStart1
wait state 5
wait shown ServerSelectUI.ui NoSuchButton
stop
shot {RUN}/never.png
# shots: declared-only
INPUT
cat > "$dir/shots" <<'SHOTS'
# the session's and the programs' shots
update login server-list lobby create loading-state last-frame
loading hud menu settings pelmo pelmo-invite pelmo-rank
never
listed-only
SHOTS
status=0
RUN_DIR="$dir/run" RUN_INPUT="$dir/broken.input" RUN_SHOTS="$dir/shots" RUN_FRAMES=600 "$source_dir/scripts/run" "$build" \
  > "$dir/out.log" 2>&1 || status=$?
failed=0
expect() {
  if grep -qF -- "$1" "$dir/out.log"; then echo "ok: $1"; else echo "MISSING: $1"; failed=1; fi
}
if [ "$status" -eq 0 ]; then echo "MISSING: a non-zero exit"; failed=1; else echo "ok: exit $status"; fi
expect "run: FAILED: the session stopped in state 5 (server list): the input script waits at line 6: wait shown ServerSelectUI.ui NoSuchButton"
# The progress names the run states.
expect "host: run state 4 (login)"
expect "host: run state 5 (server list)"
expect "run: FAILED: no picture of the never screen"
expect "run: FAILED: no picture of the declared-only screen ($dir/run/declared-only.png, kept by broken.input)"
expect "run: FAILED: the declared-only shot, kept by broken.input, is not listed in $dir/shots"
expect "run: FAILED: no picture of the listed-only screen ($dir/run/listed-only.png, kept by no part (listed in shots))"
# The servers it started are gone.
for pid in $(sed -n 's/^.*runs as process \([0-9]*\)$/\1/p' "$dir/out.log"); do
  if kill -0 "$pid" 2>/dev/null; then echo "still running: process $pid"; failed=1; else echo "ok: process $pid stopped"; fi
done
grep -q "runs as process" "$dir/out.log" || { echo "MISSING: the servers' process lines"; failed=1; }
if [ "$failed" -ne 0 ]; then
  echo "---- scripts/run said:"
  grep -v "^host: \|^quorvel: \|^\[" "$dir/out.log" | tail -n 40
fi
exit "$failed"
