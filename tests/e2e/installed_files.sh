# shellcheck shell=bash
# Checks of an installed tree, shared by the install and package tests: source
# it after lib.sh, then call check_installed_tree PREFIX (the folder that holds
# bin/ and share/).

DUOMIRA_ICON_SIZES=(16 24 32 48 64 128 256)
DUOMIRA_APP_ID=org.duomira.duomira

# Lists what is installed, when a file is missing, so the failure shows the tree.
installed_files_dump() {
    e2e_log "installed files:"
    (cd "$1" && find . -type f | sort | sed 's/^/    /') >&2
}

check_installed_tree() {
    local prefix=$1
    local bin=$prefix/bin/duomira
    local desktop=$prefix/share/applications/$DUOMIRA_APP_ID.desktop
    local metainfo=$prefix/share/metainfo/$DUOMIRA_APP_ID.metainfo.xml
    local man=$prefix/share/man/man1/duomira.1.gz
    local copyright=$prefix/share/doc/duomira/copyright
    local svg=$prefix/share/icons/hicolor/scalable/apps/$DUOMIRA_APP_ID.svg
    local missing_before=$e2e_failures f size

    for f in "$bin" "$desktop" "$metainfo" "$man" "$copyright" "$svg"; do
        [ -f "$f" ] || e2e_fail "not installed: ${f#"$prefix"/}"
    done
    for size in "${DUOMIRA_ICON_SIZES[@]}"; do
        f=$prefix/share/icons/hicolor/${size}x${size}/apps/$DUOMIRA_APP_ID.png
        if [ -f "$f" ]; then
            e2e_expect_eq "icon ${size}x${size}" "PNG ${size}x${size}" \
                "$(identify -format '%m %wx%h' "$f" 2>&1)"
        else
            e2e_fail "not installed: ${f#"$prefix"/}"
        fi
    done
    if [ "$e2e_failures" -ne "$missing_before" ]; then
        installed_files_dump "$prefix"
        return
    fi
    [ -x "$bin" ] || e2e_fail "bin/duomira is not executable"

    # The desktop entry: one main category, and no arguments for the program.
    key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
    e2e_expect_eq "desktop Type" "Application" "$(key Type)"
    e2e_expect_eq "desktop Name" "Duomira" "$(key Name)"
    e2e_expect_eq "desktop Icon" "$DUOMIRA_APP_ID" "$(key Icon)"
    e2e_expect_eq "desktop Exec" "duomira" "$(key Exec)"
    e2e_expect_eq "desktop Categories" "Graphics;Viewer;" "$(key Categories)"
    if grep -q '^MimeType=' "$desktop"; then
        e2e_fail "desktop entry declares MIME types: $(grep '^MimeType=' "$desktop")"
    fi
    local problems
    if command -v desktop-file-validate >/dev/null; then
        problems=$(desktop-file-validate "$desktop" 2>&1) || e2e_fail "desktop-file-validate: $problems"
    fi

    # The metainfo validates on its own and with the tree it names: its
    # launchable is the installed desktop entry, its icon the installed one.
    command -v appstreamcli >/dev/null || e2e_die "appstreamcli missing (run scripts/install-deps.sh)"
    # Pedantic notes leave the exit code at 0: none may be printed either.
    problems=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)
    if [ $? -ne 0 ] || grep -q '^[A-Z]: ' <<<"$problems"; then
        e2e_fail "appstreamcli validate: $problems"
    fi
    problems=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) ||
        e2e_fail "appstreamcli validate-tree: $problems"
    # That it read the metainfo and looked for its launchable: the metainfo
    # alone, without the rest of the tree, lacks its desktop entry.
    local alone
    alone=$(mktemp -d) && mkdir -p "$alone/share/metainfo" && cp "$metainfo" "$alone/share/metainfo/"
    problems=$(appstreamcli validate-tree --no-net "$alone" 2>&1)
    rm -rf "$alone"
    [[ "$problems" == *"desktop-file-not-found"* ]] ||
        e2e_fail "appstreamcli validate-tree missed the metainfo's launchable: $problems"
    e2e_expect_eq "metainfo id" "$DUOMIRA_APP_ID" \
        "$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")"
    e2e_expect_eq "metainfo launchable" "$DUOMIRA_APP_ID.desktop" \
        "$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")"
    e2e_expect_eq "metainfo icon" "$(key Icon)" \
        "$(sed -n 's|.*<icon type="stock">\(.*\)</icon>.*|\1|p' "$metainfo")"
    e2e_expect_eq "metainfo licence" "MIT" \
        "$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")"

    # The manual page: free of groff warnings, and it renders through man.
    problems=$(zcat "$man" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$problems" ] || e2e_fail "groff warnings in the manual page: $problems"
    local page
    page=$(MANWIDTH=80 man -l "$man" 2>&1) || e2e_fail "man -l failed: $page"
    for f in "duomira - compare two pictures" "Alt+C" "Alt+N" "Alt+D" "Alt+V" "Escape" "65535"; do
        [[ "$page" == *"$f"* ]] || e2e_fail "manual page lacks '$f'"
    done
    grep -q '^License: ' "$copyright" || e2e_fail "copyright file names no licence field"
}
