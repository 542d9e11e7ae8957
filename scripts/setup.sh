#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), a locale with a
# decimal comma for the locale tests, and configures a build directory.
# Usage: scripts/setup.sh BUILD_DIR [cmake options...]
# Every call re-applies the options it is given (cmake keeps the others it
# has cached), so a folder first configured by another script still gets them.
#        scripts/setup.sh --art
# installs only what regenerating the art needs (tools/art/regenerate.sh);
# building and running the game never need it.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    # sudo resets the environment, so the variable goes through env.
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

if [ "${1:-}" = "--art" ]; then
  # The generator: Python with the imaging library, sox with its MP3 writer,
  # and free fonts for Latin, Cyrillic, Vietnamese and Chinese captions.
  install_missing python3 python3-pil sox libsox-fmt-mp3 fonts-dejavu-core fonts-wqy-microhei
  exit 0
fi

packages=(
  build-essential cmake ninja-build pkg-config git locales
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpugixml-dev libcurl4-openssl-dev libpng-dev libjpeg-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  rapidjson-dev nlohmann-json3-dev libssl-dev
  clang clang-format libclang-rt-14-dev openjdk-17-jdk-headless xvfb xauth
)

install_missing "${packages[@]}"

# The number writers must ignore the process locale; their test needs one that writes 1,5.
if ! locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  echo "setup: generating the de_DE.UTF-8 locale"
  $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi

build_dir=${1:-build}
shift || true
quiet=()
[ -f "$build_dir/build.ninja" ] && quiet=(--log-level=WARNING)
cmake "${quiet[@]}" -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
