#!/usr/bin/env bash
# Test services: an X server, a tray host, a PulseAudio server with a sine source, a D-Bus session
# bus and the accessibility bus on it (what a screen reader talks to), and headless Wayland
# compositors (output scale 1 and 2, and one with XWayland) for the tests that run the program there.
#   scripts/test-services.sh start ENVFILE   reuse running services or start new ones; writes
#                                            the variables the tests need to ENVFILE
#   scripts/test-services.sh stop ENVFILE    stop exactly the processes that 'start' started
set -uo pipefail

cmd=${1:-}; envfile=${2:-}
[ -n "$cmd" ] && [ -n "$envfile" ] || { echo "usage: $0 start|stop ENVFILE" >&2; exit 2; }
pidfile="$envfile.pids"

wait_for() { # tries a command for up to 10 s
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

bus_answers() { # whether a name has its owner on the session bus (which must answer)
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

stop() {
  if [ -f "$pidfile" ]; then
    while read -r pid; do
      [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done < "$pidfile"
    rm -f "$pidfile"
  fi
  rm -f "$envfile"
}

# Headless Weston compositors with the pixman renderer, for the tests that run the program on
# Wayland: natively at output scale 1 and 2 (ORVINTA_WESTON1, ORVINTA_WESTON2: a client's
# WAYLAND_DISPLAY), and one at scale 1 with XWayland (ORVINTA_WESTONX, its X display in
# ORVINTA_XWAYLAND) for X11 clients in a Wayland session. Never exported as WAYLAND_DISPLAY or
# DISPLAY: every other test stays on the X server. --debug lets a test read the output's pixels
# back with weston-screenshooter. Reused when the variables name a socket that exists.
start_weston() {
  local name var socket log display dir=
  for name in 1 2 X; do
    var=ORVINTA_WESTON$name
    socket=${!var:-}
    display=${ORVINTA_XWAYLAND:-}
    if [ -z "$socket" ] || [ ! -S "$socket" ] || { [ "$name" = X ] && [ -z "$display" ]; }; then
      if [ -z "$dir" ]; then
        dir=$(mktemp -d /tmp/orvinta-weston.XXXXXX)
        chmod 700 "$dir"
      fi
      socket=$dir/wayland-$name
      log=$dir/weston-$name.log
      local -a options=(--scale=1)
      case $name in
        2) options=(--scale=2) ;;
        X) options=(--scale=1 --xwayland) ;;
      esac
      XDG_RUNTIME_DIR=$dir weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
        "${options[@]}" --socket="wayland-$name" --idle-time=0 --no-config --debug >"$log" 2>&1 &
      echo $! >> "$pidfile"
      wait_for test -S "$socket" || { echo "weston ($name) did not start" >&2; return 1; }
      if [ "$name" = X ]; then
        # Weston listens for X clients itself and starts XWayland at the first one.
        wait_for grep -q "xserver listening on display" "$log" || { echo "weston's XWayland did not listen" >&2; return 1; }
        display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)
      fi
    fi
    printf 'export %s=%q\n' "$var" "$socket" >> "$envfile"
    [ "$name" = X ] && printf 'export ORVINTA_XWAYLAND=%q\n' "$display" >> "$envfile"
  done
  return 0
}

start() {
  : > "$pidfile"
  # X server: reuse the one in DISPLAY when it answers, else a new Xvfb on a free display.
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    display=$DISPLAY
  else
    n=99
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    display=":$n"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    echo $! >> "$pidfile"
    DISPLAY=$display wait_for xdpyinfo || { echo "Xvfb did not start" >&2; return 1; }
  fi
  export DISPLAY=$display

  # Tray host: one per X server.
  if ! xwininfo -root -tree 2>/dev/null | grep -q '("panel" "trayer")'; then
    trayer --edge top --align right --widthtype request --height 32 --transparent false >/dev/null 2>&1 &
    echo $! >> "$pidfile"
    wait_for sh -c "xwininfo -root -tree | grep -q '(\"panel\" \"trayer\")'" || echo "trayer did not start" >&2
  fi

  # Sound server: reuse the one in PULSE_SERVER when it answers, else a private one.
  if [ -n "${PULSE_SERVER:-}" ] && pactl info >/dev/null 2>&1; then
    pulse=$PULSE_SERVER
  else
    rundir=$(mktemp -d /tmp/orvinta-pulse.XXXXXX)
    chmod 700 "$rundir"
    pulse="unix:$rundir/pulse.sock"
    XDG_RUNTIME_DIR=$rundir HOME=$rundir pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
      -L "module-native-protocol-unix socket=$rundir/pulse.sock auth-anonymous=1" \
      -L "module-null-sink sink_name=vsink sink_properties=device.description=VirtualSink" \
      -L "module-sine-source source_name=sine440 frequency=440 rate=44100" >/dev/null 2>&1 &
    echo $! >> "$pidfile"
    PULSE_SERVER=$pulse wait_for pactl info || { echo "pulseaudio did not start" >&2; return 1; }
    PULSE_SERVER=$pulse pactl set-default-source sine440
  fi

  # Session bus: reuse the one in DBUS_SESSION_BUS_ADDRESS when it answers, else a private one.
  if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && bus_answers org.freedesktop.DBus; then
    bus=$DBUS_SESSION_BUS_ADDRESS
  else
    busdir=$(mktemp -d /tmp/orvinta-bus.XXXXXX)
    dbus-daemon --session --nofork --address="unix:path=$busdir/bus" >/dev/null 2>&1 &
    echo $! >> "$pidfile"
    bus="unix:path=$busdir/bus"
    DBUS_SESSION_BUS_ADDRESS=$bus wait_for bus_answers org.freedesktop.DBus || { echo "dbus-daemon did not start" >&2; return 1; }
  fi
  export DBUS_SESSION_BUS_ADDRESS=$bus

  # Accessibility bus: the launcher on that session bus, unless one already serves it. Its bus
  # socket goes into a folder of its own (the default one is shared by every launcher of the user);
  # it takes its bus down when it ends.
  if ! bus_answers org.a11y.Bus; then
    a11ydir=$(mktemp -d /tmp/orvinta-a11y.XXXXXX)
    chmod 700 "$a11ydir"
    XDG_RUNTIME_DIR=$a11ydir /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    echo $! >> "$pidfile"
    wait_for sh -c "dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | grep -q unix:" \
      || { echo "at-spi-bus-launcher did not start" >&2; return 1; }
  fi

  printf 'export DISPLAY=%q\nexport PULSE_SERVER=%q\nexport DBUS_SESSION_BUS_ADDRESS=%q\n' \
    "$display" "$pulse" "$bus" > "$envfile"
  start_weston
}

case "$cmd" in
  start) start || { stop; exit 1; } ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop ENVFILE" >&2; exit 2 ;;
esac
