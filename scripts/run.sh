#!/usr/bin/env bash
# Installs what is missing, builds the app and its dictionary, and opens the app.
# Extra arguments go to the app (--size WxH, --dpi N, --documents DIR, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec build/bin/brimsel-wendra "$@"
