#!/bin/bash
# Pictures every screen a player meets, in landscape and portrait, and puts them on one labelled
# sheet: each machine of data/machines at rest, mid-spin, with a line win, each win celebration,
# in auto, with a held reel, at a level-up and under its pay table; the lobby with its daily
# reward, wheel, shop and deal windows. Every shot is its own headless run on a fresh data folder with a fixed seed and
# clock, so the sheet is the same on every run.
#
# usage: tools/contact-sheet.sh [OUT_DIR]   (default build/contact-sheet)
#   OUT_DIR/contact-sheet.png   the sheet
#   OUT_DIR/sheet/*.png         each shot at full size, named GROUP-STATE-ORIENTATION.png
# SLOTS (default build/slots) is the game to run, JOBS how many shots run at once.
set -u

here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build/contact-sheet}
slots=${SLOTS:-$here/build/slots}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
seed=1
clock="06/01/2026 12:00:00"

command -v montage >/dev/null 2>&1 || { echo "contact-sheet: ImageMagick's montage is missing (apt-get install imagemagick)" >&2; exit 1; }
[ -x "$slots" ] || { echo "contact-sheet: no game at $slots (make build)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out/sheet"
mkdir -p "$out/sheet"

orientations="landscape:1280x720 portrait:720x1280"

# One shot: the script's lines on stdin, run in GROUP's scene (empty: the lobby, where the game starts).
# Writes $work/jobs/NAME.{txt,scene,window}; the runs happen later, all at once.
mkdir -p "$work/jobs"
shot() {
    local name=$1 scene=$2 window=$3
    { cat; echo "screenshot $out/sheet/$name.png"; } >"$work/jobs/$name.txt"
    echo "$scene" >"$work/jobs/$name.scene"
    echo "$window" >"$work/jobs/$name.window"
    echo "$name" >>"$work/order"
}

# The machines, in file-name order as the lobby has them: scene name and title from each file.
machines=()
declare -A holds
for file in "$here"/data/machines/*.json; do
    scene=$(sed -n 's/^[[:space:]]*"sceneName"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | head -1)
    [ -n "$scene" ] || continue
    machines+=("$scene")
    grep -q '"hold"[[:space:]]*:' "$file" && holds[$scene]=1
done

# Lines that press LinesMinus until one line is left: a machine whose top pay is under a
# celebration at every line shows it on one.
one_line=$(for _ in $(seq 40); do echo "tap LinesMinus"; done)

for o in $orientations; do
    orient=${o%%:*}
    window=${o#*:}
    for m in "${machines[@]}"; do
        shot "$m-rest-$orient" "$m" "$window" <<<"wait 2"
        shot "$m-spin-$orient" "$m" "$window" <<<$'wait 2\ntap SpinButton\nwait 0.6'
        shot "$m-line-$orient" "$m" "$window" <<<$'wait 2\nforce-win line\ntap SpinButton\nwait 6.5'
        for tier in big huge mega; do
            shot "$m-$tier-$orient" "$m" "$window" <<<$'wait 2\nforce-win '"$tier"$'\ntap SpinButton\nwait 7'
            printf 'wait 2\n%s\nforce-win %s\ntap SpinButton\nwait 7\n' "$one_line" "$tier" >"$work/jobs/$m-$tier-$orient.retry"
        done
        # A long press starts auto; losing spins keep it running without a celebration in the way.
        shot "$m-auto-$orient" "$m" "$window" <<<$'wait 2\nforce-win lose\nhold SpinButton 2.2\nwait 2'
        if [ -n "${holds[$m]:-}" ]; then
            shot "$m-held-$orient" "$m" "$window" <<<$'wait 2\ntap Hold1\nwait 0.3\ntap SpinButton\nwait 0.6'
        else
            echo "$m-held-$orient" >>"$work/order"
            echo "no held reels on this machine" >"$work/jobs/$m-held-$orient.absent"
        fi
        shot "$m-levelup-$orient" "$m" "$window" <<<$'wait 2\nlevel-progress 99.95\nforce-win lose\ntap SpinButton\nwait 9'
        shot "$m-paytable-$orient" "$m" "$window" <<<$'wait 2\ntap PAYTABLE\nwait 1'
    done
    # The first start of the day opens the daily reward by itself.
    shot "Lobby-daily-$orient" "" "$window" <<<"wait 2.5"
    collected=$'wait 2.5\ntap DailyRewardCollect\nwait 2'
    shot "Lobby-lobby-$orient" "" "$window" <<<"$collected"
    shot "Lobby-wheel-$orient" "" "$window" <<<"$collected"$'\ntap WheelButton\nwait 1.5'
    shot "Lobby-shop-$orient" "" "$window" <<<"$collected"$'\ntap ShopButton\nwait 1'
    shot "Lobby-deal-$orient" "" "$window" <<<"$collected"$'\ntap DealButton\nwait 1'
done

# Runs one job; a failed one leaves NAME.failed with the game's reason for its tile.
run_one() {
    local job=$1 name scene window data status
    name=$(basename "$job" .txt)
    scene=$(cat "$work/jobs/$name.scene")
    window=$(cat "$work/jobs/$name.window")
    data=$(mktemp -d "$work/data.XXXXXX")
    play() {
        "$slots" --headless --seed "$seed" --clock "$clock" --window "$window" --data-dir "$data" \
            ${scene:+--scene "$scene"} --script "$1" >"$work/jobs/$name.log" 2>&1
    }
    play "$job"
    status=$?
    if [ $status -ne 0 ] && [ -f "$work/jobs/$name.retry" ] && grep -q "force-win: no stops" "$work/jobs/$name.log"; then
        rm -rf "$data"
        data=$(mktemp -d "$work/data.XXXXXX")
        { cat "$work/jobs/$name.retry"; echo "screenshot $out/sheet/$name.png"; } >"$work/jobs/$name.retry.txt"
        play "$work/jobs/$name.retry.txt"
        status=$?
        [ $status -eq 0 ] && echo "1 line" >"$work/jobs/$name.note"
    fi
    if [ $status -ne 0 ]; then
        grep -o 'slots: .*' "$work/jobs/$name.log" | tail -1 | sed 's/^slots: --script [^:]*:[0-9]*: //' >"$work/jobs/$name.failed"
        [ -s "$work/jobs/$name.failed" ] || echo "the run failed ($status)" >"$work/jobs/$name.failed"
    fi
    rm -rf "$data"
}
export -f run_one
export work slots seed clock out

started=$(date +%s)
find "$work/jobs" -name '*.txt' ! -name '*.retry.txt' | sort |
    xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}

# The sheet: a row per group and orientation, each tile labelled with its state.
tile() { # NAME ORIENT -> the tile picture on stdout's path
    local name=$1 orient=$2 size
    [ "$orient" = landscape ] && size=1280x720 || size=720x1280
    if [ -f "$out/sheet/$name.png" ] && [ ! -f "$work/jobs/$name.failed" ]; then
        echo "$out/sheet/$name.png"
    else
        local reason="not shown"
        [ -f "$work/jobs/$name.absent" ] && reason=$(cat "$work/jobs/$name.absent")
        [ -f "$work/jobs/$name.failed" ] && reason=$(cat "$work/jobs/$name.failed")
        convert -size "$size" xc:'#30303a' \( -background none -fill '#e0e0e0' -font DejaVu-Sans -pointsize 44 \
            -size "$(( ${size%x*} - 80 ))x" -gravity center caption:"$reason" \) -gravity center -composite \
            "$work/$name.missing.png"
        echo "$work/$name.missing.png"
    fi
}

rows=()
failed=0
for o in $orientations; do
    orient=${o%%:*}
    [ "$orient" = landscape ] && geometry=384x216+6+6 || geometry=216x384+6+6
    for group in "${machines[@]}" Lobby; do
        args=()
        for name in $(grep -x "$group-[a-z]*-$orient" "$work/order"); do
            state=${name#"$group"-}
            state=${state%-"$orient"}
            label=$state
            [ -f "$work/jobs/$name.note" ] && label="$state ($(cat "$work/jobs/$name.note"))"
            [ -f "$work/jobs/$name.failed" ] && { label="$state: failed"; failed=$((failed + 1)); }
            args+=(-label "$label" "$(tile "$name" "$orient")")
        done
        [ ${#args[@]} -gt 0 ] || continue
        row="$work/row-$group-$orient.png"
        montage "${args[@]}" -tile x1 -geometry "$geometry" -background '#1b1b22' -fill white \
            -font DejaVu-Sans -pointsize 16 -title "$group — $orient" "$row"
        rows+=("$row")
    done
done
convert "${rows[@]}" -background '#1b1b22' -gravity west -append +repage -depth 8 "$out/contact-sheet.png"

shots=$(find "$out/sheet" -name '*.png' | wc -l)
echo "contact-sheet: $out/contact-sheet.png, $shots shots in $out/sheet/ ($(( $(date +%s) - started )) s)"
if [ $failed -gt 0 ]; then
    for f in "$work"/jobs/*.failed; do echo "  $(basename "$f" .failed): $(cat "$f")"; done
    echo "contact-sheet: $failed shots failed" >&2
    exit 1
fi
