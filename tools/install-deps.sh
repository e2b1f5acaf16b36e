#!/bin/sh
# Installs the Debian 12 packages the build, the tests and the asset tools need.
# Safe to run again: apt-get skips what is already there.
set -eu
# librsvg2-2 and libespeak-ng1 are opened by name at run time, not linked:
# named here so they stay installed whatever the -dev packages pull in.
PACKAGES="build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-ttf-dev
  librsvg2-dev librsvg2-2 libcairo2-dev libpixman-1-dev libpng-dev libfontconfig-dev fonts-noto-core fonts-dejavu-core
  nlohmann-json3-dev libsqlite3-dev libpcg-cpp-dev libicu-dev libglib2.0-dev gsettings-desktop-schemas
  libespeak-ng-dev libespeak-ng1 espeak-ng-data espeak-ng sox
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-14 libclang-rt-14-dev
  desktop-file-utils appstream"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -z "$missing" ]; then
  echo "install-deps: all packages present"
  exit 0
fi
echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
