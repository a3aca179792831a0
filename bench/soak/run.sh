#!/usr/bin/env bash
# Runs the soak: N workstations on a private server of its own for a given time.
#   bench/soak/run.sh [--workstations N] [--duration SECONDS] [--stops N] [--freeze SECONDS] [--keep DIR] [--binary PATH]
# Defaults: 5 workstations, 600 seconds, one freeze of 12 seconds; the server is also
# restarted once.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
binary="$here/build/bin/kinetrix-soak"
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --workstations|--duration|--stops|--freeze|--keep) args+=("$1" "$2"); shift 2 ;;
    *) echo "usage: run.sh [--workstations N] [--duration SECONDS] [--stops N] [--freeze SECONDS] [--keep DIR] [--binary PATH]" >&2; exit 2 ;;
  esac
done
[ -x "$binary" ] || cmake --build "$here/build" -j2 --target kinetrix-soak
export QT_QPA_PLATFORM=offscreen
exec "$binary" "${args[@]}"
