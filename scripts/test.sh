#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting, builds, and runs every test: the optimised
# build in full (core, widgets offscreen, end to end under Xvfb, benchmarks once), then the
# sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage says how long it took, so that a slow one shows in any run's log.
stage() {  # NAME COMMAND...
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "test.sh: $name took $((SECONDS - start)) s"
}

stage "installing" scripts/deps.sh build run test
jobs=$(nproc)

# The committed .clang-format is the one layout: any file that differs from it fails the run.
# Formatters of other versions lay out differently, so only the pinned one judges: LLVM 19.1.7,
# which Debian 12 and Debian 13 both carry (deps.sh installs it).
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-19 --dry-run --Werror

for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  stage "building $preset" cmake --build --preset "$preset" -j "$jobs"
  stage "testing $preset" ctest --preset "$preset" -j "$jobs"
done
