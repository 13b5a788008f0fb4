#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang-14, in build/fuzz, the whole tree under ASan and
# UBSan) and runs each one on its seeds and its kept corpus.
#   scripts/fuzz.sh          the short run: 6 s a target, about a minute in all (CI)
#   scripts/fuzz.sh 600      the long run: 600 s a target
#   FUZZ_JOBS=4 scripts/fuzz.sh 600   four targets at a time (at most 6)
# A finding is written to build/fuzz/findings/ and fails the run; it becomes a test fixture.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-6}
jobs=${FUZZ_JOBS:-1}
((jobs >= 1 && jobs <= 6)) || { echo "fuzz.sh: FUZZ_JOBS must be 1..6" >&2; exit 2; }
scripts/setup-deps.sh --fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRAGDUEL_FUZZ=ON -DRAGDUEL_BENCH=OFF >/dev/null
cmake --build build/fuzz -j6 --target fuzzers >/dev/null

# target: seed folders (data files of that kind in assets/, hand-made seeds in fuzz/seeds/).
declare -A seeds=(
  [fuzz_scene_json]="assets/scenes"
  [fuzz_template_json]="assets/templates"
  [fuzz_sprite_json]="assets/sprites"
  [fuzz_sound_json]="assets/sounds"
  [fuzz_animation_json]="assets/anims"
  [fuzz_project_json]="assets/project.json"
  [fuzz_script]="fuzz/seeds/script"
  [fuzz_host_file]="fuzz/seeds/host_file"
  [fuzz_host_messages]="fuzz/seeds/host_messages"
  [fuzz_settings_rows]="fuzz/seeds/settings_rows"
)
mkdir -p build/fuzz/findings build/fuzz/logs
run_one() {
  local target=$1 seconds=$2 src=$3
  local corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  if [ -f "$src" ]; then cp "$src" "$corpus/"; src=""; fi
  # A seed list of one file is copied in; folders are read as they are.
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1 \
    "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -max_len=262144 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target-" \
    "$corpus" $src >"build/fuzz/logs/$target.log" 2>&1
  local rc=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$target.log" |
         grep -o '[0-9]*$' || echo "?")
  if [ $rc -eq 0 ]; then
    echo "$target: ${seconds}s, $runs inputs, no finding"
  else
    echo "$target: FINDING (exit $rc), see build/fuzz/logs/$target.log and build/fuzz/findings/"
  fi
  return $rc
}
export -f run_one
status=0
printf '%s\n' "${!seeds[@]}" | sort | while read -r t; do echo "$t ${seeds[$t]}"; done |
  xargs -P "$jobs" -L 1 bash -c 'run_one "$0" '"$seconds"' "$1"' || status=1
exit $status
