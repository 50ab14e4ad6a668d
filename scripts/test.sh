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
# Formatters of other versions lay out differently, so only the pinned one judges; a release
# without it skips the check and says so (CI runs it, on Debian 12).
formatter=clang-format-14
if command -v "$formatter" >/dev/null; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 "$formatter" --dry-run --Werror
elif [ "${CI:-}" == "true" ]; then
  echo "test.sh: $formatter is not installed, and CI must check the layout" >&2
  exit 1
else
  echo "test.sh: layout check SKIPPED: $formatter, the pinned formatter, is not installed" \
    "(this release has no package of it)"
fi

for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  stage "building $preset" cmake --build --preset "$preset" -j "$jobs"
  stage "testing $preset" ctest --preset "$preset" -j "$jobs"
done
