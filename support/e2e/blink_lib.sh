# shellcheck shell=bash
# Shared by the blink tests (source after lib.sh): two small bitmaps of
# distinct colours, loading them through the chooser with real clicks, a timed
# series of screenshots of the picture, and the check that the series shows
# the two pictures taking turns at a given interval.

# Where a picture's top-left pixel lies in the main window's client area: the
# display area at 8,56, its 2-pixel frame, the views at 8,8 inside it.
BLINK_PIC_X=18
BLINK_PIC_Y=66
# The pictures: 4 x 4 cells of 40 x 30 pixels, every cell of the second a
# colour that the first does not have, so any mix of the two matches neither.
BLINK_PIC_W=160
BLINK_PIC_H=120

# blink_make_picture FILE COLOUR...: 16 colours, row by row.
blink_make_picture() {
    local file=$1 rows=() colour
    shift
    while [ $# -gt 0 ]; do
        local cells=()
        for colour in "${@:1:4}"; do
            cells+=(-size 40x30 "xc:$colour")
        done
        rows+=(\( "${cells[@]}" +append \))
        shift 4
    done
    convert "${rows[@]}" -append -type TrueColor "BMP3:$file"
}

# blink_make_pictures FOLDER: a.bmp and b.bmp.
blink_make_pictures() {
    blink_make_picture "$1/a.bmp" '#c81e1e' '#1ec81e' '#1e1ec8' '#c8c81e' \
        '#e08040' '#40e080' '#8040e0' '#e0e0e0' '#202020' '#a00050' '#00a050' '#5000a0' \
        '#ff8080' '#80ff80' '#8080ff' '#604020' || return 1
    blink_make_picture "$1/b.bmp" '#1ec8c8' '#c81ec8' '#501e1e' '#1e5050' \
        '#4080e0' '#e04080' '#80e040' '#101010' '#f0f0a0' '#50a000' '#a05000' '#0050a0' \
        '#80ffff' '#ff80ff' '#ffff80' '#204060'
}

blink_title_is() { [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ]; }

# blink_wait_title WID TITLE: fails the test unless the title comes in time.
blink_wait_title() {
    e2e_wait_until "$E2E_TIMEOUT" blink_title_is "$1" "$2" ||
        e2e_fail "title: expected '$2', saw '$(xdotool getwindowname "$1")'"
}

# blink_load MAIN_WID SLOT ROW FILE_NAME: presses "Load SLOT", clicks the
# chooser's file list at row ROW (16-pixel rows from 12,56 inside its 2-pixel
# frame), then "OK"; waits for the title to become the file's name.
blink_load() {
    local main=$1 slot=$2 row=$3 name=$4
    local button_x=$((slot == 1 ? 10 + 27 : 73 + 27))
    e2e_activate "$main"
    e2e_click "$main" "$button_x" 22
    e2e_wait_window "Choose Picture"
    # shellcheck disable=SC2154 # set by e2e_wait_window
    local chooser=$e2e_wid
    e2e_click "$chooser" 50 $((56 + 2 + 16 * row + 8))
    e2e_click "$chooser" $((316 + 44)) $((288 + 16))
    blink_wait_title "$main" "$name"
}

# blink_shows SHOT FILE: true when the shot (the picture's rectangle) holds
# exactly the file's pixels.
blink_shows() {
    [ "$(compare -metric AE "$2" "$1" null: 2>&1)" = "0" ]
}

# blink_shoot WID FILE: the picture's rectangle of the client area.
blink_shoot() {
    import -window "$1" -crop "${BLINK_PIC_W}x${BLINK_PIC_H}+${BLINK_PIC_X}+${BLINK_PIC_Y}" \
        +repage "PNG24:$2"
}

# blink_series WID MS FOLDER A B: screenshots as fast as they come for MS
# milliseconds; prints one line per shot: start and end time in ms and what it
# shows (1 = picture A, 2 = picture B, x = anything else: blank or mixed).
blink_series() {
    local wid=$1 ms=$2 folder=$3 a=$4 b=$5 i=0 start end
    local until_us=$((${EPOCHREALTIME/./} + ms * 1000))
    local times=()
    while [ "${EPOCHREALTIME/./}" -lt "$until_us" ]; do
        start=${EPOCHREALTIME/./}
        blink_shoot "$wid" "$folder/shot$i.png"
        end=${EPOCHREALTIME/./}
        times+=("$((start / 1000)) $((end / 1000))")
        i=$((i + 1))
    done
    for i in "${!times[@]}"; do
        local shows=x
        if blink_shows "$folder/shot$i.png" "$a"; then
            shows=1
        elif blink_shows "$folder/shot$i.png" "$b"; then
            shows=2
        fi
        echo "${times[$i]} $shows"
    done
}

# blink_check_alternation SERIES_FILE INTERVAL_MS: every shot shows one whole
# picture; the pictures take turns; the time between two changes is the
# interval. A change lies between the start of the last shot before it and the
# end of the first shot after it; each gap between changes must be able to be
# the interval within TOLERANCE_MS (default 100, for Xvfb's and the shots'
# jitter), and the mean gap within a third of that, beyond what the shots'
# timing leaves open.
blink_check_alternation() {
    local series=$1 interval=$2 tolerance=${3:-100} verdict
    verdict=$(awk -v interval="$interval" -v tol="$tolerance" '
        { s[NR] = $1; e[NR] = $2; v[NR] = $3 }
        END {
            bad = ""
            for (i = 1; i <= NR; i++) if (v[i] == "x") bad = bad " " s[i] - s[1]
            if (bad != "") { print "FAIL shots at ms" bad " show neither picture whole"; exit }
            n = 0
            for (i = 2; i <= NR; i++) if (v[i] != v[i - 1]) { n++; lo[n] = s[i - 1]; hi[n] = e[i] }
            if (n < 3) { printf "FAIL only %d changes in %d ms of shots\n", n, e[NR] - s[1]; exit }
            for (k = 2; k <= n; k++) {
                shortest = lo[k] - hi[k - 1]; longest = hi[k] - lo[k - 1]
                if (longest < interval - tol || shortest > interval + tol) {
                    printf "FAIL change %d came %d..%d ms after the one before\n", k, shortest, longest
                    exit
                }
            }
            mean = ((lo[n] + hi[n]) - (lo[1] + hi[1])) / 2 / (n - 1)
            slack = tol / 3 + ((hi[1] - lo[1]) + (hi[n] - lo[n])) / 2 / (n - 1)
            if (mean < interval - slack || mean > interval + slack) {
                printf "FAIL mean gap %d ms over %d changes\n", mean, n
                exit
            }
            printf "ok %d shots, %d changes, mean gap %d ms\n", NR, n, mean
        }' "$series")
    if [[ $verdict == ok* ]]; then
        e2e_log "ok: pictures alternate every ${interval} ms: ${verdict#ok }"
    else
        e2e_fail "alternation every ${interval} ms: ${verdict#FAIL }"
        e2e_log "shots (start end ms, picture):"
        sed 's/^/    /' "$series" >&2
    fi
}

# blink_start_with_pictures PROGRAM: the harness set up, a.bmp and b.bmp made in
# its pictures' folder, and the program started there (sets e2e_wid).
blink_start_with_pictures() {
    e2e_setup_with_pictures "$1"
    # shellcheck disable=SC2154 # set by e2e_setup_with_pictures (lib.sh)
    blink_make_pictures "$e2e_pics" || e2e_die "could not make the test pictures"
    e2e_start_in_pictures
}

# blink_make_flip_pairs WRITE_JPEG: the flip benchmarks' pictures, a.jpg and
# b.jpg of 1152 x 864 (1 MP) in $e2e_tmp/1mp and of 8000 x 6000 (48 MP) in
# $e2e_tmp/48mp, both larger than the display area.
blink_make_flip_pairs() {
    local write_jpeg=$1 pair seed
    declare -A sizes=([1mp]="1152 864" [48mp]="8000 6000")
    for pair in "${!sizes[@]}"; do
        mkdir "$e2e_tmp/$pair"
        for seed in 1 2; do
            # shellcheck disable=SC2086 # width and height
            "$write_jpeg" "$e2e_tmp/$pair/$([ $seed = 1 ] && echo a || echo b).jpg" \
                ${sizes[$pair]} "$seed" || e2e_die "could not write the $pair pictures"
        done
    done
}

# blink_watch_presents WATCHER WINDOW NAME: records every frame presented in
# WINDOW into $e2e_tmp/NAME (support/e2e/present_watch.cpp) until
# blink_watch_stop; returns once the watcher has its subscription.
blink_watchers=()
blink_watch_feeds=()
blink_watch_presents() {
    local feed=$e2e_tmp/$3.in fd
    mkfifo "$feed" || e2e_die "no fifo for the $3 watcher"
    "$1" "$2" "$e2e_tmp/$3" <"$feed" >"$e2e_tmp/$3.out" 2>&1 &
    blink_watchers+=($!)
    exec {fd}>"$feed"
    blink_watch_feeds+=("$fd")
    e2e_wait_until "$E2E_TIMEOUT" grep -q ready "$e2e_tmp/$3.out" ||
        e2e_die "the $3 watcher did not start: $(cat "$e2e_tmp/$3.out")"
}

# blink_watch_stop: ends every watcher and waits for its records.
blink_watch_stop() {
    local fd pid
    for fd in "${blink_watch_feeds[@]}"; do
        exec {fd}>&-
    done
    for pid in "${blink_watchers[@]}"; do
        wait "$pid" || e2e_die "a Present watcher failed"
    done
    blink_watchers=()
    blink_watch_feeds=()
}
