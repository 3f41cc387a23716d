#!/usr/bin/env bash
# A long recording by the real program, watched from outside (not part of the test suite):
#
#   scripts/soak.sh MINUTES [--size 1280x720] [--fps 30] [--program PATH] [--build DIR] [--keep]
#
# The program runs under the test services (Xvfb, PulseAudio whose default source is a 440 Hz
# tone) with a simulated USB webcam (MJPEG at --size and --fps, the only size it offers), the
# camera connected at start, the audio panel with its level meter shown, and records (F9, its
# default hotkey) with the preview on for MINUTES. Every minute it prints the process's resident
# memory, open descriptors, CPU share and the machine's load; at the end the recorded file's
# length against the wall clock between the start and stop keys, the sound's length against the
# picture's, and the pictures that repeat the one before (a camera picture lost: the camera's
# pictures all differ), with the minutes of the file they fall in.
# The targets are checked and said: memory within 5 MB after the first minute, the sound within
# 40 ms of the picture, no picture lost.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ORVINTA_SCRIPT=$0 PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}" exec python3 - "$@" <<'EOF'
import argparse, json, os, time
import webcam_run as w

ap = argparse.ArgumentParser(prog="soak.sh")
ap.add_argument("minutes", type=float)
ap.add_argument("--size", default="1280x720")
ap.add_argument("--fps", type=int, default=30)
ap.add_argument("--program", default=os.path.join(w.ROOT, "build/bin/vantorel-orvinta"))
ap.add_argument("--build", default=os.path.join(w.ROOT, "build"))
ap.add_argument("--keep", action="store_true", help="keep the program's home with the recording")
args = ap.parse_args()
if args.minutes <= 0:
    w.die("MINUTES must be more than 0")
if not os.access(args.program, os.X_OK):
    w.die(args.program + " is not built")

services = w.Services()
env = dict(os.environ)
env.update(services.env)
env.update(w.camera_env(w.simcam_library(args.build), args.size, args.fps))
settings = w.default_settings(args.fps)
settings["audio"] = {"capture": 1}
p = w.Program(args.program, env, settings)
ok = True
try:
    p.wait_window()
    p.wait_live_preview(args.size)
    # The audio panel's button (bottom right of the picture area) shows the panel with the meter.
    p.click(*w.AUDIO_PANEL_BUTTON)
    time.sleep(0.5)
    p.key("F9")
    started = time.monotonic()
    if not p.wait_icon(lambda t: t.endswith(" Recording")):
        w.die("the recording did not start (%s)" % p.icon_name())
    print("soak: %s MJPEG @%d, recording with preview and level meter for %g min; log %s"
          % (args.size, args.fps, args.minutes, p.log.name), flush=True)
    print("%6s %9s %6s %7s %6s" % ("minute", "rss_mb", "fds", "cpu_%", "load"), flush=True)
    rows = []
    cpu_before, t_before = w.cpu_seconds(p.pid), time.monotonic()
    minute = 0
    while time.monotonic() - started < args.minutes * 60:
        minute += 1
        due = started + min(minute, args.minutes) * 60
        time.sleep(max(0.0, due - time.monotonic()))
        if p.proc.poll() is not None:
            w.die("the program ended during the soak (log %s)" % p.log.name)
        cpu, now = w.cpu_seconds(p.pid), time.monotonic()
        row = {"minute": round((now - started) / 60, 2), "rss_mb": round(w.rss_mb(p.pid), 1),
               "fds": w.open_descriptors(p.pid), "cpu_pct": round(100 * (cpu - cpu_before) / (now - t_before), 1),
               "load": w.load_average()}
        cpu_before, t_before = cpu, now
        rows.append(row)
        print("%6.2f %9.1f %6d %7.1f %6.2f" % (row["minute"], row["rss_mb"], row["fds"], row["cpu_pct"], row["load"]),
              flush=True)
    p.key("F11")
    stopped = time.monotonic()
    if not p.wait_icon(lambda t: t.endswith(" - Stop"), 60):
        w.die("the recording did not stop (%s)" % p.icon_name())
    wall = stopped - started
    files = sorted(f for f in os.listdir(p.output_folder()) if f.endswith(".avi"))
    if not files:
        w.die("no recording in " + p.output_folder())
    path = os.path.join(p.output_folder(), files[-1])
    facts = w.probe(path)
    repeats, frames, where = w.repeated_pictures(path)
    fps = args.fps
    per_minute = {}
    for index in where:
        per_minute[int(index / fps // 60) + 1] = per_minute.get(int(index / fps // 60) + 1, 0) + 1
    # AVI is constant frame rate: every picture in it lasts one interval
    video = frames / float(args.fps)
    audio = facts.get("audio", {}).get("seconds", 0.0)
    later = [r["rss_mb"] for r in rows[1:]] or [r["rss_mb"] for r in rows]
    growth = max(later) - min(later)
    fds = sorted({r["fds"] for r in rows})
    result = {"minutes": args.minutes, "wall_s": round(wall, 3), "video_s": round(video, 3),
              "audio_s": round(audio, 3), "file_vs_wall_ms": round((video - wall) * 1000),
              "sound_vs_picture_ms": round((audio - video) * 1000), "pictures": frames, "repeated": repeats,
              "repeated_by_minute": per_minute,
              "rss_spread_after_first_minute_mb": round(growth, 1), "descriptors": fds, "file": path}
    print("wall clock %.3f s, picture %.3f s (%+d ms), sound %.3f s (%+d ms against the picture)"
          % (wall, video, result["file_vs_wall_ms"], audio, result["sound_vs_picture_ms"]))
    print("pictures %d, repeated %d (by minute of the file: %s); memory after the first minute within %.1f MB;"
          " descriptors %s" % (frames, repeats, per_minute or "none", growth, fds))
    checks = {"memory within 5 MB after the first minute": growth <= 5,
              "sound within 40 ms of the picture": abs(audio - video) <= 0.040,
              "no picture lost": repeats == 0}
    for name, passed in checks.items():
        print("%s: %s" % ("met" if passed else "NOT MET", name))
        ok = ok and passed
    print(json.dumps({"rows": rows, "result": result}))
finally:
    p.end(60)
    if not args.keep:
        p.remove()
    services.stop()
raise SystemExit(0 if ok else 1)
EOF
