#!/usr/bin/env bash
# The one entry point of marrowfen: sets up a Debian or Ubuntu machine (packages through apt-get,
# only when something is missing), configures and builds with CMake, then plays, tests or
# benchmarks. Run "./marrowfen.sh help" for the subcommands.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"

# What building and testing needs. Keep in step with cmake/dependencies.cmake.
BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev librecast-dev libpugixml-dev nlohmann-json3-dev libsqlite3-dev
  libcurl4-openssl-dev libfontconfig-dev libcairo2-dev libdbus-1-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libssl-dev dbus
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic
)
# A virtual display, so "play" can be run with xvfb-run where there is no screen, and a real
# pointer to click in it.
PLAY_PACKAGES=(xvfb xauth xdotool)
# The tests also play a round trip in a window on a virtual display, tapped with that pointer.
# They install the game into a staged prefix and validate its desktop entry and metadata.
TEST_PACKAGES=("${PLAY_PACKAGES[@]}" python3 desktop-file-utils appstream)
FORMAT_PACKAGES=(clang-format)
# libFuzzer comes with clang.
FUZZ_PACKAGES=(clang)

# Build folders of the CMake presets (CMakePresets.json).
DEV_DIR=build
CI_DIR=build-ci
ASAN_DIR=build-asan
TSAN_DIR=build-tsan
# Not presets: the fuzzing build (clang, libFuzzer instrumentation) and the soak build.
FUZZ_DIR=build-fuzz
SOAK_DIR=build-soak

say() { printf 'marrowfen: %s\n' "$*" >&2; }
die() {
  say "$*"
  exit 1
}
usage_error() {
  say "$*"
  say "run './marrowfen.sh help' for the subcommands and options"
  exit 2
}

usage() {
  cat <<'EOF'
usage: ./marrowfen.sh SUBCOMMAND [OPTIONS]

  play [GAME FLAGS...]   set up, build and start the game; the flags go to the game
                         (for example: play --headless --frames 300 --screenshot out.png)
  test [--sanitize] [--fuzz]
                         set up, build with warnings as errors and run every test with CTest;
                         --sanitize also runs the tests of the address/undefined sanitizer build,
                         --fuzz then runs every fuzz target briefly (see fuzz)
  fuzz [SECONDS] [TARGET...]
                         set up, build the libFuzzer programs with clang (build-fuzz) and run
                         each target (all of tests/fuzz by default) for SECONDS (30) over its
                         kept inputs; new finds go to build-fuzz/fuzz-out, crashes to
                         build-fuzz/fuzz-crashes
  soak [--sanitize] [BATTLES]
                         set up, build and play BATTLES battles (20) back to back in one run,
                         reporting memory at the start and the end (build-soak); --sanitize
                         plays them in the sanitizer build, where LeakSanitizer checks the exit
  sanitize               set up, build with the sanitizers and run every test
  tsan                   set up, build with the thread sanitizer and run the tests of the code
                         that works on threads of its own (HTTP, banner list, video)
  bench                  set up, build and run every benchmark program (bench_*) and write one
                         summary table of them all (build/bench-results/summary.md)
  check-data             set up, build and check the game content (marrowfen check-data)
  art-sheet              set up, build and lay every picture the game draws out on labelled
                         contact sheets (build/art-sheets/) to look over
  balance [--levels L,L,...] [--leaves P,P,...] [--battles N] [--seed S]
                         set up, build and play every stage with the starters at each team level
                         (and leaf power), N battles each (4), skills pressed when ready, on every
                         core; writes build/balance/ (the battles, summary.csv, win_rate.png,
                         battle_length.png)
  balance --progression [--journeys N] [--trials N] [--retries N] [--grinds N] [--stages A-B]
                        [--starters-only]
                         instead N new players (6) each play the stages in order until won,
                         growing by the results, coins spent on the team's levels, leaves set,
                         pots fed and hatched, the strongest three fielded (--starters-only: the
                         three starters alone, into build/balance/progression_starters/); writes
                         build/balance/progression/ (progression.csv, progression_win_rate.png,
                         progression_level.png)
  playthrough [--out DIR] [--reduced] [--seed N] [--lang L] [--max-battles N]
                         set up, build and play the whole game headless as a player would, from
                         an empty data folder through every area to the ending, growing the team
                         by replaying stages when one is lost; writes a picture of every scene,
                         summary.json and the game's log to DIR (build/playthrough); --reduced
                         stops after area 1's chip, as the test suite does
  package                set up, build and make the Debian package (build-ci/marrowfen_*.deb)
  build                  set up and build (build/)
  format                 format every C++ file in place with clang-format
  format-check           check the formatting without changing anything
  help                   this text

Set-up installs missing Debian packages with apt-get (through sudo when not root). Set
MARROWFEN_NO_INSTALL=1 to skip it on a machine prepared by other means.
EOF
}

