#!/usr/bin/env bash
# The Windows installer under Wine: a silent install (/S) puts the game in the user's
# AppData\Local\Programs\Kelvara with a Start-menu entry and an entry among the installed apps;
# the installed game starts, draws its menu and ends with status 0 on a click on Quit; the
# silent uninstall leaves nothing of it in the install folder, the Start menu or the registry.
#   installer_test.sh SETUP_EXE WINEPREFIX
setup=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
# shellcheck source=wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"
use_wine_prefix "$2"

readonly uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvara'
# A Windows path as this machine sees it.
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# Runs a Windows program and waits until every process of the prefix has ended: an uninstaller
# copies itself elsewhere and goes on from there after the first one exits.
run_to_the_end() {
    wine "$@" || fail "$* ended with status $?"
    wineserver --wait
}
uninstall_key_there() { wine reg query "$uninstall_key" >/dev/null 2>&1; }

start_xvfb
wine_session_ends

# Wine names the Windows user after this machine's.
user_folder="C:\\users\\$(id -un)\\AppData"
install_dir=$(unix_path "$user_folder\\Local\\Programs\\Kelvara")
start_menu_entry=$(unix_path "$user_folder\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Kelvara.lnk")
[[ -n $install_dir && -n $start_menu_entry ]] || fail "winepath could not name the install folder"
# An earlier run that failed half way leaves nothing behind for this one to find.
if [[ -x $install_dir/uninstall.exe ]]; then
    run_to_the_end "$install_dir/uninstall.exe" /S
fi
rm -rf "$install_dir"

run_to_the_end "$setup" /S
[[ -x $install_dir/kelvara.exe ]] || fail "no kelvara.exe in $install_dir after the install"
[[ -e $start_menu_entry ]] || fail "no Start-menu entry at $start_menu_entry"
uninstall_key_there || fail "no uninstall entry under $uninstall_key"
wine reg query "$uninstall_key" /v UninstallString | grep -qi 'uninstall.exe' ||
    fail "the uninstall entry names no uninstaller"

write_wine_starter "$scratch/run-game" "$install_dir/kelvara.exe"
start_game "$scratch/run-game" SDL_AUDIODRIVER=dummy
window=$(wait_for_window "$(layout_value caption)")
screen_window=$window
wait_for "the installed game did not draw its main menu" buttons_drawn main
click_button main Quit
wait_for_game_exit
check_clean_exit
printed "$(click_line main Quit)" || fail "no Quit click line; stdout: $(cat "$out")"

run_to_the_end "$install_dir/uninstall.exe" /S
leftovers=$(find "$install_dir" 2>/dev/null || true)
[[ -z $leftovers ]] || fail "the uninstall left in the install folder: $leftovers"
[[ ! -e $start_menu_entry ]] || fail "the uninstall left the Start-menu entry"
uninstall_key_there && fail "the uninstall left the registry key $uninstall_key"
echo "Windows installer test passed"
