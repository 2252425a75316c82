#!/usr/bin/env bash
# Installs the Debian packages the project needs: `deps.sh run` (the default) what
# building and running the app, its dictionary and the export service need; `deps.sh
# test` those and what the test suite, the benchmarks, the sanitizer and fuzz builds
# and the package checks need.
# Idempotent: only missing packages are installed; without root it prints the apt line.
set -euo pipefail

RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libqt6sql6-sqlite libgl-dev
  # the export service's HTTP layer: Boost.Beast over Asio, header-only
  libboost-dev zlib1g-dev libsqlite3-dev
  dict-freedict-swe-eng dict-freedict-eng-swe
  hunspell-sv hunspell-en-us hunspell-tools
  wordnet wordnet-base
  fonts-dejavu-core
  qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin
  speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
)
TEST_PACKAGES=(
  # the sanitizer and fuzz builds
  clang libclang-rt-dev
  # the suite and the benchmarks; the HTTP client of the service's tests and load bench
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # the other HTTP layer the service's own is measured against (bench/http_layer_compare)
  libmicrohttpd-dev
  # two export services behind nginx
  nginx
  # the review page in a real browser; the export store in PostgreSQL
  chromium postgresql libqt6sql6-psql
  # the launcher entry, the software-centre listing and the man pages checked
  desktop-file-utils appstream man-db
  # the Debian packages built and checked
  debhelper fakeroot lintian
  # the dictionary's coverage of real prose (bench/dictionary_coverage.py)
  python3 gnome-user-docs
  # the app read through the accessibility bus in a virtual X server
  xvfb dbus at-spi2-core python3-gi gir1.2-atspi-2.0
)

case "${1:-run}" in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  test) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: deps.sh [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
