#!/usr/bin/env bash
# What MP4 recordings cost in bytes and in time at the stop, recorded by the engine's recorder
# (build/bin/orvinta-bench --encode: every picture of an MJPEG camera file, in order, at the
# camera's rate, not in real time, so that a busy machine loses none).
#
#   scripts/bench-mp4.sh [--seconds 60] [--rewrite-minutes 10] [--runs 3] [--build DIR]
#       [--skip-quality] [--skip-rewrite] [--keep DIR]
#
# - Bytes for the picture: the simulated 1280x720@30 camera's own MJPEG pictures (captured from
#   it with `ffmpeg -f v4l2 ... -c:v copy`) and a flat pattern (testsrc2 as MJPEG, 4:2:2 at
#   quantiser 3, what USB webcams send), --seconds of each recorded in AVI with the default
#   compressor (MPEG-4 v2 at quantiser 4) and in MP4 at CRF 18, 23 and 28, without sound. For
#   each: the bytes of the video stream, and the PSNR of the pictures the file holds against
#   the camera's pictures (ffmpeg's psnr filter, both made yuv420p, picture by picture).
# - The rewrite at the stop: a fragmented 1920x1080 MP4 of --rewrite-minutes, as a recording of
#   the simulated camera leaves it (20 s recorded by the engine, repeated by stream copy to the
#   length), turned into one piece with its index in front by the program's own code
#   (orvinta-bench --rewrite); its time, and the peak bytes the folder holds meanwhile against
#   the recording's size. --runs times; medians.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ORVINTA_SCRIPT=$0 PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}" exec python3 - "$@" <<'EOF'
import argparse, json, os, re, shutil, statistics, subprocess, tempfile, threading, time
import webcam_run as w

ap = argparse.ArgumentParser(prog="bench-mp4.sh")
ap.add_argument("--seconds", type=float, default=60)
ap.add_argument("--rewrite-minutes", type=float, default=10)
ap.add_argument("--runs", type=int, default=3)
ap.add_argument("--build", default=os.path.join(w.ROOT, "build"))
ap.add_argument("--skip-quality", action="store_true")
ap.add_argument("--skip-rewrite", action="store_true")
ap.add_argument("--keep", default="")
args = ap.parse_args()
bench = os.path.join(args.build, "bin", "orvinta-bench")
if not os.access(bench, os.X_OK):
    w.die(bench + " is not built")
library = w.simcam_library(args.build)
work = args.keep or tempfile.mkdtemp(prefix="orvinta-mp4.")
os.makedirs(work, exist_ok=True)
FPS = 30


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def run(cmd, env=None, **kw):
    r = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)
    if r.returncode != 0:
        w.die("%s failed:\n%s" % (" ".join(cmd), r.stderr[-2000:]))
    return r


def camera_pictures(size, seconds, path):
    """The simulated camera's own MJPEG pictures, as it sends them."""
    if os.path.exists(path):
        return path
    env = dict(os.environ)
    env.update(w.camera_env(library, size, FPS))
    node = w.camera_node(env)
    run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "v4l2", "-input_format", "mjpeg", "-video_size", size,
         "-framerate", str(FPS), "-i", node, "-t", str(seconds), "-c:v", "copy", "-f", "avi", path], env)
    return path


def flat_pictures(size, seconds, path):
    if not os.path.exists(path):
        run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
             "testsrc2=size=%s:rate=%d:duration=%g" % (size, FPS, seconds), "-c:v", "mjpeg", "-q:v", "3",
             "-pix_fmt", "yuvj422p", "-f", "avi", path])
    return path


def record(source, fmt, crf, out):
    r = run([bench, "--encode", source, "--fps", str(FPS), "--format", fmt, "--crf", str(crf), "--out", out])
    return json.loads(r.stdout.strip().splitlines()[-1])


def video_bytes(path):
    r = run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=size", "-of", "csv=p=0",
             path])
    return sum(int(x) for x in r.stdout.split())


def psnr(recording, source):
    graph = "[0:v]format=yuv420p,setpts=N/%d/TB[r];[1:v]format=yuv420p,setpts=N/%d/TB[s];[r][s]psnr" % (FPS, FPS)
    r = run(["ffmpeg", "-nostdin", "-v", "info", "-i", recording, "-i", source, "-lavfi", graph, "-f", "null", "-"])
    m = re.search(r"PSNR y:\S+ u:\S+ v:\S+ average:(\S+)", r.stderr)
    return float(m.group(1)) if m else None


