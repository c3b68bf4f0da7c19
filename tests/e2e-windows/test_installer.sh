#!/usr/bin/env bash
# The installer as a user runs it, under Wine, Xvfb and openbox: a silent
# install (/S) puts the zip's files under Program Files, a Start-menu shortcut
# and an uninstall entry; the shortcut starts the installed duomira.exe, whose
# main window shows; the entry's quiet uninstall command removes every file,
# the shortcut and the entry again.
set -uo pipefail
zip=${1:?usage: test_installer.sh PATH_TO_ZIP (the installer lies beside it)}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/e2e/lib.sh
source "$here/../../support/e2e/lib.sh"
# shellcheck source=support/e2e/wine_lib.sh
source "$here/../../support/e2e/wine_lib.sh"
setup=$(dirname "$zip")/duomira-1.0-setup-x64.exe
[ -f "$setup" ] || e2e_die "no installer beside $zip"
# Wine would otherwise write a menu entry for the shortcut into the caller's home.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Duomira'
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Duomira"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Duomira.lnk"

wine_e2e_setup

reg_value() { # NAME: the uninstall entry's value, or nothing
    "$WINE" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
# What a run that failed half-way left behind would hide a fault of this one.
if [ -e "$folder" ] || [ -e "$shortcut" ] || "$WINE" reg query "$key" >/dev/null 2>&1; then
    e2e_log "note: removing what an earlier run installed"
    rm -rf "$folder" "$shortcut"
    "$WINE" reg delete "$key" /f >/dev/null 2>&1
fi

mkdir -p "$e2e_tmp/unpacked"
unzip -q "$zip" -d "$e2e_tmp/unpacked" || e2e_die "cannot unpack $zip"
"$WINE" "$setup" /S >"$e2e_tmp/setup.log" 2>&1
code=$?
[ "$code" -eq 0 ] || e2e_die "the silent install ended with code $code"
e2e_expect_eq "installed files against the zip's (diff)" "" \
    "$(diff -r -x uninstall.exe "$e2e_tmp"/unpacked/duomira-1.0 "$folder" 2>&1)"
[ -f "$folder/uninstall.exe" ] || e2e_fail "no uninstall.exe in $folder"
[ -f "$shortcut" ] || e2e_fail "no Start-menu shortcut at $shortcut"

e2e_expect_eq "entry's DisplayName" "Duomira" "$(reg_value DisplayName)"
e2e_expect_eq "entry's DisplayVersion" "1.0" "$(reg_value DisplayVersion)"
e2e_expect_eq "entry's Publisher" "The Duomira authors" "$(reg_value Publisher)"
e2e_expect_eq "entry's DisplayIcon" 'C:\Program Files\Duomira\duomira.exe,0' "$(reg_value DisplayIcon)"
e2e_expect_eq "entry's UninstallString" '"C:\Program Files\Duomira\uninstall.exe"' \
    "$(reg_value UninstallString)"
quiet=$(reg_value QuietUninstallString)
e2e_expect_eq "entry's QuietUninstallString" '"C:\Program Files\Duomira\uninstall.exe" /S' "$quiet"
e2e_expect_eq "entry's NoModify and NoRepair" "0x1 0x1" "$(reg_value NoModify) $(reg_value NoRepair)"
size=$(($(reg_value EstimatedSize)))
installed=$(du -sk --apparent-size "$folder" | cut -f1)
if [ "$size" -lt $((installed * 9 / 10)) ] || [ "$size" -gt "$installed" ]; then
    e2e_fail "entry's EstimatedSize ${size} KiB against ${installed} KiB installed"
fi

# The shortcut as the shell opens it; the window it brings is the installed
# program's (its process's command line names the installed file).
cd "$e2e_tmp" || exit 1
e2e_start_app "$WINE" start /wait 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Duomira.lnk'
main=""
deadline=$((SECONDS + E2E_TIMEOUT))
while [ -z "$main" ] && [ "$SECONDS" -lt "$deadline" ]; do
    main=$(xdotool search --all --onlyvisible --name '^Duomira$' 2>/dev/null | head -n 1)
    [ -n "$main" ] || sleep 0.1
done
[ -n "$main" ] || e2e_die "no window named 'Duomira' within ${E2E_TIMEOUT}s of opening the shortcut"
e2e_expect_eq "main window's title (_NET_WM_NAME)" "Duomira" "$(e2e_prop "$main" _NET_WM_NAME)"
pid=$(e2e_prop "$main" _NET_WM_PID)
e2e_expect_eq "the window's program" 'C:\Program Files\Duomira\duomira.exe' \
    "$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)"
if [ -n "${DUOMIRA_E2E_SHOTS:-}" ]; then
    mkdir -p "$DUOMIRA_E2E_SHOTS" && e2e_screenshot_framed "$main" "$DUOMIRA_E2E_SHOTS/installed.png"
fi
e2e_key "$main" alt+c
e2e_wait_exit 20
e2e_expect_eq "exit code after Alt+C, through the shortcut" 0 "$e2e_exit_code"

# The entry's quiet command, "PROGRAM" /S, as Apps & features runs it. The
# uninstaller copies itself away and returns at once: wait for its work.
uninstaller=${quiet%\" /S}
"$WINE" "${uninstaller#\"}" /S >"$e2e_tmp/uninstall.log" 2>&1
e2e_expect_eq "uninstaller's exit code" 0 "$?"
# shellcheck disable=SC2317 # called through e2e_wait_until
gone() { [ ! -e "$folder" ] && [ ! -e "$shortcut" ] && ! "$WINE" reg query "$key" >/dev/null 2>&1; }
if ! e2e_wait_until 30 gone; then
    e2e_fail "left behind: $(find "$folder" "$shortcut" 2>/dev/null | tr '\n' ' ')"
    "$WINE" reg query "$key" >/dev/null 2>&1 && e2e_fail "the uninstall entry is still there"
fi
e2e_finish
