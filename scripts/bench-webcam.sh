#!/usr/bin/env bash
# The whole program on a simulated USB webcam (MJPEG, real-sensor-sized pictures) against the
# plain ffmpeg tools on the same camera, alternating, and prints the medians and the CPU ratios.
#
#   scripts/bench-webcam.sh [--sizes 1920x1080,1280x720] [--fps 30] [--seconds 20]
#       [--record-seconds 60] [--runs 3] [--program PATH] [--build DIR] [--skip-record]
#       [--skip-preview] [--format avi|mp4] [--skip-scaled] [--together]
#
# For each camera size (the simulated camera offers only that size, MJPEG, at --fps):
# - preview: the program started with its default main window, connected (its picture shown),
#   not recording; against `ffmpeg -f v4l2 ... -f null -` (merely decoding what the camera
#   sends) and `ffplay -f v4l2 ...` showing it in a window of the size the program shows it
#   (640x360 in the default window for a 16:9 camera). CPU over --seconds after 3 s of settling.
# - recording with preview: the program records (F9, its default hotkey; AVI with its default
#   encoders, or with --format mp4 the MP4 of H.264 (x264 at the program's preset, CRF 23,
#   keyframe interval and no reordered pictures) + AAC 128 kbit/s; the sound server's default source) for
#   --record-seconds; against the plain ffmpeg command recording the same camera and source
#   with the same encoders and settings (for MP4 the camera's pictures made yuv420p, nothing
#   else in its filter graph; its
#   negotiated formats printed; the camera's input queue raised as ffmpeg itself advises, so
#   that it keeps every picture). CPU over the recording, and the recorded pictures that repeat
#   the one before (a camera picture lost), read from the file (the camera's pictures all
#   differ). For MP4 also the encoder's own share: x264 alone encoding 10 s of the camera's
#   pictures from memory with the same settings, per picture, against the reference's.
# - scaled preview (1920x1080 only): the same preview at output scale 2 on X11
#   (QT_SCALE_FACTOR=2: a 1280x720 picture) and natively on Wayland under the test services'
#   headless Westons at scale 1 and 2; against the same `ffmpeg ... -f null -`. The program's
#   picture is first seen moving in the display server's own pixels.
# Every side runs --runs times, alternating, under the test services (scripts/test-services.sh:
# Xvfb, PulseAudio with a 440 Hz source). The camera library comes from --build (default build).
# With --together the previews and `ffmpeg ... -f null -` run at the same time instead, each on
# its own simulated camera, and are measured over the same seconds: on a shared machine whose
# speed drifts from minute to minute, both sides then see the same machine. Their ratio is then
# the median of the runs' ratios.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ORVINTA_SCRIPT=$0 PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}" exec python3 - "$@" <<'EOF'
import argparse, json, os, statistics, subprocess, sys, tempfile, time
import webcam_run as w

ap = argparse.ArgumentParser(prog="bench-webcam.sh")
ap.add_argument("--sizes", default="1920x1080,1280x720")
ap.add_argument("--fps", type=int, default=30)
ap.add_argument("--seconds", type=float, default=20)
ap.add_argument("--record-seconds", type=float, default=60)
ap.add_argument("--runs", type=int, default=3)
ap.add_argument("--program", default=os.path.join(w.ROOT, "build/bin/vantorel-orvinta"))
ap.add_argument("--build", default=os.path.join(w.ROOT, "build"))
ap.add_argument("--skip-record", action="store_true")
ap.add_argument("--skip-preview", action="store_true")
ap.add_argument("--format", choices=("avi", "mp4"), default="avi")
ap.add_argument("--skip-scaled", action="store_true")
ap.add_argument("--together", action="store_true")
args = ap.parse_args()
OUTPUT_FORMAT = {"avi": 0, "mp4": 2}[args.format]


def h264_preset():
    """The program's x264 speed preset, from the one place it is set."""
    import re
    text = open(os.path.join(w.ROOT, "engine/Container.h")).read()
    return re.search(r'kH264Preset = "(\w+)"', text).group(1)
for tool in ("ffmpeg", "ffplay", "ffprobe", "xdotool", "xprop"):
    if not subprocess.run(["sh", "-c", "command -v " + tool], stdout=subprocess.DEVNULL).returncode == 0:
        w.die(tool + " is not installed (scripts/install-deps.sh)")