summary = {"load_before": load()}
if not args.skip_quality:
    size = "1280x720"
    sources = {"camera": camera_pictures(size, args.seconds, os.path.join(work, "camera-720p.avi")),
               "flat": flat_pictures(size, args.seconds, os.path.join(work, "flat-720p.avi"))}
    table = []
    for name, source in sources.items():
        for fmt, crf in (("avi", 0), ("mp4", 18), ("mp4", 23), ("mp4", 28)):
            out = os.path.join(work, "q-%s-%s-%d.%s" % (name, fmt, crf, fmt))
            facts = record(source, fmt, crf, out)
            value = psnr(out, source)
            row = {"source": name, "format": fmt, "crf": crf or None, "video_mb": round(video_bytes(out) / 1e6, 2),
                   "psnr_db": value, "pictures": facts.get("frames_written"),
                   "duplicated": facts.get("frames_duplicated")}
            table.append(row)
            print("  %-6s %-3s %-7s %8.2f MB video, PSNR %s dB (%s pictures, %s repeated)" % (
                name, fmt, "CRF %d" % crf if crf else "default", row["video_mb"], value, row["pictures"],
                row["duplicated"]), flush=True)
    summary["quality"] = table

if not args.skip_rewrite:
    size = "1920x1080"
    seg = os.path.join(work, "segment-1080p.mp4")
    if not os.path.exists(seg):
        source = camera_pictures(size, 20, os.path.join(work, "camera-1080p.avi"))
        record(source, "mp4", 23, seg)
    master = os.path.join(work, "fragmented-%gmin.mp4" % args.rewrite_minutes)
    if not os.path.exists(master):
        seconds = float(run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0",
                             seg]).stdout)
        loops = int(args.rewrite_minutes * 60 / seconds) + 1
        run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-stream_loop", str(loops), "-i", seg, "-c", "copy", "-t",
             str(args.rewrite_minutes * 60), "-movflags", "frag_keyframe+empty_moov+default_base_moof",
             "-frag_duration", "1000000", master])
    folder = os.path.join(work, "rewrite")
    os.makedirs(folder, exist_ok=True)
    target = os.path.join(folder, "Videoclip1.mp4")
    runs = []
    for i in range(args.runs):
        shutil.copyfile(master, target)
        os.sync()
        before = os.path.getsize(target)
        peak = [0]
        done = threading.Event()

        def watch():
            while not done.is_set():
                total = 0
                for e in os.scandir(folder):
                    try:
                        total += e.stat(follow_symlinks=False).st_size
                    except FileNotFoundError:
                        pass
                peak[0] = max(peak[0], total)
                time.sleep(0.01)

        t = threading.Thread(target=watch)
        t.start()
        r = subprocess.run([bench, "--rewrite", target], stdout=subprocess.PIPE, text=True)
        done.set()
        t.join()
        facts = json.loads(r.stdout.strip() or "{}")
        if r.returncode != 0:
            w.die("the rewrite failed: %s" % facts)
        runs.append({"seconds": facts["seconds"], "recording_mb": round(before / 1e6, 1),
                     "peak_mb": round(peak[0] / 1e6, 1), "result_mb": round(os.path.getsize(target) / 1e6, 1)})
        print("  rewrite #%d %.2f s, recording %.1f MB, peak in the folder %.1f MB, result %.1f MB" % (
            i + 1, runs[-1]["seconds"], runs[-1]["recording_mb"], runs[-1]["peak_mb"], runs[-1]["result_mb"]),
            flush=True)
    summary["rewrite"] = {"minutes": args.rewrite_minutes,
                          "median_seconds": statistics.median(r["seconds"] for r in runs),
                          "recording_mb": runs[0]["recording_mb"],
                          "median_peak_mb": statistics.median(r["peak_mb"] for r in runs), "runs": runs}
summary["load_after"] = load()
print(json.dumps(summary))
if not args.keep:
    shutil.rmtree(work, ignore_errors=True)
EOF
