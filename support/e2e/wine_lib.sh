# shellcheck shell=bash
# Running the Windows build under Wine (Debian's wine64): one prefix, made
# once with wineboot, with an extra CD drive that has no medium ("m:", a drive
# link to a folder that does not exist), so that the tests see a drive of
# another type and one that is not ready, and with names that start with a
# dot shown as Windows shows them. Source it, then call wine_prepare.

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
WINE_EMPTY_DRIVE=m

# wine_prepare PREFIX TOOLCHAIN: exports what Wine and the cross-built tests
# need (the toolchain's DLLs on WINEPATH) and makes the prefix if it is new.
wine_prepare() {
    local prefix=$1 toolchain=$2
    export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
    local dirs=("$toolchain/qt/bin" "$toolchain/jpeg/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix
        /usr/x86_64-w64-mingw32/lib)
    WINEPATH=$(printf 'Z:%s;' "${dirs[@]}" | tr / '\\')
    export WINEPATH
    export DUOMIRA_EMPTY_DRIVE=$WINE_EMPTY_DRIVE
    # Wine takes the Windows user's locale from the Unix one. A machine with
    # none (a bare chroot, cron, some CI) leaves Wine in one where the program
    # asks for every font family and the window manager's activation loses
    # the race with it; Windows always has a locale, so the tests run in one.
    case "${LC_ALL:-${LANG:-}}" in
    *UTF-8* | *utf8*) ;;
    *) export LC_ALL=C.UTF-8 ;;
    esac
    # The marker names what the prefix was made with: a prefix of an older
    # recipe is made again.
    if [ ! -f "$prefix/.prepared-win10" ]; then
        rm -rf "$prefix"
        mkdir -p "$prefix"
        "$WINE" wineboot -i >/dev/null 2>&1
        ln -sfn "$prefix/no-medium" "$prefix/dosdevices/$WINE_EMPTY_DRIVE:"
        "$WINE" reg add 'HKLM\Software\Wine\Drives' /v "$WINE_EMPTY_DRIVE:" /d cdrom /f >/dev/null 2>&1
        # Wine passes no QT_ variable on from Linux: the offscreen platform's
        # font folder (Wine's own fonts) comes from the prefix's environment.
        "$WINE" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'Z:\usr\share\wine\fonts' /f \
            >/dev/null 2>&1
        # The systems the program is for (Wine 8 itself reports Windows 7).
        "$WINE" reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1
        # Wine hides names that start with a dot unless told; Windows does not.
        "$WINE" reg add 'HKCU\Software\Wine' /v ShowDotFiles /d Y /f >/dev/null 2>&1
        "$WINESERVER" -w
        touch "$prefix/.prepared-win10"
    fi
    # Wine's own faces (fonts-wine: Tahoma, MS Sans Serif, System and the
    # rest) are not found in its data folder by this build (WINEDEBUG=+font
    # lists no face from /usr/share/wine/fonts): they go where Windows keeps
    # its fonts. Host fonts (Liberation Sans, CJK faces) come through fontconfig.
    local font
    mkdir -p "$prefix/drive_c/windows/Fonts"
    for font in /usr/share/wine/fonts/*; do
        [ -e "$prefix/drive_c/windows/Fonts/${font##*/}" ] ||
            ln -s "$font" "$prefix/drive_c/windows/Fonts/"
    done
    # One server for every program of the run, started here so that no test's
    # output pipe is held open by it (ctest waits for that pipe to close), nor
    # by the session's processes:
    "$WINESERVER" -p >/dev/null 2>&1 </dev/null
    # The session's own processes (services, devices) start with its first
    # program and inherit its output: a first program of no interest starts them.
    "$WINE" cmd /c exit >/dev/null 2>&1 </dev/null
}

# wine_finish: ends the prefix's server and whatever still runs in it.
wine_finish() {
    "$WINESERVER" -k 2>/dev/null || true
}

# wine_e2e_setup: how every test of the Windows program starts: from
# scripts/test-windows.sh (its prefix), with a private X server and window
# manager (lib.sh), and a fresh Wine server, so that Wine's desktop process
# takes this test's display (it keeps the display it found when it started).
wine_e2e_setup() {
    [ -n "${WINEPREFIX:-}" ] || e2e_die "run from scripts/test-windows.sh (no WINEPREFIX)"
    unset WINEPATH
    e2e_setup
    unset QT_QPA_PLATFORM # the Windows program has one platform, its own
    "$WINESERVER" -k 2>/dev/null
    "$WINESERVER" -w 2>/dev/null
}

# wine_unpack ZIP: the zip unpacked into the test's folder; sets program to
# the duomira.exe in it.
wine_unpack() {
    mkdir -p "$e2e_tmp/unpacked"
    unzip -q "$1" -d "$e2e_tmp/unpacked" || e2e_die "cannot unpack $1"
    program=$(echo "$e2e_tmp"/unpacked/duomira-*/duomira.exe)
    [ -f "$program" ] || e2e_die "no duomira.exe in $1"
}