if not os.access(args.program, os.X_OK):
    w.die(args.program + " is not built")

services = w.Services()
base = dict(os.environ)
base.update(services.env)
library = w.simcam_library(args.build)
work = tempfile.mkdtemp(prefix="orvinta-webcam.")
SETTLE = 3
PREVIEW = "640x360"  # the picture in the default window (640x480 inside its frame) for 16:9


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def v4l2_input(size, node):
    return ["-f", "v4l2", "-input_format", "mjpeg", "-video_size", size, "-framerate", str(args.fps), "-i", node]


def quit_tool(p, timeout=15):
    """Asks a running ffmpeg or ffplay to quit (both stop on q), and ends it if it does not."""
    try:
        p.communicate(b"q", timeout=timeout)
    except subprocess.TimeoutExpired:
        w.end(p)


def run_tool(cmd, env, seconds, log):
    """A reference command: CPU over `seconds` after settling; it is then told to quit."""
    with open(log, "w") as out:
        p = subprocess.Popen(cmd, env=env, stdin=subprocess.PIPE, stdout=out, stderr=subprocess.STDOUT)
        time.sleep(SETTLE)
        cpu = w.cpu_over(p, seconds)
        quit_tool(p)
    if cpu is None:
        w.die("%s ended early:\n%s" % (cmd[0], open(log).read()[-2000:]))
    return cpu


def program(env, settings, size):
    p = w.Program(args.program, env, settings)
    p.wait_window()
    p.wait_live_preview(size)
    return p


def settled_cpu(p):
    """The program's CPU over --seconds after settling; it is ended and its home removed."""
    try:
        time.sleep(SETTLE)
        return w.cpu_over(p.proc, args.seconds)
    finally:
        p.end()
        p.remove()


def screen(platform):
    """The display server's pixels: the headless Weston's through its screenshooter, else the X
    server's root window."""
    with tempfile.TemporaryDirectory() as d:
        if "WAYLAND_DISPLAY" in platform:
            e = dict(os.environ, WAYLAND_DISPLAY=platform["WAYLAND_DISPLAY"])
            subprocess.run(["weston-screenshooter"], cwd=d, env=e, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)
            shots = [f for f in os.listdir(d) if f.endswith(".png")]
            return open(os.path.join(d, shots[0]), "rb").read() if shots else b""
        return subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "x11grab", "-i", base["DISPLAY"], "-frames:v", "1",
                               "-f", "rawvideo", "-"], stdout=subprocess.PIPE, timeout=30).stdout


def scaled_program(env, platform):
    p = w.Program(args.program, env, w.default_settings(args.fps), platform)
    try:
        # Shown and connected: the screen changes from one look to the next (the camera's
        # pictures all differ; nothing else on these screens moves within a minute).
        deadline = time.monotonic() + 60
        before = screen(platform)
        while time.monotonic() < deadline and p.proc.poll() is None:
            time.sleep(0.5)
            now = screen(platform)
            if now and before and now != before:
                break
            before = now
        else:
            w.die("no moving picture on the screen (%s)" % platform)
    except BaseException:
        p.end()
        p.remove()
        raise
    return p


def null_command(size, node):
    return ["ffmpeg", "-hide_banner", "-nostdin", "-v", "error"] + v4l2_input(size, node) + ["-f", "null", "-"]


def null_reference(env, size, node):
    return run_tool(null_command(size, node), env, args.seconds, os.path.join(work, "null.log"))


def alongside_null(start, env, size, node):
    """(ours, reference): the program that start() gives and `ffmpeg ... -f null -`, running at the
    same time, each its CPU over the same --seconds after settling."""
    log = os.path.join(work, "null.log")
    with open(log, "w") as out:
        ref = subprocess.Popen(null_command(size, node), env=env, stdin=subprocess.PIPE, stdout=out,
                               stderr=subprocess.STDOUT)
        try:
            p = start()
            try:
                time.sleep(SETTLE)
                cpu = w.cpu_over_all([p.proc, ref], args.seconds)
            finally:
                p.end()
                p.remove()
        finally:
            quit_tool(ref)
    if cpu is None:
        w.die("a side ended early:\n" + open(log).read()[-2000:])
    return tuple(cpu)


