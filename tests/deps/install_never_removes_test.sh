#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in apt, whose answers are those Debian 12 gave on two
# machines: PulseAudio would take away a PipeWire desktop's pipewire-alsa whatever is named,
# and SDL_mixer's development package would take away the JACK library of a PulseAudio machine
# unless that library is named, when apt takes the other JACK. The script must leave out the
# first with one line, install the second naming the library, and leave the library's
# automatic mark as it was; and a machine that lacks only what can never go in needs no network.
# On a machine whose package lists are stale, a package apt knows only after an update goes in
# once the script has updated, and one it cannot install even then is left out, saying so. A
# machine that has every package makes no apt call at all, not even a dry run.
#   install_never_removes_test.sh SOURCE_DIR
source_dir=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

stand_ins=$scratch/bin
calls=$scratch/calls
dry_runs=$scratch/dry-runs
updated=$scratch/updated
mkdir -p "$stand_ins"
# The packages of the whole set that dpkg would report installed on a complete machine: the
# real ones, as apt knows them; a name only provided by another package never is.
installed=$scratch/installed
mapfile -t whole_set < <(bash "$source_dir/scripts/install-deps.sh" --list --test)
apt-cache show --no-all-versions "${whole_set[@]}" 2>/dev/null | sed -n 's/^Package: //p' |
    sort -u >"$installed"
[[ -s $installed ]] || fail "apt knows none of the packages of install-deps.sh --list --test"
# dpkg-query: those are installed but the ones in $NOT_INSTALLED.
cat >"$stand_ins/dpkg-query" <<'STUB'
#!/usr/bin/env bash
for name in $NOT_INSTALLED; do [[ ${!#} == "$name" ]] && exit 1; done
grep -qxF -- "${!#}" "$INSTALLED" || { printf 'unknown ok not-installed'; exit 0; }
printf 'install ok installed'
STUB
# apt-get: a dry run fails for a package of $UNKNOWN_UNTIL_UPDATE until `update` has run, and
# for one of $NEVER_INSTALLABLE always, as for a package missing from the lists.
cat >"$stand_ins/apt-get" <<'STUB'
#!/usr/bin/env bash
args=" $* "
if [[ $args == *" -s "* ]]; then
    echo "apt-get $*" >>"$DRY_RUNS"
    for name in $NEVER_INSTALLABLE; do
        [[ $args == *" $name "* ]] && { echo "E: Unable to locate package $name" >&2; exit 100; }
    done
    for name in $UNKNOWN_UNTIL_UPDATE; do
        [[ $args == *" $name "* && ! -e $UPDATED ]] &&
            { echo "E: Unable to locate package $name" >&2; exit 100; }
    done
    [[ $args == *" pulseaudio "* ]] && echo "Remv pipewire-alsa [0.3.65-3]"
    [[ $args == *" libsdl2-mixer-dev "* && $args != *" libjack-jackd2-0 "* ]] &&
        echo "Remv libjack-jackd2-0 [1.9.21]"
    exit 0
fi
[[ $args != *" update "* ]] || touch "$UPDATED"
echo "apt-get $*" >>"$CALLS"
STUB
cat >"$stand_ins/apt-mark" <<'STUB'
#!/usr/bin/env bash
if [[ $1 == showauto ]]; then shift; printf '%s\n' "$@"; exit 0; fi
echo "apt-mark $*" >>"$CALLS"
STUB
# sudo, for a run as another user than root: the stand-ins need no rights.
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$stand_ins/sudo"
chmod +x "$stand_ins"/*

# Runs the script with the stand-ins, these packages missing and these environment settings
# for apt (VAR=value); its output in $said, apt's calls in $calls, its dry runs in $dry_runs.
install_with_missing() {
    local missing=$1
    shift
    : >"$calls"
    : >"$dry_runs"
    rm -f "$updated"
    said=$(env PATH="$stand_ins:$PATH" NOT_INSTALLED="$missing" INSTALLED="$installed" \
        CALLS="$calls" DRY_RUNS="$dry_runs" UPDATED="$updated" "$@" \
        bash "$source_dir/scripts/install-deps.sh" --test 2>&1) || fail "the script failed: $said"
}
update_line='apt-get -o DPkg::Lock::Timeout=600 update -qq'
install_line='apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends --no-remove'

install_with_missing "pulseaudio libsdl2-mixer-dev cmake"
[[ $said == *"Not installing pulseaudio (it would remove pipewire-alsa): this script never removes a package."* ]] ||
    fail "no line leaving out pulseaudio: $said"
grep -qxF "$install_line cmake libsdl2-mixer-dev libjack-jackd2-0" "$calls" ||
    fail "not installed as expected: $(cat "$calls")"
grep -qx 'apt-mark auto libjack-jackd2-0' "$calls" || fail "the kept library's mark changed: $(cat "$calls")"

install_with_missing pulseaudio
[[ $said == "Not installing pulseaudio"* ]] || fail "no line leaving out pulseaudio: $said"
[[ ! -s $calls ]] || fail "apt was asked for more than a dry run: $(cat "$calls")"

# Stale lists: sox is known only once they are updated, and lintian not even then.
install_with_missing "sox lintian" UNKNOWN_UNTIL_UPDATE=sox NEVER_INSTALLABLE=lintian
[[ $(cat "$calls") == "$update_line"$'\n'"$install_line sox" ]] ||
    fail "not updated, then installed as expected: $(cat "$calls")"
[[ $said == *"Not installing lintian: apt cannot install it here."* ]] ||
    fail "no line leaving out lintian as not installable here: $said"
[[ $said != *"never removes"* ]] || fail "a package apt cannot find is said to remove one: $said"

# A complete machine: not one apt call, so no update, no password asked, no network.
install_with_missing ""
[[ ! -s $calls && ! -s $dry_runs ]] ||
    fail "a complete machine called apt: $(cat "$dry_runs" "$calls")"
echo "ok"
