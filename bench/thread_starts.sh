#!/usr/bin/env bash
# Every thread a windowed run starts, grouped by who asked for it: the first
# caller of pthread_create outside the thread machinery (a function of ours, else
# the library it came from). Runs the game under gdb in a virtual display.
#
#   bench/thread_starts.sh BUILD_DIR [SCENE]          (default scene: Map)
set -euo pipefail

[[ $# -ge 1 ]] || { sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
bin="$(cd "$1" && pwd)/krovela"
scene=${2:-Map}
for tool in xvfb-run gdb; do
    command -v "$tool" >/dev/null || { echo "thread_starts: $tool is missing" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/commands" <<'EOF2'
set pagination off
set breakpoint pending on
set print thread-events off
break pthread_create
commands
silent
bt 12
continue
end
run
quit
EOF2
xvfb-run -a gdb -batch -x "$work/commands" --args "$bin" --scene "$scene" --frames 200 --data-dir "$work/data" \
    >"$work/out" 2>&1 || true
awk '/^#0 .*pthread_create/ { want = 1; next }
     want && /^#[0-9]/ {
         line = $0; sub(/^#[0-9]+ +(0x[0-9a-f]+ in )?/, "", line)
         if (line ~ /^(std::thread::_M_start_thread|std::thread::thread|__gthread|std::__invoke)/) next
         if (line ~ / from /) sub(/.* from /, "", line); else sub(/ \(.*/, "", line)
         print line; want = 0
     }' "$work/out" | sort | uniq -c | sort -rn
echo "threads started: $(grep -c '^#0 .*pthread_create' "$work/out")"