def preview_pair(start, env, size, node):
    """(ours, reference) CPU seconds: one after the other, or with --together at the same time."""
    if args.together:
        return alongside_null(start, env, size, node)
    ours = settled_cpu(start())
    return ours, null_reference(env, size, node)


def ours_record(env, size):
    settings = w.default_settings(args.fps)
    settings["audio"] = {"capture": 1}
    settings["Other"]["OutputFormat"] = OUTPUT_FORMAT
    p = program(env, settings, size)
    try:
        time.sleep(1)
        p.key("F9")
        if not p.wait_icon(lambda t: t.endswith(" Recording")):
            w.die("the recording did not start (%s)" % p.icon_name())
        cpu = w.cpu_over(p.proc, args.record_seconds)
        p.key("F11")
        if not p.wait_icon(lambda t: t.endswith(" - Stop"), 30):
            w.die("the recording did not stop (%s)" % p.icon_name())
        files = sorted(f for f in os.listdir(p.output_folder()) if f.endswith("." + args.format))
        if not files:
            w.die("no recording in " + p.output_folder())
        path = os.path.join(p.output_folder(), files[-1])
        repeats, frames, _ = w.repeated_pictures(path)
        facts = w.probe(path)
    finally:
        p.end()
    out = {"cpu_s": cpu, "frames": frames, "repeated": repeats, "file": facts}
    p.remove()
    return out


def ffmpeg_record(env, size, node, facts, log):
    out = os.path.join(work, "ffmpeg." + args.format)
    audio = facts.get("audio", {})
    # With two inputs ffmpeg reads each on a thread of its own, and the camera's queue of 8
    # packets fills while the sound input opens: ffmpeg then says "Thread message queue blocking;
    # consider raising the thread_queue_size option" and the camera loses pictures for as long.
    # Raised as it says, it records every picture, as the program does.
    cmd = ["ffmpeg", "-hide_banner", "-v", "verbose", "-y", "-thread_queue_size", "64"] + v4l2_input(size, node)
    cmd += ["-f", "pulse", "-sample_rate", str(audio.get("sample_rate", 44100)),
            "-channels", str(audio.get("channels", 2)), "-i", "default"]
    if args.format == "mp4":
        cmd += ["-c:v", "libx264", "-preset", h264_preset(), "-crf", "23", "-g", str(2 * args.fps), "-bf", "0",
                "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", "-f", "mp4", out]
    else:
        cmd += ["-c:v", "msmpeg4v2", "-q:v", "4", "-c:a", "libmp3lame", "-b:a", "128k", "-f", "avi", out]
    with open(log, "w") as o:
        p = subprocess.Popen(cmd, env=env, stdin=subprocess.PIPE, stdout=o, stderr=subprocess.STDOUT)
        time.sleep(1)
        cpu = w.cpu_over(p, args.record_seconds)
        quit_tool(p, 30)  # it finishes writing the file first
    if cpu is None:
        w.die("the ffmpeg recording ended early:\n" + open(log).read()[-2000:])
    text = open(log, errors="replace").read().replace("\r", "\n")
    stats = [l for l in text.splitlines() if l.startswith("frame=")]
    import re
    def field(name):
        m = re.search(name + r"=\s*(\d+)", stats[-1]) if stats else None
        return int(m.group(1)) if m else 0
    repeats, frames, _ = w.repeated_pictures(out)
    return {"cpu_s": cpu, "frames": frames, "repeated": repeats, "ffmpeg_dup": field("dup"),
            "ffmpeg_drop": field("drop"), "cmd": cmd}


def child_cpu(cmd, env):
    """CPU seconds (user + system) a command spends to its end."""
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(p.pid, 0)
    if status != 0:
        w.die("%s failed:\n%s" % (" ".join(cmd), p.stderr.read().decode(errors="replace")[-2000:]))
    return usage.ru_utime + usage.ru_stime


