#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in apt, whose answers are those Debian 12 gave on two
# machines: PulseAudio would take away a PipeWire desktop's pipewire-alsa whatever is named,
# and SDL_mixer's development package would take away the JACK library of a PulseAudio machine
# unless that library is named, when apt takes the other JACK. The script must leave out the
# first with one line, install the second naming the library, and leave the library's
# automatic mark as it was; and a machine that lacks only what can never go in needs no network.
#   install_never_removes_test.sh SOURCE_DIR
source_dir=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

stand_ins=$scratch/bin
calls=$scratch/calls
mkdir -p "$stand_ins"
# dpkg-query: every package is installed but those in $NOT_INSTALLED.
cat >"$stand_ins/dpkg-query" <<'STUB'
#!/usr/bin/env bash
for name in $NOT_INSTALLED; do [[ ${!#} == "$name" ]] && exit 1; done
printf 'install ok installed'
STUB
cat >"$stand_ins/apt-get" <<'STUB'
#!/usr/bin/env bash
args=" $* "
if [[ $args == *" -s "* ]]; then
    [[ $args == *" pulseaudio "* ]] && echo "Remv pipewire-alsa [0.3.65-3]"
    [[ $args == *" libsdl2-mixer-dev "* && $args != *" libjack-jackd2-0 "* ]] &&
        echo "Remv libjack-jackd2-0 [1.9.21]"
    exit 0
fi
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

# Runs the script with the stand-ins; its output in $said, apt's calls in $calls.
install_with_missing() {
    : >"$calls"
    said=$(PATH="$stand_ins:$PATH" NOT_INSTALLED="$*" CALLS="$calls" \
        bash "$source_dir/scripts/install-deps.sh" --test 2>&1) || fail "the script failed: $said"
}

install_with_missing pulseaudio libsdl2-mixer-dev cmake
[[ $said == *"Not installing pulseaudio (it would remove pipewire-alsa): this script never removes a package."* ]] ||
    fail "no line leaving out pulseaudio: $said"
grep -qx 'apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends --no-remove cmake libsdl2-mixer-dev libjack-jackd2-0' "$calls" ||
    fail "not installed as expected: $(cat "$calls")"
grep -qx 'apt-mark auto libjack-jackd2-0' "$calls" || fail "the kept library's mark changed: $(cat "$calls")"

install_with_missing pulseaudio
[[ $said == "Not installing pulseaudio"* ]] || fail "no line leaving out pulseaudio: $said"
[[ ! -s $calls ]] || fail "apt was asked for more than a dry run: $(cat "$calls")"
echo "ok"
