#!/usr/bin/env bash
# Every program the tests and scripts run, and every library and font the game loads, comes
# from a Debian package that scripts/install-deps.sh installs: one it lists, or one that apt
# installs with them, however deeply. What the game loads must come from the game's set
# alone, all that `make run` installs; the programs of the tests and scripts from both sets.
# Packages every Debian system has (Essential, or of required priority) count as there, and a
# file that no package owns fails: a fresh machine would not have it.
#   needed_packages_test.sh SOURCE_DIR GAME AUDIO_PROBE   (in the folder with the assets)
source_dir=$1
game=$2
audio_probe=$3
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

# The install script's sets, as it lists them: the game's, and the whole one of the tests.
mapfile -t game_packages < <(bash "$source_dir/scripts/install-deps.sh" --list)
mapfile -t whole_packages < <(bash "$source_dir/scripts/install-deps.sh" --list --test)
((${#game_packages[@]} > 0 && ${#whole_packages[@]} > ${#game_packages[@]})) ||
    fail "scripts/install-deps.sh --list gives no game set, or no test set beyond it"

# The packages with all they depend on, one a line, as apt installs them on a fresh machine:
# of alternatives (a | b), the first; of a virtual package, its first provider.
first_choices() {
    apt-cache depends --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
        --no-enhances "$@" | awk '
        /^[^ ]/ { continuing = 0; next }
        /^ [ |](Pre)?Depends: / {
            first = !continuing; continuing = substr($0, 2, 1) == "|"; provider_wanted = 0
            if (first) { if ($2 ~ /^</) provider_wanted = 1; else print $2 }
            next }
        /^    [^ ]/ { if (provider_wanted) { print $1; provider_wanted = 0 } }' | sed 's/:.*//'
}
# Adds the packages named, with all they depend on, to the set named first (game or whole).
declare -A in_set=()
add_with_dependencies() {
    local set=$1 todo next package
    shift
    todo=("$@")
    while ((${#todo[@]} > 0)); do
        next=()
        for package in "${todo[@]}"; do
            if [[ -z ${in_set[$set $package]:-} ]]; then
                in_set[$set $package]=1
                next+=("$package")
            fi
        done
        ((${#next[@]} > 0)) || break
        mapfile -t todo < <(first_choices "${next[@]}")
    done
}
add_with_dependencies game "${game_packages[@]}"
# The whole set: the game's, and what the tests' packages bring besides.
for each in "${!in_set[@]}"; do
    in_set[whole ${each#game }]=1
done
add_with_dependencies whole "${whole_packages[@]}"

# What needs which file from which set, one "SET|WHAT|FILE" a line, checked all at once below.
needs=()
declare -A needed=()
need() {
    [[ -z ${needed[$3|$1|$2]:-} ]] || return 0
    needed[$3|$1|$2]=1
    needs+=("$3|$1|$2")
}

# The programs: the first word of each command of every shell script, and each word of
# a `for ... in` list, that names a program in Debian's program folders.
command_words() {
    find "$source_dir"/{.ci,cmake,fuzz,packaging,scripts,tests} -type f \
        \( -name '*.sh' -o -name '*.sh.in' -o -perm -u+x \) -print0 |
        while IFS= read -r -d '' file; do
            if [[ $file == *.sh || $file == *.sh.in ]] || head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh$'; then
                printf '%s\0' "$file"
            fi
        done | xargs -0 /usr/bin/python3 -c '
import re, sys
words = set()
separators = re.compile(r"\|\||&&|\$\(|[|;&(){}`]")
prefixes = {"!", "if", "elif", "while", "until", "then", "do", "else", "time", "exec", "nice",
            "sudo", "xargs", "timeout", "env", "command"}
for path in sys.argv[1:]:
    for line in open(path, errors="replace"):
        line = re.sub(r"\$?\(\([^()]*(\([^()]*\)[^()]*)*\)\)", "", re.sub(r"(^|\s)#.*", "", line))
        listed = re.match(r"\s*for\s+\w+\s+in\s+([^;]*)", line)
        if listed:
            words.update(listed.group(1).split())
        for segment in separators.split(line):
            for token in segment.split():
                token = token.strip("\"\x27")
                if not (token in prefixes or token.startswith("-") or re.match(r"\w+=", token)
                        or re.fullmatch(r"[0-9.]+[smh]?", token)):
                    words.add(token)
                    break
print("\n".join(sorted(w for w in words if re.fullmatch(r"[A-Za-z][\w.+-]*", w))))'
}
# And those that the tests' programs start in turn: weston --xwayland starts Xwayland.
started_by_others=(Xwayland)
while read -r word; do
    program=$(PATH=/usr/sbin:/usr/bin:/sbin:/bin type -P "$word") || continue
    need "the scripts' $word" "$program" whole
done < <(command_words; printf '%s\n' "${started_by_others[@]}")

# The libraries the game and its probe link, and the font the heads-up display opens.
while read -r library; do
    need "the game's ${library##*/}" "$library" game
done < <(ldd "$game" "$audio_probe" | sed -n 's/^.* => \(\/[^ ]*\) .*$/\1/p' | sort -u)
need "the heads-up display's font" "$(layout_value hud_font)" game

# Each file by the names dpkg may know it by: as named, its real path (an alternative's own
# program), and either without /usr (a merged /usr's old /bin and /lib paths). One dpkg query
# for them all: one each takes minutes.
declare -A real_path=()
for each in "${needs[@]}"; do
    real_path[${each##*|}]=$(readlink -f "${each##*|}")
done
names_of() { printf '%s\n' "$1" "${real_path[$1]}" "${1#/usr}" "${real_path[$1]#/usr}"; }
declare -A owner=()
while IFS= read -r line; do
    [[ $line != diversion* ]] || continue
    package=${line%%: /*}
    owner[${line#*: }]=${package%%[:,]*}
done < <(for each in "${needs[@]}"; do names_of "${each##*|}"; done | sort -u |
    xargs -d '\n' dpkg -S 2>/dev/null)

# Essential, or of required priority: on every Debian system.
declare -A base_system=()
while IFS='|' read -r package essential priority; do
    [[ $essential != yes && $priority != required ]] || base_system[$package]=1
done < <(dpkg-query -W -f='${Package}|${Essential}|${Priority}\n')

failures=()
for each in "${needs[@]}"; do
    IFS='|' read -r set what file <<<"$each"
    package=""
    while read -r name; do
        package=${owner[$name]:-}
        [[ -z $package ]] || break
    done < <(names_of "$file")
    if [[ -z $package ]]; then
        failures+=("$what: no Debian package owns $file")
    elif [[ -z ${in_set[$set $package]:-} && -z ${base_system[$package]:-} ]]; then
        failures+=("$what: $file is in $package, which the $set set neither lists nor depends on")
    else
        echo "ok: $what ($file) from $package"
    fi
done

((${#failures[@]} == 0)) || fail "$(printf '\n  %s' "${failures[@]}")"
echo "every program, library and font comes from the installed sets"
