#!/usr/bin/env bash
# Starts the program from the build tree, where its cue files are made.
set -euo pipefail
build=${1:-build}
cd "$build"
exec ./numora