def encoder_alone(env, size, node, pictures):
    """The H.264 encoder's own CPU per picture on this camera's pictures (made yuv420p first, not
    timed): ffmpeg encoding them from raw memory with the same preset, CRF and keyframe
    interval, less ffmpeg reading them without encoding. What is left to save beside it is the
    decoding, the conversion and the rest of a recorder."""
    raw = os.path.join(work, "camera.yuv")
    subprocess.run(["ffmpeg", "-hide_banner", "-v", "error", "-y"] + v4l2_input(size, node) +
                   ["-frames:v", str(pictures), "-pix_fmt", "yuv420p", "-f", "rawvideo", raw],
                   env=env, stdin=subprocess.DEVNULL, check=True)
    frames = os.path.getsize(raw) // (int(size.split("x")[0]) * int(size.split("x")[1]) * 3 // 2)
    read = ["ffmpeg", "-hide_banner", "-nostdin", "-v", "error", "-f", "rawvideo", "-pix_fmt", "yuv420p",
            "-s", size, "-r", str(args.fps), "-i", raw]
    runs = []
    for _ in range(args.runs):
        encode = child_cpu(read + ["-c:v", "libx264", "-preset", h264_preset(), "-crf", "23", "-g", str(2 * args.fps),
                                   "-bf", "0", "-f", "null", "-"], env)
        runs.append((encode - child_cpu(read + ["-f", "null", "-"], env)) / max(1, frames))
    os.remove(raw)
    return statistics.median(runs)


def med(rows, key="cpu_s"):
    vals = [r[key] for r in rows if r.get(key) is not None]
    return statistics.median(vals) if vals else None


def null_ratio(ours, reference):
    """Ours against the reference: the ratio of the medians, or with --together the median of the
    ratios of the runs (each pair measured over the same seconds)."""
    if args.together:
        return round(statistics.median(o["cpu_s"] / r["cpu_s"] for o, r in zip(ours, reference)), 3)
    return round(med(ours) / med(reference), 3)


