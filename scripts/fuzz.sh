#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, -DFD_FUZZ=ON) in their own build folder, makes their seed corpora from
# the stand-in data, and runs each target for FUZZ_TIME seconds, FUZZ_JOBS targets at a time. A crash, a hang,
# a leak or a sanitizer report fails the run; the input that caused it is kept in <build>/findings/<target>/.
#   FUZZ_BUILD    build folder (build-fuzz)
#   FUZZ_TIME     seconds per target (60)
#   FUZZ_JOBS     targets run at once (1)
#   FUZZ_TARGETS  names without the fuzz_ prefix (all of them)
#   FUZZ_BUILD_JOBS  compile jobs (4)
#   FUZZ_TIMEOUT  seconds one input may take before it counts as a hang (25; on a loaded machine a niced
#                 fuzzer can stall for seconds inside the sanitizer's allocator)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${FUZZ_BUILD:-build-fuzz}
TIME=${FUZZ_TIME:-60}
JOBS=${FUZZ_JOBS:-1}

bash scripts/install-deps.sh --fuzz
if [ ! -f "$BUILD/build.ninja" ]; then
  CC=clang-16 CXX=clang++-16 cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFD_FUZZ=ON >/dev/null
fi
# The data builder runs instrumented too; its leaks at exit are not what the fuzzing looks for.
ASAN_OPTIONS=detect_leaks=0 nice cmake --build "$BUILD" -j "${FUZZ_BUILD_JOBS:-4}" --target fuzz

ALL=$(cd "$BUILD/fuzz" && ls fuzz_* | sed 's/^fuzz_//')
TARGETS=${FUZZ_TARGETS:-$ALL}
ASSETS="$BUILD/assets"

# Seed corpora, made afresh from the built stand-in data (and fuzz/seeds for what the data has none of).
seeds() {
  local name=$1 dir="$BUILD/corpus/seeds/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  case $name in
    game_xml) cp "$ASSETS/data/game.xml" "$dir/" && cp tests/fixtures/data_loader/basic/assets/data/game.xml "$dir/fixture.xml" ;;
    # Beside the whole files, small test fixtures: most mutations of them run fast (the whole resources.xml
    # runs at tens of inputs a second).
    resources_xml) cp "$ASSETS/data/resources.xml" "$dir/" && cp tests/fixtures/data_loader/basic/assets/data/resources.xml "$dir/fixture.xml" ;;
    scenes_xml) cp "$ASSETS/data/scenes.xml" "$dir/" ;;
    behaviors_xml) cp "$ASSETS/data/behaviors.xml" "$dir/" && cp tests/fixtures/data_loader/basic/assets/data/behaviors.xml "$dir/fixture.xml" ;;
    scene_xml) cp "$ASSETS"/data/scene-*.xml "$dir/" ;;
    scene_scn) cp "$ASSETS"/data/scene-*.scn "$dir/" ;;
    font) cp tests/fixtures/data_loader/basic/assets/graphics/default-font.fnt "$dir/fixture.fnt" &&
      cp "$ASSETS"/graphics/default-font.fnt "$dir/" && for f in $(ls "$ASSETS"/graphics/1x/*.fnt | head -3); do cp "$f" "$dir/"; done ;;
    manifest) cp "$BUILD/manifest" "$dir/whole" && head -40 "$BUILD/manifest" > "$dir/head" ;;
    png) for f in $(ls -S -r "$ASSETS"/graphics/1x/*.png | head -12); do cp "$f" "$dir/"; done ;;
    *) [ -d "fuzz/seeds/$name" ] && cp "fuzz/seeds/$name"/* "$dir/" ;;
  esac
}

# Element and attribute names of the XML seeds, as a dictionary for the XML targets.
dictionary() {
  local name=$1 out="$BUILD/corpus/$1.dict"
  case $name in *_xml|font) ;; *) return 1 ;; esac
  {
    printf '"<"\n"</"\n"/>"\n">"\n"=\\""\n"\\""\n"<?xml version=\\"1.0\\"?>"\n"-"\n","\n"#"\n"2147483647"\n"-2147483648"\n"1e308"\n"NaN"\n'
    cat "$BUILD/corpus/seeds/$name"/* | grep -o '<[A-Za-z_-]*\| [A-Za-z_-]*="' | sort -u | sed 's/"/\\"/g; s/.*/"&"/'
  } > "$out"
  echo "$out"
}

# Reports name functions and lines only when the sanitizers are told where the symbolizer is.
SYMBOLIZER=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
SYM=${SYMBOLIZER:+:external_symbolizer_path=$SYMBOLIZER}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1$SYM}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1$SYM}
run() {
  local name=$1 work="$BUILD/corpus/work/$1" findings="$BUILD/findings/$1" log="$BUILD/fuzz-$1.log"
  seeds "$name"
  mkdir -p "$work" "$findings"
  local dict=()
  if d=$(dictionary "$name"); then dict=(-dict="$d"); fi
  if nice -n 19 "$BUILD/fuzz/fuzz_$name" "${dict[@]}" -max_total_time="$TIME" -timeout="${FUZZ_TIMEOUT:-25}" -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$work" "$BUILD/corpus/seeds/$name" >"$log" 2>&1; then
    echo "fuzz_$name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs," \
         "$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*' "$log" | tail -1)"
  else
    echo "fuzz_$name FAILED (log: $log, input in $findings/):"
    grep -m1 -A12 'ERROR:\|runtime error\|==ERROR\|deadly signal\|Timeout\|out-of-memory' "$log" || tail -20 "$log"
    return 1
  fi
}

export -f run seeds dictionary
export BUILD TIME ASSETS FUZZ_TIMEOUT
status=0
printf '%s\n' $TARGETS | xargs -P "$JOBS" -I{} bash -c 'run {}' || status=1
exit $status
