#!/usr/bin/env bash
# The Wine wrapper that runs the Windows tests runs a program once more only when Wine's own
# loader failed as it exited, and keeps every other failure; shown with a stand-in wine.
source "$(dirname "$0")/../support/test_lib.sh"
wrapper="$(dirname "$0")/wine.sh"
mkdir -p "$scratch/bin" "$scratch/prefix"
touch "$scratch/prefix/.kelvara-ready"
# The stand-in's first run ends as its argument says; every later run passes.
cat >"$scratch/bin/wine" <<'STANDIN'
#!/usr/bin/env bash
runs="$(dirname "$0")/runs"
echo run >>"$runs"
if (($(wc -l <"$runs") == 1)); then
    case $1 in
    loader) echo "Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion failed!" >&2 ;;
    other) echo "the program failed" >&2 ;;
    esac
    exit 3
fi
exit 0
STANDIN
chmod +x "$scratch/bin/wine"

# first run ended by, status the wrapper must give, runs it must make
while read -r ending want_status want_runs; do
    rm -f "$scratch/bin/runs"
    status=0
    PATH="$scratch/bin:$PATH" bash "$wrapper" "$scratch/prefix" "$ending" 2>/dev/null || status=$?
    runs=$(wc -l <"$scratch/bin/runs")
    [[ $status -eq $want_status && $runs -eq $want_runs ]] ||
        fail "a first run ended by '$ending' gave status $status after $runs runs, not $want_status after $want_runs"
done <<'CASES'
loader 0 2
other 3 1
CASES
echo "ok: only Wine's loader failure at exit is run again"