summary = []
try:
    for size in args.sizes.split(","):
        env = dict(base)
        env.update(w.camera_env(library, size, args.fps))
        node = w.camera_node(env)
        print("camera %s MJPEG @%d at %s; load before: %s" % (size, args.fps, node, load()), flush=True)
        res = {"ours": [], "ffmpeg-null": [], "ffplay": []}
        for i in range(0 if args.skip_preview else args.runs):
            ours, cpu = preview_pair(lambda: program(env, w.default_settings(args.fps), size), env, size, node)
            res["ours"].append({"cpu_s": ours})
            print("  preview ours        #%d %.2f s CPU in %.0f s" % (i + 1, ours, args.seconds), flush=True)
            res["ffmpeg-null"].append({"cpu_s": cpu})
            print("  preview ffmpeg null #%d %.2f s" % (i + 1, cpu), flush=True)
            pw, ph = PREVIEW.split("x")
            cpu = run_tool(["ffplay", "-hide_banner", "-v", "error", "-an", "-x", pw, "-y", ph] +
                           v4l2_input(size, node), env, args.seconds, os.path.join(work, "ffplay.log"))
            res["ffplay"].append({"cpu_s": cpu})
            print("  preview ffplay      #%d %.2f s" % (i + 1, cpu), flush=True)
        row = {"size": size, "seconds": args.seconds, "format": args.format, "together": args.together}
        if not args.skip_preview:
            row["preview_cpu_s"] = {k: med(v) for k, v in res.items()}
            row["ratio_vs_ffmpeg_null"] = null_ratio(res["ours"], res["ffmpeg-null"])
            row["ratio_vs_ffplay"] = round(row["preview_cpu_s"]["ours"] / row["preview_cpu_s"]["ffplay"], 3)
            print("  medians: ours %.2f, ffmpeg null %.2f, ffplay %.2f s CPU -> ours/ffmpeg %.3f, ours/ffplay %.3f"
                  % (row["preview_cpu_s"]["ours"], row["preview_cpu_s"]["ffmpeg-null"], row["preview_cpu_s"]["ffplay"],
                     row["ratio_vs_ffmpeg_null"], row["ratio_vs_ffplay"]), flush=True)
        if not args.skip_preview and not args.skip_scaled and size == "1920x1080":
            # Goals: Wayland at scale 1 as X11 at scale 1; at scale 2 (four times the pixels) no
            # more than decoding alone.
            scaled = [("x11 scale 2", {"QT_SCALE_FACTOR": "2"}, 1.0),
                      ("wayland scale 1", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": base["ORVINTA_WESTON1"]}, 0.75),
                      ("wayland scale 2", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": base["ORVINTA_WESTON2"]}, 1.0)]
            row["scaled"] = {}
            for name, platform, goal in scaled:
                sides = {"ours": [], "ffmpeg-null": []}
                for i in range(args.runs):
                    ours, cpu = preview_pair(lambda: scaled_program(env, platform), env, size, node)
                    sides["ours"].append({"cpu_s": ours})
                    sides["ffmpeg-null"].append({"cpu_s": cpu})
                    print("  %-16s ours #%d %.2f s, ffmpeg null %.2f s (load %s)" % (
                        name, i + 1, sides["ours"][-1]["cpu_s"], sides["ffmpeg-null"][-1]["cpu_s"], load()), flush=True)
                ratio = null_ratio(sides["ours"], sides["ffmpeg-null"])
                row["scaled"][name] = {"ours": med(sides["ours"]), "ffmpeg-null": med(sides["ffmpeg-null"]),
                                       "ratio": ratio, "goal": goal}
                print("  %-16s medians: ours %.2f, ffmpeg null %.2f s CPU -> %.3f (goal <= %.2f)" % (
                    name, med(sides["ours"]), med(sides["ffmpeg-null"]), ratio, goal), flush=True)
        if not args.skip_record:
            rec = {"ours": [], "ffmpeg": []}
            for i in range(args.runs):
                r = ours_record(env, size)
                rec["ours"].append(r)
                print("  record  ours   #%d %.2f s CPU in %.0f s, %d pictures, %d repeated; %s" % (
                    i + 1, r["cpu_s"], args.record_seconds, r["frames"], r["repeated"],
                    json.dumps({k: {x: v.get(x) for x in ("codec_name", "width", "height", "sample_rate", "channels",
                                                          "bit_rate")} for k, v in r["file"].items()})), flush=True)
                log = os.path.join(work, "record-%d.log" % i)
                r = ffmpeg_record(env, size, node, rec["ours"][-1]["file"], log)
                rec["ffmpeg"].append(r)
                print("  record  ffmpeg #%d %.2f s CPU, %d pictures, %d repeated (ffmpeg dup %d drop %d)" % (
                    i + 1, r["cpu_s"], r["frames"], r["repeated"], r["ffmpeg_dup"], r["ffmpeg_drop"]), flush=True)
            if rec["ffmpeg"]:
                print("  reference command: " + " ".join(rec["ffmpeg"][-1]["cmd"]))
                for line in open(log, errors="replace"):
                    if "auto_scale" in line and "->" in line or "Stream #0:0 -> #0:0" in line:
                        print("  reference graph: " + line.strip())
            row["record_cpu_s"] = {k: med(v) for k, v in rec.items()}
            row["record_ratio"] = round(row["record_cpu_s"]["ours"] / row["record_cpu_s"]["ffmpeg"], 3)
            # A side that cannot keep up on a busy machine loses camera pictures and so encodes
            # fewer: the CPU per recorded picture compares the work itself.
            per = {k: statistics.median(r["cpu_s"] / max(1, r["frames"] - r["repeated"]) for r in v)
                   for k, v in rec.items()}
            row["record_ms_per_picture"] = {k: round(1000 * v, 2) for k, v in per.items()}
            row["record_ratio_per_picture"] = round(per["ours"] / per["ffmpeg"], 3)
            row["record_repeated_ours"] = [r["repeated"] for r in rec["ours"]]
            row["record_repeated_ffmpeg"] = [r["repeated"] for r in rec["ffmpeg"]]
            if args.format == "mp4":
                alone = encoder_alone(env, size, node, 10 * args.fps)
                row["x264_alone_ms_per_picture"] = round(1000 * alone, 2)
                row["x264_alone_share_of_ffmpeg"] = round(alone / per["ffmpeg"], 3)
                print("  x264 alone on the camera's pictures: %.2f ms per picture = %.3f of the reference's"
                      % (1000 * alone, row["x264_alone_share_of_ffmpeg"]), flush=True)
            print("  medians: ours %.2f, ffmpeg %.2f s CPU -> ours/ffmpeg %.3f; per recorded camera picture %s ms"
                  " -> %.3f; repeated pictures ours %s, ffmpeg %s"
                  % (row["record_cpu_s"]["ours"], row["record_cpu_s"]["ffmpeg"], row["record_ratio"],
                     row["record_ms_per_picture"], row["record_ratio_per_picture"], row["record_repeated_ours"],
                     row["record_repeated_ffmpeg"]), flush=True)
        summary.append(row)
    print("load after: " + load())
    print(json.dumps(summary))
finally:
    services.stop()
EOF
