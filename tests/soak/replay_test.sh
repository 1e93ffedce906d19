#!/usr/bin/env bash
# Two short soaks from one seed must go the same way: the same closing line, digest included.
set -euo pipefail
soak=$1
seed=${2:-20240611}
frames=${3:-3000}

first=$("$soak" --seed "$seed" --frames "$frames" | tail -n 1)
second=$("$soak" --seed "$seed" --frames "$frames" | tail -n 1)
echo "first:  $first"
echo "second: $second"
[[ $first == "soak: $frames frames, seed $seed,"* ]] || { echo "FAIL: no closing line"; exit 1; }
[[ $first == "$second" ]] || { echo "FAIL: one seed, two different runs"; exit 1; }
# And another seed goes another way, or the closing line would prove nothing.
other=$("$soak" --seed "$((seed + 1))" --frames "$frames" | tail -n 1)
echo "other:  $other"
[[ ${other#*digest } != "${first#*digest }" ]] || { echo "FAIL: the digest ignores the seed"; exit 1; }
