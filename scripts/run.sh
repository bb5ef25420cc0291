#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target landscape-editor
echo "Open examples/SAPUILandscape.xml with the browse button at the top of the window."
exec ./build/release/app/landscape-editor "$@"
