#!/usr/bin/env bash
# Runs the whole suite through CTest with the test services up; stops what it started.
set -uo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
envfile=$(mktemp /tmp/orvinta-services.XXXXXX)
trap 'bash "$here/test-services.sh" stop "$envfile"' EXIT
bash "$here/test-services.sh" start "$envfile" || exit 1
# shellcheck disable=SC1090
. "$envfile"
# The tests bring their own desktop: a Wayland session around them would send the hotkeys to its portal.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
cd "$build" && ctest --output-on-failure ${CTEST_ARGS:-}
