#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting, builds, and runs every test: the optimised
# build in full (core, widgets offscreen, end to end under Xvfb, benchmarks once), then the
# sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build run test
jobs=$(nproc)

# The committed .clang-format is the one layout: any file that differs from it fails the run.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
