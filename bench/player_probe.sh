#!/usr/bin/env bash
# The campaign as a player meets it, from outside the game: every battle is two runs of
# the game binary on one data folder per seed. First the squad editor, where a tour taps
# through buying the cheapest affordable upgrade until none is left (the cards, the
# upgrade button, the close button); then one `--autoplay` battle. Nothing is shared
# between the runs but the saved progress, as between a player's sessions.
#
#   bench/player_probe.sh [SEEDS] [BATTLES] [JOBS]     # defaults 8 60 4
#
# Prints per level: battles won and lost, win %, mean tries to the first win, the
# longest run of losses of any seed and the 90th percentile of the seeds' longest runs
# (nearest rank), and the mean battle number at which the level is first met.
set -euo pipefail
seeds=${1:-8}
battles=${2:-60}
jobs=${3:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${KROVELA:-$root/build/release/krovela}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'buy\n' >"$work/buy.tour"

play_seed() {
    local seed=$1 dir="$work/seed-$1"
    mkdir -p "$dir/data"
    for ((b = 1; b <= battles; b++)); do
        bought=$("$game" --headless --script "$work/buy.tour" --scene SquadEditor --data-dir "$dir/data" |
            sed -n 's/^  bought //p')
        # The seed krovela balance gives the same battle (Balance::BattleSeed).
        line=$("$game" --headless --autoplay 1 --seed $((seed * 100000 + b)) --data-dir "$dir/data" | tail -1)
        # battle 1: level L, stages cleared a/b, victory, turns T, money paid M, game seconds S
        echo "$seed $b ${bought:-0} $(echo "$line" | sed -E 's/^battle 1: level ([0-9]+), stages cleared [0-9]+\/[0-9]+, ([a-z]+), turns ([0-9]+), money paid (-?[0-9]+), game seconds ([0-9.]+)$/\1 \2 \3 \4 \5/')"
    done >"$dir/battles.txt"
}
export -f play_seed
export game work battles
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'play_seed {}'
cat "$work"/seed-*/battles.txt >"$work/all.txt"
[ -n "${KEEP:-}" ] && cp "$work/all.txt" "$KEEP"

python3 - "$work/all.txt" "$seeds" "$battles" <<'EOF'
import sys, collections, math
rows = [l.split() for l in open(sys.argv[1]) if l.strip()]
seeds, battles = int(sys.argv[2]), int(sys.argv[3])
won = collections.Counter(); lost = collections.Counter()
tries = collections.defaultdict(list); streak = collections.Counter(); first = collections.defaultdict(list)
runs = collections.defaultdict(dict)  # level -> seed -> that seed's longest run of losses
seconds = collections.defaultdict(list)
by_seed = collections.defaultdict(list)
for seed, b, bought, level, result, turns, paid, secs in rows:
    by_seed[seed].append((int(b), int(level) - 1, result == "victory", float(secs)))
for seed, games in by_seed.items():
    games.sort()
    run = 0; count = 0; last = None
    for b, level, victory, secs in games:
        if level != last:
            first[level].append(b); run = 0; count = 0; last = level
        count += 1
        seconds[level].append(secs)
        if victory:
            won[level] += 1; tries[level].append(count)
        else:
            lost[level] += 1; run += 1; streak[level] = max(streak[level], run)
        runs[level][seed] = max(runs[level].get(seed, 0), run)
print(f"player probe: {seeds} seeds x {battles} battles (level = saved index)")
print("level  won  lost  win%  tries  loss_streak  streak_p90  first_battle  battle_s")
for level in sorted(set(won) | set(lost)):
    n = won[level] + lost[level]
    t = sum(tries[level]) / len(tries[level]) if tries[level] else float("nan")
    f = sum(first[level]) / len(first[level])
    longest = sorted(runs[level].values())
    p90 = longest[max(1, math.ceil(0.9 * len(longest))) - 1]
    print(f"{level:5d}{won[level]:5d}{lost[level]:6d}{100 * won[level] / n:6.0f}{t:7.1f}{streak[level]:13d}"
          f"{p90:12d}{f:14.1f}{sum(seconds[level]) / n:10.1f}")
EOF