# ---- set-up ---------------------------------------------------------------------------------

is_installed() {
  [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" == installed ]]
}

# Installs the packages given that are not installed yet; a ready machine never touches apt.
ensure_packages() {
  if [[ "${MARROWFEN_NO_INSTALL:-0}" == 1 ]]; then
    return 0
  fi
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    say "this script installs its packages with apt-get on Debian or Ubuntu, which this machine"
    say "does not have; install the equivalents of: $*"
    die "then run again with MARROWFEN_NO_INSTALL=1"
  fi
  local missing=() package
  for package in "$@"; do
    is_installed "$package" || missing+=("$package")
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  local sudo=()
  if [[ "$(id -u)" != 0 ]]; then
    command -v sudo >/dev/null 2>&1 ||
      die "missing packages (${missing[*]}) and no sudo to install them; run as root or install them"
    sudo=(sudo)
  fi
  local started=$SECONDS
  say "installing ${#missing[@]} missing packages: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
  for package in "${missing[@]}"; do
    is_installed "$package" || die "package $package is still not installed"
  done
  say "packages installed in $((SECONDS - started)) s"
}

# ---- configure and build --------------------------------------------------------------------

# Presets need CMake 3.21; older CMake gets the same settings on the command line.
cmake_has_presets() {
  local version
  version="$(cmake --version | sed -n '1s/^cmake version \([0-9]*\)\.\([0-9]*\).*/\1 \2/p')"
  read -r major minor <<<"$version"
  ((major > 3 || (major == 3 && minor >= 21)))
}

preset_dir() {
  case "$1" in
    dev) echo "$DEV_DIR" ;;
    ci) echo "$CI_DIR" ;;
    asan) echo "$ASAN_DIR" ;;
    tsan) echo "$TSAN_DIR" ;;
  esac
}

preset_flags() {
  case "$1" in
    dev) echo "-DCMAKE_BUILD_TYPE=RelWithDebInfo" ;;
    ci) echo "-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARROWFEN_WERROR=ON -DMARROWFEN_BENCH=OFF" ;;
    asan) echo "-DCMAKE_BUILD_TYPE=Debug -DMARROWFEN_SANITIZE=ON -DMARROWFEN_BENCH=OFF" ;;
    tsan)
      echo "-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-fsanitize=thread" \
        "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DMARROWFEN_BENCH=OFF"
      ;;
  esac
}

# configure PRESET: configures the preset's build folder (again only when it has no cache yet;
# CMake re-runs itself when a CMakeLists.txt changes).
configure() {
  local preset=$1 dir
  dir="$(preset_dir "$preset")"
  if [[ -f "$dir/CMakeCache.txt" ]]; then
    return 0
  fi
  if cmake_has_presets; then
    cmake --preset "$preset"
  else
    # shellcheck disable=SC2046
    cmake -S . -B "$dir" -G Ninja $(preset_flags "$preset")
  fi
}

# build PRESET [TARGET...]
build() {
  local preset=$1 dir
  shift
  configure "$preset"
  dir="$(preset_dir "$preset")"
  local targets=()
  local target
  for target in "$@"; do targets+=(--target "$target"); done
  cmake --build "$dir" "${targets[@]}"
}

run_tests() {
  local preset=$1 dir
  dir="$(preset_dir "$preset")"
  build "$preset"
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)")
}

game_binary() { echo "$DEV_DIR/app/marrowfen"; }

has_display() { [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; }

# ---- subcommands ----------------------------------------------------------------------------

cmd_play() {
  local needs_display=1 arg
  for arg in "$@"; do
    case "$arg" in
      --headless | --help | -h | --version | check-data) needs_display=0 ;;
    esac
  done
  if ((needs_display)) && ! has_display; then
    die "no display (neither DISPLAY nor WAYLAND_DISPLAY is set): run headless with" \
      "'./marrowfen.sh play --headless --frames N --screenshot out.png'," \
      "or under a virtual display with 'xvfb-run -a ./marrowfen.sh play'"
  fi
  ensure_packages "${BUILD_PACKAGES[@]}" "${PLAY_PACKAGES[@]}"
  build dev marrowfen
  exec "$(game_binary)" "$@"
}

