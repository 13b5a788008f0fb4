#!/usr/bin/env bash
# Reruns the speed and memory figures of bench/README.md: every benchmark beside its baseline
# in one run of one binary, pinned to one core, then the ratios; a windowed run under xvfb for
# the peak memory. Usage: bench/run.sh [build-dir] [core]   (default build/release, core 14)
set -euo pipefail
build=${1:-build/release}
core=${2:-14}
bench="$build/ragduel_bench"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

taskset -c "$core" "$bench" \
  --benchmark_filter='FightDemoStep|DuelStepRawBox2D/2|HeadlessDemo|FightSceneReload|HeadlessFrame|ScreenshotPng' \
  --benchmark_format=json --benchmark_out="$out/b.json" --benchmark_out_format=json >/dev/null 2>&1

python3 - "$out/b.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
def cpu(prefix, unit="us"):
    # the median of the repetitions when there are some, else the single run
    rs = [r for r in runs if r["name"].startswith(prefix)]
    med = [r for r in rs if r.get("aggregate_name") == "median"]
    r = (med or rs)[0]
    scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[r["time_unit"]]
    return r["cpu_time"] * scale / {"us": 1, "ms": 1e3}[unit]
raw = cpu("BM_DuelStepRawBox2D/2")
rows = [
    ("duel fixed step, seed 3 (us)", cpu("BM_FightDemoStep/3"), raw),
    ("duel fixed step, seed 2 (us)", cpu("BM_FightDemoStep/2"), raw),
    ("headless --demo 10,000 frames (ms)", cpu("BM_HeadlessDemo10000Frames", "ms"), raw * 8333 / 1e3),
    ("fight-scene reload, fresh (ms)", cpu("BM_FightSceneReload/0", "ms"), 1.0),
    ("fight-scene reload, warm (ms)", cpu("BM_FightSceneReload/1", "ms"), 1.0),
    ("screenshot 1280x720 (ms)", cpu("BM_ScreenshotPng1280x720", "ms"), 5.0),
    ("headless frame with a screenshot (us)", cpu("BM_HeadlessFrame/1"), cpu("BM_HeadlessFrame/0")),
]
print(f"{'measure':40} {'ours':>10} {'baseline':>10} {'ratio':>7}")
for name, ours, base in rows:
    print(f"{name:40} {ours:10.3f} {base:10.3f} {ours / base:7.2f}")
print("(CPU time, medians; baselines: raw Box2D duel, the 1 ms and 5 ms targets, a frame without a screenshot)")
PY

if command -v xvfb-run >/dev/null; then
  printf '200 tap-object "Single"\n260 tap-object "Go"\n' >"$out/fight.txt"
  xvfb-run -a /usr/bin/time -v "$build/ragduel" --frames 1500 --script "$out/fight.txt" \
    --settings "$out/settings" --dump "$out/dump.json" >"$out/w.log" 2>&1 || true
  peak=$(awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}' "$out/w.log")
  scenes=$(python3 -c "import json,sys; print(' '.join(s['scene'] for s in json.load(open(sys.argv[1]))['sceneLoads']))" "$out/dump.json")
  echo "windowed peak (menu, then a fight; 1500 frames): ${peak} kB; scenes: ${scenes}"
fi
