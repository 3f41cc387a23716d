#!/usr/bin/env bash
# Runs a command with the simulated USB webcam loaded into it (and into what it starts).
#   scripts/simcam.sh [-b BUILD] [-c DESCRIPTION] [-l LOG] COMMAND [ARGS...]
# DESCRIPTION describes the camera(s) (tests/support/simcam/README.md); without -c, $SIMCAM,
# and without that the default model: a 720p/1080p webcam at /dev/video0.
# Examples:
#   scripts/simcam.sh ffmpeg -f v4l2 -input_format mjpeg -video_size 1920x1080 -framerate 30 -i /dev/video0 -f null -
#   scripts/simcam.sh -c 'name=Desk Cam;unplug=10' build/bin/vantorel-orvinta
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
desc="${SIMCAM:-default}"
log="${SIMCAM_LOG:-}"
while getopts "b:c:l:" opt; do
  case $opt in
    b) build=$(cd "$OPTARG" && pwd) ;;
    c) desc=$OPTARG ;;
    l) log=$OPTARG ;;
    *) sed -n 2,9p "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { sed -n 2,9p "$0" >&2; exit 2; }
lib="$build/lib/libsimcam.so"
[ -f "$lib" ] || { echo "simcam.sh: $lib is not built (cmake --build $build --target orvinta_simcam)" >&2; exit 1; }
export SIMCAM="$desc"
[ -z "$log" ] || export SIMCAM_LOG="$log"
export LD_PRELOAD="$lib${LD_PRELOAD:+:$LD_PRELOAD}"
exec "$@"
