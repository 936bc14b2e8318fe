#!/usr/bin/env bash
# The windowed game next to its peers, all under one virtual display and Mesa's
# software renderer, interleaved round by round, medians of the rounds:
#
#   start -> window   launch until the program's window is mapped (xdotool polls;
#                     the game also reports its first presented frame itself)
#   peak RSS in 3 s   VmHWM three seconds after launch
#   CPU in 3 s        user + system time of all the program's threads, three
#                     seconds after launch (start-up included)
#   frame             glxgears and the engine scene: wall time per frame (the engine's
#                     first two seconds, its loading, left out); the game: its own
#                     update + draw median plus its median time presenting (the
#                     first frames, in which the driver compiles its shaders, left
#                     out the same way; the mean is printed beside it)
#
# The peers (glxgears from mesa-utils, an empty scene of the godot3 engine with one
# cube and no light, swell-foop left idle) are only measured, never used by the
# game; this script installs them with xdotool, which finds their windows.
#
#   bench/peer_figures.sh [BUILD_DIR] [ROUNDS]     (defaults: build/release, 5)
set -euo pipefail

build=${1:-build/release}
rounds=${2:-5}
game="$(cd "$(dirname "$build/krovela")" && pwd)/krovela"
[[ -x "$game" ]] || { echo "no game at $build/krovela; build it first (cmake --build --preset release)" >&2; exit 2; }

