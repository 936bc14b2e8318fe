#!/usr/bin/env bash
# The windowed game's three figures under a virtual display and Mesa's software
# renderer: a battle frame's update + draw submission, the cold start to the first
# presented frame, and the peak resident memory next to a bare GL program's.
#
#   bench/window_figures.sh [BUILD_DIR] [RUNS]     (defaults: build/release, 3)
set -euo pipefail

build=${1:-build/release}
runs=${2:-3}
game="$build/krovela"
[[ -x "$game" ]] || { echo "no game at $game; build it first (cmake --build --preset release)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/install-deps installs it)" >&2; exit 2; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
display() { xvfb-run -a -s '-screen 0 1080x1920x24' env LIBGL_ALWAYS_SOFTWARE=1 "$@"; }
# /usr/bin/time reports kilobytes; the figures below are in MB of 1000 kB, as the notes give them.
peak_kb() { grep 'Maximum resident' | awk '{print $NF}'; }

echo "battle frame, 300 frames (update+draw median / draw submission median / presenting mean):"
for _ in $(seq "$runs"); do
    display env KROVELA_FRAME_STATS=1 "$game" --scene Battle --frames 300 --data-dir "$data" 2>&1 |
        grep '^krovela: 300 frames' |
        sed -E 's/.*median ([0-9.]+), p95.*presenting: mean ([0-9.]+) ms.*submission ms: median ([0-9.]+).*/  \1 ms \/ \3 ms \/ \2 ms/'
done

echo "cold start to the first presented frame:"
for _ in $(seq "$runs"); do
    display env KROVELA_STARTUP_STATS=1 "$game" --scene Battle --frames 3 --data-dir "$data" 2>&1 |
        grep -o 'first frame presented [0-9]* ms' | sed 's/^/  /'
done

echo "peak resident memory (game, 300 battle frames / glxgears, 5 s):"
if ! command -v glxgears >/dev/null; then
    echo "  glxgears is missing (package mesa-utils); game only"
fi
for _ in $(seq "$runs"); do
    game_kb=$( (display /usr/bin/time -v "$game" --scene Battle --frames 300 --data-dir "$data" 2>&1 || true) | peak_kb)
    if command -v glxgears >/dev/null; then
        # glxgears runs until timeout stops it, so its exit status says nothing.
        gears_kb=$( (display /usr/bin/time -v timeout 5 glxgears 2>&1 || true) | peak_kb)
        awk -v g="$game_kb" -v b="$gears_kb" 'BEGIN { printf "  %.1f MB / %.1f MB: %.1f MB above\n", g / 1000, b / 1000, (g - b) / 1000 }'
    else
        awk -v g="$game_kb" 'BEGIN { printf "  %.1f MB\n", g / 1000 }'
    fi
done
