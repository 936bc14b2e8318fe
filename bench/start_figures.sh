#!/usr/bin/env bash
# The windowed start of two builds side by side, run alternately in one virtual
# display with Mesa's software renderer (glxgears beside them as the bare GL
# program), medians of the runs:
#
#   start -> window   launch until the window is mapped (xdotool polls)
#   the game's own start-up line (KROVELA_STARTUP_STATS=1, battle 540x960, 3 frames)
#
#   bench/start_figures.sh OLD_BUILD_DIR NEW_BUILD_DIR [RUNS]     (default 12 runs)
set -euo pipefail

[[ $# -ge 2 ]] || { sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
old="$(cd "$1" && pwd)/krovela"
new="$(cd "$2" && pwd)/krovela"
runs=${3:-12}
export PATH="$PATH:/usr/games"
for tool in xvfb-run xdotool glxgears; do
    command -v "$tool" >/dev/null || { echo "start_figures: $tool is missing (xvfb, xdotool, mesa-utils)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load before: $(uptime | sed 's/.*load average/load average/')"

cat >"$work/inside.sh" <<'EOF'
#!/usr/bin/env bash
# Runs inside the display: "NAME start->window-ms" lines, then the start-up lines.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
work=$1 old=$2 new=$3 runs=$4
export LIBGL_ALWAYS_SOFTWARE=1
for _ in $(seq "$runs"); do
    for who in glxgears old new; do
        case $who in
            glxgears) cmd=(glxgears) name=glxgears ;;
            old) cmd=("$old" --data-dir "$work/old" --scene Battle --size 540x960) name=Krovela ;;
            new) cmd=("$new" --data-dir "$work/new" --scene Battle --size 540x960) name=Krovela ;;
        esac
        start=$(now_ms)
        "${cmd[@]}" >/dev/null 2>&1 &
        pid=$! mapped=NA
        while [[ $mapped == NA ]] && (($(now_ms) - start < 5000)); do
            xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 && mapped=$(($(now_ms) - start))
        done
        sleep 0.3
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        echo "window $who $mapped"
    done
    for who in old new; do
        bin=$old
        [[ $who == new ]] && bin=$new
        KROVELA_STARTUP_STATS=1 "$bin" --data-dir "$work/$who" --scene Battle --size 540x960 --frames 3 2>&1 |
            grep -o 'first frame presented.*' | sed "s/^/line $who /"
    done
done
EOF
# -noreset: a desktop's display never starts over when its last client leaves.
xvfb-run -a -s '-noreset -screen 0 1080x1920x24' bash "$work/inside.sh" "$work" "$old" "$new" "$runs" >"$work/out"

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "NA" }'; }
echo "start -> window, medians of $runs:"
for who in glxgears old new; do
    echo "  $who: $(awk -v w="$who" '$1 == "window" && $2 == w && $3 != "NA" { print $3 }' "$work/out" | median) ms"
done
echo "the game's first presented frame after process start, medians of $runs:"
for who in old new; do
    echo "  $who: $(awk -v w="$who" '$1 == "line" && $2 == w { print $6 }' "$work/out" | median) ms"
done
echo "one start-up line of each:"
for who in old new; do grep -m1 "^line $who " "$work/out" | sed 's/^line /  /'; done
echo "load after: $(uptime | sed 's/.*load average/load average/')"
