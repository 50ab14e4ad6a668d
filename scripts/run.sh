#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building and running need, when any is missing, builds the
# calculator alone (no tests) and starts it. Arguments are passed on to it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build run
cmake --preset app >/dev/null
cmake --build --preset app -j "$(nproc)"
exec build/app/app/kestrix "$@"
