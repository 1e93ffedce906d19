#!/usr/bin/env bash
# The start-up timer of `make bench`: it finds the first frame of a program that draws one, and
# for a program that ends without a window it reports that and signals nobody else.
#   first_frame_tool_test.sh FIRST_FRAME_TOOL PRESENT_LOOP
tool=$1
present_loop=$2
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

start_xvfb -br
line=$("$tool" 2 "$present_loop") || fail "no first frame found: $line"
[[ "$line" =~ first\ frame\ \(ms\):\ [0-9]+\ [0-9]+,\ median\ [0-9]+$ ]] || fail "unexpected line: $line"

sleep 60 &
bystander=$!
started "$bystander"
if message=$("$tool" 1 /bin/false 2>&1); then
    fail "a program that mapped no window was timed: $message"
fi
[[ "$message" == "kelvara_first_frame: /bin/false mapped no window" ]] || fail "unexpected: $message"
kill -0 "$bystander" 2>/dev/null || fail "another process was signalled"
echo "ok: $line"
