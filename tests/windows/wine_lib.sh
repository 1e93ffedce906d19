# shellcheck shell=bash
# Wine for the Windows tests: a prefix of the build's own, made once and reused.
#
# use_wine_prefix PREFIX    exports WINEPREFIX=PREFIX, making the prefix first when it is not
#                           there yet (about 20 s, once): one caller makes it, others wait.
#                           Wine's debugging channels are quiet, so the game's standard error
#                           holds only its own lines; Mono and Gecko are never offered.

use_wine_prefix() {
    # Wine takes only an absolute path.
    mkdir -p "$(dirname "$1")"
    WINEPREFIX="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    [[ -e $WINEPREFIX/.kelvara-ready ]] && return 0
    (
        flock 9
        if [[ ! -e $WINEPREFIX/.kelvara-ready ]]; then
            rm -rf "$WINEPREFIX"
            # No display: making the prefix opens no window.
            DISPLAY="" wineboot --init >/dev/null 2>&1
            wineserver --wait
            touch "$WINEPREFIX/.kelvara-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}

# wine_session_ends         waits until the prefix's Wine session (its server and desktop) has
#                           ended. A test that opens windows calls it once its display is up:
#                           programs started in a session left from another display, or from
#                           none, take that one's screen size.
wine_session_ends() {
    wineserver --wait
}

# write_wine_starter FILE PROGRAM [FOLDER]
#                           writes FILE, a program that starts the Windows PROGRAM under Wine
#                           (from FOLDER, if given) as the same process, and passes its output
#                           on with the line ends of Linux: msvcrt writes "\r\n".
write_wine_starter() {
    local file=$1 program=$2 folder=${3:-.}
    cat >"$file" <<STARTER
#!/usr/bin/env bash
cd $(printf '%q' "$folder") || exit 1
exec wine $(printf '%q' "$program") > >(sed -u 's/\r\$//') 2> >(sed -u 's/\r\$//' >&2)
STARTER
    chmod +x "$file"
}