cmd_test() {
  local sanitize=0 fuzz=0 arg
  for arg in "$@"; do
    case "$arg" in
      --sanitize) sanitize=1 ;;
      --fuzz) fuzz=1 ;;
      *) usage_error "test: unknown option '$arg'" ;;
    esac
  done
  local started=$SECONDS
  ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  say "set-up done in $((SECONDS - started)) s"
  run_tests ci
  if ((sanitize)); then
    run_sanitized_tests
  fi
  if ((fuzz)); then
    run_fuzzers "${FUZZ_SECONDS:-30}"
  fi
}

# ---- fuzzing and soak -----------------------------------------------------------------------

FUZZ_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
FUZZ_FLAGS+=" -fno-omit-frame-pointer"

# Every library is built with the fuzzer's coverage instrumentation and the sanitizers; the
# fuzz_<target> programs add libFuzzer's own main.
build_fuzzers() {
  ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
  if [[ ! -f "$FUZZ_DIR/CMakeCache.txt" ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
      -DCMAKE_C_FLAGS="$FUZZ_FLAGS" -DCMAKE_CXX_FLAGS="$FUZZ_FLAGS" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DMARROWFEN_FUZZ=ON -DMARROWFEN_BENCH=OFF
  fi
  cmake --build "$FUZZ_DIR" --target fuzzers
}

fuzz_targets() {
  local file
  for file in tests/fuzz/*.dict; do basename "$file" .dict; done
}

# run_fuzzers SECONDS [TARGET...]: each target in turn, from its kept inputs; no input may take
# longer than 3 s (libFuzzer counts a slower one as a fault; the long runs report the slowest).
run_fuzzers() {
  local seconds=$1 target failed=()
  shift
  local targets=("$@")
  ((${#targets[@]})) || mapfile -t targets < <(fuzz_targets)
  build_fuzzers
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
  export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
  for target in "${targets[@]}"; do
    [[ -x "$FUZZ_DIR/tests/fuzz/fuzz_$target" ]] || die "no fuzz target $target"
    mkdir -p "$FUZZ_DIR/fuzz-out/$target" "$FUZZ_DIR/fuzz-crashes"
    say "fuzzing $target for $seconds s"
    "$FUZZ_DIR/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=3 \
      -print_final_stats=1 -dict="tests/fuzz/$target.dict" \
      -artifact_prefix="$FUZZ_DIR/fuzz-crashes/$target-" \
      "$FUZZ_DIR/fuzz-out/$target" "tests/fuzz/corpus/$target" || failed+=("$target")
  done
  if ((${#failed[@]})); then
    die "fuzz targets with faults: ${failed[*]} (inputs in $FUZZ_DIR/fuzz-crashes)"
  fi
  say "every fuzz target ran clean"
}

cmd_fuzz() {
  local seconds=30
  if (($#)) && [[ "$1" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
  fi
  run_fuzzers "$seconds" "$@"
}

cmd_soak() {
  local sanitize=0 battles=20 arg
  for arg in "$@"; do
    case "$arg" in
      --sanitize) sanitize=1 ;;
      *[!0-9]* | '') usage_error "soak: unknown option '$arg'" ;;
      *) battles=$arg ;;
    esac
  done
  ensure_packages "${BUILD_PACKAGES[@]}"
  local dir=$SOAK_DIR
  if ((sanitize)); then
    export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/tools/sanitizer/lsan.supp}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
    build asan marrowfen_soak
    dir=$ASAN_DIR
  else
    [[ -f "$SOAK_DIR/CMakeCache.txt" ]] ||
      cmake -S . -B "$SOAK_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARROWFEN_BENCH=OFF
    cmake --build "$SOAK_DIR" --target marrowfen_soak
  fi
  "$dir/tools/soak/marrowfen_soak" "$battles"
}

run_sanitized_tests() {
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/tools/sanitizer/lsan.supp}"
  # Windows of the sanitizer run use SDL's framebuffer driver: a GPU driver's own allocations,
  # made in libraries it loads and unloads, are not ours to track.
  export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
  run_tests asan
}

cmd_sanitize() {
  (($# == 0)) || usage_error "sanitize: unknown option '$1'"
  ensure_packages "${BUILD_PACKAGES[@]}"
  run_sanitized_tests
}

# The tests of the code that runs work on threads of its own: the HTTP client, the banner list
# download and the video decoder and player, with the scene that plays the banner.
TSAN_TESTS='HttpClient|VorlBanner|VideoDecoder|VideoPlayer|BannerScene'

cmd_tsan() {
  (($# == 0)) || usage_error "tsan: unknown option '$1'"
  ensure_packages "${BUILD_PACKAGES[@]}"
  build tsan test_engine_platform test_engine_visual test_game_services test_scenario
  export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
  export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
  (cd "$TSAN_DIR" && ctest --output-on-failure -j "$(nproc)" -R "$TSAN_TESTS")
}

cmd_bench() {
  (($# == 0)) || usage_error "bench: unknown option '$1'"
  ensure_packages "${BUILD_PACKAGES[@]}" python3
  build dev benches
  local found=0 program results="$DEV_DIR/bench-results"
  rm -rf "$results"
  mkdir -p "$results"
  for program in "$DEV_DIR"/bench_*; do
    [[ -x "$program" && -f "$program" ]] || continue
    found=1
    say "running $program"
    "$program" --benchmark_out="$results/$(basename "$program").json" --benchmark_out_format=json
  done
  ((found)) || die "no benchmark programs were built"
  python3 tools/bench/summary.py "$results/summary.md" "$results"/*.json
  say "the summary table: $results/summary.md"
}

cmd_check_data() {
  (($# == 0)) || usage_error "check-data: unknown option '$1'"
  ensure_packages "${BUILD_PACKAGES[@]}"
  build dev marrowfen
  "$(game_binary)" check-data
}

cmd_balance() {
  if [[ "${1:-}" == --progression ]]; then
    shift
    cmd_balance_progression "$@"
    return
  fi
  local args=("$@")
  ensure_packages "${BUILD_PACKAGES[@]}"
  build dev marrowfen_balance
  local program="$DEV_DIR/tools/balance/marrowfen_balance" out="$DEV_DIR/balance"
  rm -rf "$out"
  mkdir -p "$out/parts"
  # One worker a core, each over its own stages; the charts are drawn from all of them.
  local workers stages=55 first last worker=0 started=$SECONDS
  workers=$(nproc)
  ((workers > stages)) && workers=$stages
  local pids=()
  for ((first = 0; first < stages; first = last + 1)); do
    last=$((first + (stages - first + workers - worker - 1) / (workers - worker) - 1))
    "$program" play "$out/parts/stages_$first.csv" --stages "$first-$last" "${args[@]}" \
      >"$out/parts/stages_$first.log" 2>&1 &
    pids+=($!)
    worker=$((worker + 1))
  done
  local pid failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  ((failed)) && die "a balance worker failed (logs in $out/parts/)"
  "$program" plot "$out" "$out"/parts/stages_*.csv
  say "balance report in $out/ (summary.csv, win_rate.png, battle_length.png), $((SECONDS - started)) s"
}

# Journeys of new players through the stages, one a core, each with its own seed.
cmd_balance_progression() {
  local journeys=6 args=() dir=progression
  while (($#)); do
    if [[ "$1" == --starters-only ]]; then
      args+=("$1") dir=progression_starters
      shift
      continue
    fi
    (($# >= 2)) || usage_error "balance --progression: '$1' needs a value"
    case "$1" in
      --journeys) journeys="$2" ;;
      *) args+=("$1" "$2") ;;
    esac
    shift 2
  done
  ensure_packages "${BUILD_PACKAGES[@]}"
  build dev marrowfen_balance
  local program="$DEV_DIR/tools/balance/marrowfen_balance" out="$DEV_DIR/balance/$dir"
  rm -rf "$out"
  mkdir -p "$out/journeys"
  local seed pids=() pid failed=0 started=$SECONDS
  for ((seed = 1; seed <= journeys; seed++)); do
    "$program" progression "$out/journeys/seed_$seed.csv" --seed "$seed" "${args[@]}" \
      >"$out/journeys/seed_$seed.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  ((failed)) && die "a journey failed (logs in $out/journeys/)"
  "$program" plot-progression "$out" "$out"/journeys/seed_*.csv
  say "progression report in $out/, $((SECONDS - started)) s"
}

cmd_art_sheet() {
  (($# == 0)) || usage_error "art-sheet: unknown option '$1'"
  ensure_packages "${BUILD_PACKAGES[@]}"
  build dev marrowfen art
  # A tour of every scene, headless from an empty data folder, one picture each for the sheets.
  local shots="$DEV_DIR/art-sheets/scenes" scene name data
  rm -rf "$shots"
  mkdir -p "$shots"
  data="$(mktemp -d)"
  for scene in assets/scenes/*.json "$DEV_DIR"/generated/scenes/*.json; do
    [[ -f "$scene" ]] || continue
    name="$(basename "$scene" .json)"
    "$(game_binary)" --headless --scene "$name" --frames 60 --data-dir "$data/$name" \
      --screenshot "$shots/$name.png" >/dev/null 2>&1 || say "scene $name did not run"
  done
  rm -rf "$data"
  build dev art_sheets
  say "contact sheets in $DEV_DIR/art-sheets/"
}

cmd_playthrough() {
  local out="$DEV_DIR/playthrough" args=()
  while (($#)); do
    case "$1" in
      --out)
        (($# >= 2)) || usage_error "playthrough: --out needs a folder"
        out="$2"
        shift
        ;;
      --reduced) args+=("$1") ;;
      --seed | --lang | --max-battles | --max-tries)
        (($# >= 2)) || usage_error "playthrough: '$1' needs a value"
        args+=("$1" "$2")
        shift
        ;;
      *) usage_error "playthrough: unknown option '$1'" ;;
    esac
    shift
  done
  ensure_packages "${BUILD_PACKAGES[@]}" python3
  build dev marrowfen
  python3 tests/playthrough/playthrough.py "$(game_binary)" "$out" "${args[@]}"
}

cmd_package() {
  (($# == 0)) || usage_error "package: unknown option '$1'"
  ensure_packages "${BUILD_PACKAGES[@]}"
  build ci marrowfen
  (cd "$CI_DIR" && cpack -G DEB)
  say "install it with: sudo apt-get install ./$CI_DIR/marrowfen_*.deb"
}

cmd_build() {
  (($# == 0)) || usage_error "build: unknown option '$1'"
  ensure_packages "${BUILD_PACKAGES[@]}"
  build dev
}

# Every C++ file of the project, build folders excluded.
cxx_files() {
  find app engine game tests bench tools \( -name '*.cpp' -o -name '*.h' \) -type f -print0 \
    2>/dev/null
}

cmd_format() {
  (($# == 0)) || usage_error "format: unknown option '$1'"
  ensure_packages "${FORMAT_PACKAGES[@]}"
  cxx_files | xargs -0 -r clang-format -i
}

cmd_format_check() {
  (($# == 0)) || usage_error "format-check: unknown option '$1'"
  ensure_packages "${FORMAT_PACKAGES[@]}"
  local file unformatted=()
  while IFS= read -r -d '' file; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
  done < <(cxx_files)
  if ((${#unformatted[@]})); then
    printf '%s\n' "${unformatted[@]}" >&2
    die "${#unformatted[@]} files are not formatted; run './marrowfen.sh format'"
  fi
  say "every C++ file is formatted"
}

main() {
  if (($# == 0)); then
    usage >&2
    exit 2
  fi
  local command=$1
  shift
  case "$command" in
    play) cmd_play "$@" ;;
    test) cmd_test "$@" ;;
    fuzz) cmd_fuzz "$@" ;;
    soak) cmd_soak "$@" ;;
    sanitize) cmd_sanitize "$@" ;;
    tsan) cmd_tsan "$@" ;;
    bench) cmd_bench "$@" ;;
    check-data) cmd_check_data "$@" ;;
    art-sheet) cmd_art_sheet "$@" ;;
    balance) cmd_balance "$@" ;;
    playthrough) cmd_playthrough "$@" ;;
    package) cmd_package "$@" ;;
    build) cmd_build "$@" ;;
    format) cmd_format "$@" ;;
    format-check) cmd_format_check "$@" ;;
    help | --help | -h) usage ;;
    -*) usage_error "unknown option '$command'" ;;
    *) usage_error "unknown subcommand '$command'" ;;
  esac
}

main "$@"
