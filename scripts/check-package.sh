#!/usr/bin/env bash
# Builds the Debian package from an already built tree and checks it without installing it:
# unpacked into a temporary root, its desktop entry and AppStream metainfo validated, lintian
# run on it, and the unpacked program run (--version, then a short recording with the test
# devices that must find the shutter sound in the package's data folder).
#   scripts/check-package.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
work=$(mktemp -d /tmp/orvinta-package.XXXXXX)
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# cpack installs the built tree as it is (nothing is compiled here), strips it and asks
# dpkg-shlibdeps for the Depends.
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb in $work/out"
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Depends Recommends

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb could not unpack the package"
for f in usr/bin/vantorel-orvinta usr/share/applications/vantorel-orvinta.desktop \
         usr/share/icons/hicolor/scalable/apps/vantorel-orvinta.svg \
         usr/share/icons/hicolor/48x48/apps/vantorel-orvinta.png \
         usr/share/icons/hicolor/256x256/apps/vantorel-orvinta.png \
         usr/share/metainfo/vantorel-orvinta.metainfo.xml usr/share/man/man1/vantorel-orvinta.1.gz \
         usr/share/vantorel-orvinta/Camera.wav usr/share/doc/vantorel-orvinta/copyright; do
  [ -f "$root/$f" ] || fail "the package lacks /$f"
done
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends does not name the Qt libraries"
dpkg-deb --field "$deb" Depends | grep -qw 'qt6-wayland' || fail "Depends does not name the Wayland platform plugin"

desktop-file-validate "$root/usr/share/applications/vantorel-orvinta.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=vantorel-orvinta' "$root/usr/share/applications/vantorel-orvinta.desktop" \
  || fail "the launcher does not run the installed program"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/vantorel-orvinta.metainfo.xml" \
  || fail "appstreamcli validate"
# lintian's errors fail the check; its warnings are printed for whoever reads the log.
lintian --no-tag-display-limit --fail-on error "$deb" || fail "lintian reports errors"

# The unpacked program, on the system's libraries, with a home of its own.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen ORVINTA_TESTING=1
unset XDG_DATA_HOME XDG_CONFIG_HOME WAYLAND_DISPLAY XDG_SESSION_TYPE
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
program=$root/usr/bin/vantorel-orvinta
version=$(env -u DISPLAY -u QT_QPA_PLATFORM "$program" --version) || fail "--version failed"
[ "$version" = "Vantorel Orvinta $(dpkg-deb --field "$deb" Version)" ] || fail "--version printed '$version'"
echo "$version"

# Records until the file has grown, then ends by SIGTERM, which finishes the file.
record() { # $1: log file, $2: the recording
  ORVINTA_TEST_RECORD_TO=$2 "$program" --test-devices >"$1" 2>&1 &
  program_pid=$!
  for _ in $(seq 300); do
    [ -s "$2" ] && [ "$(stat -c %s "$2")" -gt 20000 ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$program_pid" 2>/dev/null
  wait "$program_pid"
  program_pid=
}
record "$work/run1.log" "$work/clip1.avi"
grep -q "test recording started" "$work/run1.log" || { cat "$work/run1.log"; fail "the unpacked program did not record"; }
ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/clip1.avi" >/dev/null \
  || fail "the recording of the unpacked program cannot be read"
if grep -q "shutter sound" "$work/run1.log"; then
  cat "$work/run1.log"; fail "the unpacked program did not find its shutter sound"
fi
# The same check notices a package without the sound.
rm "$root/usr/share/vantorel-orvinta/Camera.wav"
record "$work/run2.log" "$work/clip2.avi"
grep -q "The shutter sound $root/usr/share/vantorel-orvinta/Camera.wav is missing" "$work/run2.log" \
  || { cat "$work/run2.log"; fail "a missing shutter sound went unnoticed"; }
echo "package checked"
