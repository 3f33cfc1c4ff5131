#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
# Idempotent: does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libopenal1
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei
  librsvg2-dev libcairo2-dev libsqlite3-dev sqlite3
  libglm-dev nlohmann-json3-dev libstb-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  librsvg2-bin dpkg-dev file xdg-user-dirs
  desktop-file-utils appstream man-db xdotool openbox x11-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
