#!/usr/bin/env bash
# bench_member_switch's server rows through a simulated 100 Mbit/s network: a private server
# and the benchmark run inside a private network namespace whose loopback is rate-limited
# (needs root for the namespace).
#   bench/data/member_switch_netns.sh build/bin/bench_member_switch [benchmark flags]
set -euo pipefail
bench=$(realpath "$1"); shift
repo=$(cd "$(dirname "$0")/../.." && pwd)
exec unshare -n bash -c '
set -euo pipefail
repo=$1; bench=$2; shift 2
ip link set lo mtu 1500 up
tc qdisc add dev lo root tbf rate 100mbit burst 256kb latency 50ms
root=$(mktemp -d /tmp/fb-netns.XXXXXX)
trap "\"$repo/scripts/fbserver\" stop \"$root\"; rm -rf \"$root\"" EXIT
eval "$("$repo/scripts/fbserver" start "$root")"
export KINETRIX_TEST_FB_HOST KINETRIX_TEST_FB_PORT KINETRIX_TEST_FB_ROOT KINETRIX_TEST_FB_PASSWORD
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter=/1/ "$@"
' netns "$repo" "$bench" "$@"
