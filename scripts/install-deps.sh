#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need; only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
  qt6-qpa-plugins libgl-dev libvulkan-dev
  libavdevice-dev libavformat-dev libavcodec-dev libavfilter-dev libavutil-dev
  libswscale-dev libswresample-dev ffmpeg libturbojpeg0-dev libjpeg62-turbo-dev
  zlib1g-dev libpulse-dev libx11-dev libxtst-dev libxcb1-dev libxcb-shm0-dev libudev-dev
  libcurl4-openssl-dev
  libcanberra-dev libcanberra-pulse
  xvfb x11-utils xauth trayer pulseaudio pulseaudio-utils xdotool dbus-daemon
  fonts-dejavu-core fonts-noto-cjk python3 time
  ca-certificates openssl
  dpkg-dev fakeroot file desktop-file-utils appstream lintian
  gstreamer1.0-tools gstreamer1.0-plugins-base-apps gstreamer1.0-plugins-good gstreamer1.0-libav
  libxi-dev
  qt6-wayland qt6-wayland-dev qt6-base-private-dev libwayland-dev wayland-protocols weston xwayland
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n at-spi2-core python3-pyatspi
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