# Debian puts games in /usr/games.
export PATH="$PATH:/usr/games"
need=()
command -v glxgears >/dev/null || need+=(mesa-utils)
command -v godot3 >/dev/null || need+=(godot3)
command -v swell-foop >/dev/null || need+=(swell-foop)
command -v xdotool >/dev/null || need+=(xdotool)
command -v Xvfb >/dev/null || need+=(xvfb)
if ((${#need[@]})); then
    echo "installing the peers: ${need[*]}" >&2
    [[ $(id -u) == 0 ]] || { echo "run as root, or: apt-get install ${need[*]}" >&2; exit 2; }
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq "${need[@]}" >/dev/null 2>&1 ||
        { apt-get update -qq && apt-get install -y -qq "${need[@]}" >/dev/null; }
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# One display for every run, so that all share its state and its costs. A desktop's
# display never starts over; Xvfb does each time its last client leaves (xdotool's
# polls are clients), and a program launched then waits ~20 ms for it: -noreset.
# KROVELA_PEER_RESET=1 measures with the resets, as before.
mkfifo "$work/display"
reset=(-noreset)
[[ ${KROVELA_PEER_RESET:-0} == 1 ]] && reset=()
Xvfb -displayfd 3 "${reset[@]}" -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 number <"$work/display" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 2; }
export DISPLAY=":$number" LIBGL_ALWAYS_SOFTWARE=1

# The engine's empty scene: one cube, a camera, no light, at the phone's size.
mkdir -p "$work/cube" "$work/home"
cat >"$work/cube/project.godot" <<'EOF'
config_version=4
[application]
config/name="Cube"
run/main_scene="res://main.tscn"
[display]
window/size/width=1080
window/size/height=1920
EOF
cat >"$work/cube/main.tscn" <<'EOF'
[gd_scene load_steps=2 format=2]

[sub_resource type="CubeMesh" id=1]

[node name="Main" type="Spatial"]

[node name="Cube" type="MeshInstance" parent="."]
mesh = SubResource( 1 )

[node name="Camera" type="Camera" parent="."]
transform = Transform( 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 4 )
EOF

now_ms() { echo $(($(date +%s%N) / 1000000)); }
ticks=$(getconf CLK_TCK)

# run NAME WINDOW_NAME SECONDS COMMAND...: launches the command, waits for its
# window, and after SECONDS from launch appends "start_ms rss_kb cpu_s" to
# $work/NAME and the command's output to $work/NAME.out.
run() {
    local name=$1 window=$2 seconds=$3
    shift 3
    local start
    start=$(now_ms)
    HOME="$work/home" XDG_DATA_HOME="$work/home" "$@" >>"$work/$name.out" 2>&1 &
    local pid=$! mapped=""
    while [[ -z "$mapped" ]] && (($(now_ms) - start < seconds * 1000)); do
        xdotool search --onlyvisible --name "$window" >/dev/null 2>&1 && mapped=$(($(now_ms) - start))
    done
    sleep "$(awk -v s="$seconds" -v e="$(($(now_ms) - start))" 'BEGIN { w = s - e / 1000; print (w > 0 ? w : 0) }')"
    local rss cpu
    rss=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
    cpu=$(awk -v t="$ticks" '{ print ($14 + $15) / t }' "/proc/$pid/stat" 2>/dev/null || echo 0)
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "--- end of run" >>"$work/$name.out"
    echo "${mapped:-NA} ${rss:-0} ${cpu:-0}" >>"$work/$name"
}

data="$work/data"
# A five-stage battle (level index 13) played by taps on the squad's front row,
# 600 frames at 540x960: its frame intervals tell whether 60 a second hold.
five="$work/five"
taps=""
for frame in $(seq 40 60 580); do taps+="$((190 + (frame / 60 % 3) * 80)),577@$frame;"; done
five_run() {
    rm -rf "$five" && mkdir -p "$five" && echo '{"Level": 13}' >"$five/preferences.json"
    KROVELA_FRAME_STATS=1 "$game" --data-dir "$five" --scene Battle --size 540x960 --frames 600 --taps "$taps" \
        2>&1 | grep -o 'frame intervals ms: median [0-9.]*, max [0-9.]*, [0-9]* over 20' >>"$work/five.out" || true
}

echo "$rounds rounds, load before: $(uptime | sed 's/.*load average/load average/')" >&2
for round in $(seq "$rounds"); do
    echo "round $round" >&2
    run glxgears glxgears 3 glxgears
    run engine Cube 3 godot3 --path "$work/cube"
    run puzzle "Swell Foop" 3 swell-foop
    run battle540 Krovela 3 env KROVELA_FRAME_STATS=1 KROVELA_STARTUP_STATS=1 \
        "$game" --data-dir "$data" --scene Battle --size 540x960
    run battle1080 Krovela 3 env KROVELA_FRAME_STATS=1 "$game" --data-dir "$data" --scene Battle --size 1080x1920
    run map Krovela 3 env KROVELA_FRAME_STATS=1 "$game" --data-dir "$data" --scene Map --size 540x960
    run editor Krovela 3 env KROVELA_FRAME_STATS=1 "$game" --data-dir "$data" --scene SquadEditor --size 540x960
    # Frame times of the peers need longer runs: glxgears reports every 5 s, the
    # engine once a second.
    run gearsframe glxgears 6 glxgears
    run engineframe Cube 6 godot3 --path "$work/cube" --print-fps
    five_run
done
echo "load after: $(uptime | sed 's/.*load average/load average/')" >&2

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "NA"; else print v[int((NR + 1) / 2)] }'; }
column_of() { awk -v c="$2" '$c != "NA" { print $c }' "$work/$1" | median; }
# The game's frame: update + draw median and presenting mean, per run, summed.
game_frame() {
    grep -o 'median [0-9.]*, p95.*presenting: mean [0-9.]* ms, median [0-9.]*' "$work/$1.out" |
        sed -E 's/median ([0-9.]+), p95.*presenting: mean ([0-9.]+) ms, median ([0-9.]+)/\1 \3 \2/' |
        awk '{ print $1 + $2, $1, $2, $3 }' >"$work/$1.frame"
    local total cpu present mean
    total=$(awk '{ print $1 }' "$work/$1.frame" | median)
    cpu=$(awk '{ print $2 }' "$work/$1.frame" | median)
    present=$(awk '{ print $3 }' "$work/$1.frame" | median)
    mean=$(awk '{ print $4 }' "$work/$1.frame" | median)
    local scale presented
    scale=$(grep -o 'world scale [0-9.]*' "$work/$1.out" | awk '{ print $3 }' | median)
    presented=$(grep -o '[0-9]* frames presented' "$work/$1.out" | awk '{ print $1 }' | median)
    echo "$total ms ($cpu CPU + $present presenting, mean $mean; $presented frames presented; world scale $scale)"
}
gears_frame() {
    grep -o '[0-9]* frames in [0-9.]* seconds' "$work/gearsframe.out" |
        awk '{ printf "%.3f\n", $4 * 1000 / $1 }' | median
}
engine_frame() {
    # The first two reports include loading.
    awk '/^--- end/ { n = 0 } /FPS:/ { if (++n > 2 && $NF > 0) printf "%.2f\n", 1000 / $NF }' "$work/engineframe.out" | median
}
first_frame() {
    grep -o 'first frame presented [0-9]*' "$work/battle540.out" | awk '{ print $4 }' | median
}

row() {
    printf '| %s | %s ms | %.1f MiB | %.2f s | %s |\n' "$1" "$(column_of "$2" 1)" \
        "$(awk -v k="$(column_of "$2" 2)" 'BEGIN { print k / 1024 }')" "$(column_of "$2" 3)" "$3"
}
echo
echo "| | start -> window | peak RSS in 3 s | CPU used in 3 s | frame |"
echo "|---|---|---|---|---|"
row glxgears glxgears "$(gears_frame) ms"
row "empty engine scene, 1080x1920" engine "$(engine_frame) ms"
row "swell-foop (idle)" puzzle "-"
row "krovela battle, 540x960" battle540 "$(game_frame battle540)"
row "krovela battle, 1080x1920" battle1080 "$(game_frame battle1080)"
row "krovela map, 540x960" map "$(game_frame map)"
row "krovela squad editor (idle), 540x960" editor "$(game_frame editor)"
echo
echo "krovela's own start to first presented frame (battle, 540x960): $(first_frame) ms"
echo "five-stage battle, 600 frames at 540x960 (frame intervals, each round):"
sed 's/^/  /' "$work/five.out"
