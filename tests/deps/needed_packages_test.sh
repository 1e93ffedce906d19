#!/usr/bin/env bash
# Every program the tests and scripts run, and every library the game loads, comes from a
# Debian package that scripts/install-deps.sh installs: one it lists, or one that apt installs
# with them, however deeply; and a face for the font family the heads-up display asks for is
# among them. What the game loads must come from the game's set alone, all that `make run`
# installs; the programs of the tests and scripts from both sets.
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

# The programs: the words each shell script runs as commands (command_words.py reads them as
# bash does, leaving out quoted text, here-documents and the other languages inside them), that
# name a program in Debian's program folders.
command_words() {
    find "$source_dir"/{.ci,cmake,fuzz,packaging,scripts,tests} -type f \
        \( -name '*.sh' -o -name '*.sh.in' -o -perm -u+x \) -print0 |
        while IFS= read -r -d '' file; do
            if [[ $file == *.sh || $file == *.sh.in ]] || head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh$'; then
                printf '%s\0' "$file"
            fi
        done | xargs -0 /usr/bin/python3 "$(dirname "$0")/command_words.py"
}
# And those that the tests' programs start in turn: weston --xwayland starts Xwayland.
started_by_others=(Xwayland)
while read -r word; do
    program=$(PATH=/usr/sbin:/usr/bin:/sbin:/bin type -P "$word") || continue
    need "the scripts' $word" "$program" whole
done < <(command_words; printf '%s\n' "${started_by_others[@]}")

# The libraries the game and its probe link.
while read -r library; do
    need "the game's ${library##*/}" "$library" game
done < <(ldd "$game" "$audio_probe" | sed -n 's/^.* => \(\/[^ ]*\) .*$/\1/p' | sort -u)

# The heads-up display asks fontconfig for a family, which takes a face of it or of a family it
# holds the same (Liberation Sans for Arial); which of those this machine picks depends on what
# else it has. The game's set must hold at least one: every face installed here of those
# families, owned as the other files are below.
hud_family=$(layout_value hud_family)
[[ -n $hud_family ]] || fail "the layout tool names no family for the heads-up display"
mapfile -t same_families < <(fc-pattern --config "$hud_family" family |
    grep -o '"[^"]*"(s)' | sed 's/^"//; s/"(s)$//')
mapfile -t hud_faces < <(fc-list -f '%{family}|%{file}\n' |
    awk -F '|' -v families="$(printf '%s\n' "${same_families[@]}")" '
        BEGIN { count = split(families, each, "\n"); for (i = 1; i <= count; i++) same[each[i]] = 1 }
        { count = split($1, names, ","); for (i = 1; i <= count; i++) if (names[i] in same) { print $2; next } }')
((${#hud_faces[@]} > 0)) || fail "no face of ${same_families[*]:-$hud_family} is installed"

# Each file by the names dpkg may know it by: as named, its real path (an alternative's own
# program), and either without /usr (a merged /usr's old /bin and /lib paths). One dpkg query
# for them all: one each takes minutes.
needed_files=()
for each in "${needs[@]}"; do
    needed_files+=("${each##*|}")
done
needed_files+=("${hud_faces[@]}")
declare -A real_path=()
for file in "${needed_files[@]}"; do
    real_path[$file]=$(readlink -f "$file")
done
names_of() { printf '%s\n' "$1" "${real_path[$1]}" "${1#/usr}" "${real_path[$1]#/usr}"; }
declare -A owner=()
while IFS= read -r line; do
    [[ $line != diversion* ]] || continue
    package=${line%%: /*}
    owner[${line#*: }]=${package%%[:,]*}
done < <(for file in "${needed_files[@]}"; do names_of "$file"; done | sort -u |
    xargs -d '\n' dpkg -S 2>/dev/null)
# The package that owns a file, by any of its names; empty when none does.
owner_of() {
    local name
    while read -r name; do
        if [[ -n ${owner[$name]:-} ]]; then
            echo "${owner[$name]}"
            return
        fi
    done < <(names_of "$1")
}

# Essential, or of required priority: on every Debian system.
declare -A base_system=()
while IFS='|' read -r package essential priority; do
    [[ $essential != yes && $priority != required ]] || base_system[$package]=1
done < <(dpkg-query -W -f='${Package}|${Essential}|${Priority}\n')

failures=()
for each in "${needs[@]}"; do
    IFS='|' read -r set what file <<<"$each"
    package=$(owner_of "$file")
    if [[ -z $package ]]; then
        failures+=("$what: no Debian package owns $file")
    elif [[ -z ${in_set[$set $package]:-} && -z ${base_system[$package]:-} ]]; then
        failures+=("$what: $file is in $package, which the $set set neither lists nor depends on")
    else
        echo "ok: $what ($file) from $package"
    fi
done

hud_face_owners=()
for file in "${hud_faces[@]}"; do
    package=$(owner_of "$file")
    hud_face_owners+=("$file from ${package:-no package}")
    if [[ -n $package && (-n ${in_set[game $package]:-} || -n ${base_system[$package]:-}) ]]; then
        echo "ok: the heads-up display's $hud_family ($file) from $package"
        hud_face_owners=()
        break
    fi
done
if ((${#hud_face_owners[@]} > 0)); then
    message="the heads-up display's $hud_family: no face of ${same_families[*]} comes from"
    failures+=("$message the game set; here: ${hud_face_owners[*]}")
fi

((${#failures[@]} == 0)) || fail "$(printf '\n  %s' "${failures[@]}")"
echo "every program, library and font comes from the installed sets"
