# Shared by the frame and start-up benchmarks: the release game, a throwaway data
# directory per run, and the last --stats line of a run as JSON.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${BENCH_EXE:-build/release/bendrunner}
[ -x "$exe" ] || { echo "build the release first: scripts/play --help" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Two rasteriser threads, as on a mid-range phone; pinned so runs compare.
export LP_NUM_THREADS=2
cpus=${BENCH_CPUS:-1-3}

# stats ARGS...: runs the game headless with a fresh save and prints its last stats line.
stats() {
    local dir
    dir=$(mktemp -d -p "$work")
    taskset -c "$cpus" "$exe" --headless --stats --data-dir "$dir" "$@" 2>/dev/null | grep '^{' | tail -1
}

# field JSON NAME: one field of a stats line.
field() { python3 -c 'import json, sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }
