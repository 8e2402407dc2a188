#!/usr/bin/env bash
# Runs one headless run of each mode from the default starting points.
set -euo pipefail
build=${1:-build}
"$build/tools/numora-headless"
