#!/usr/bin/env bash
# Makes the README's pictures of every page (docs/pictures/*.png) with the app's own
# --open and --snapshot, headless. Run after a build (bash scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
APP=${BUILD_DIR:-build}/bin/brimsel-wendra
OUT=docs/pictures
[ -x "$APP" ] || { echo "no $APP: build first (bash scripts/build.sh)" >&2; exit 1; }
documents=$(mktemp -d)
trap 'rm -rf "$documents"' EXIT
export QT_QPA_PLATFORM=offscreen

shot() { # name, then the app's extra options
  local name=$1
  shift
  "$APP" --documents "$documents" --snapshot "$OUT/$name.png" --snapshot-after 2500 "$@"
  echo "$OUT/$name.png"
}

mkdir -p "$OUT"
shot search-page
# Opened words go into the history that the history picture shows.
for word in springa fot sjukdom; do
  "$APP" --documents "$documents" --open "word:$word" --snapshot "$documents/scratch.png" \
    --snapshot-after 1500 2>/dev/null
done
shot entry-page --open word:hund
shot history-page --open history
shot export-page --open export
shot about-page --open about
