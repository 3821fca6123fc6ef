#!/usr/bin/env bash
# Shared set-up of ./run and ./test: installs the Debian packages the build
# needs (when missing), then configures and builds into build/.
#   --sanitize     the sanitizer build instead: clang, AddressSanitizer and
#                  UndefinedBehaviorSanitizer, libFuzzer targets, in build-sanitize/
#   --target NAME  build only this target (may be given more than once)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize)
      build_dir=build-sanitize
      configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZEBRIX_SANITIZE=ON
                 -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    --target) targets+=(--target "$2"); shift ;;
    *) echo "setup.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

PACKAGES=(
  cmake g++ pkg-config clang libclang-rt-14-dev
  libglfw3-dev libgl1-mesa-dev libgl1-mesa-dri libx11-dev
  libopenal-dev libstb-dev libvorbis-dev libcairo2-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" "${configure[@]}"
fi
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
