#!/usr/bin/env bash
# Records the same thing with build/bin/orvinta-bench and with the ffmpeg command, side by side,
# and prints both sides' medians and the CPU ratio ours/ffmpeg.
#
#   scripts/bench-vs-ffmpeg.sh [--size WxH] [--fps N] [--seconds S] [--format avi|wmv]
#       [--audio test|pulse|none] [--overlay PNG] [--pause-at S --pause-for S]
#       [--camera test|mjpeg|mjpeg:FILE] [--preview WxH] [--floor]
#       [--runs N] [--bench PATH] [--keep DIR]
#
# The reference is the command a skilled ffmpeg user writes for the same job: the camera (a
# real-time lavfi testsrc2 at the size and rate, or the same MJPEG file read in real time and
# decoded), the same frame-size overlay PNG blended by the overlay filter in the video's own
# YUV 4:2:0 (its default; the picture's alpha is converted once), the same encoders at the same
# settings as the engine (AVI: msmpeg4v2 at quantiser 4 + libmp3lame 128 kbit/s; WMV: wmv2 at
# quantiser 4 + wmav2 128 kbit/s), and the sound from a lavfi sine at 44100 Hz stereo (--audio
# test) or the PulseAudio default source in its own format (--audio pulse). A pause is the same
# span cut out of what is encoded while the source keeps running, as the engine does. The
# reference's negotiated pixel formats are printed, so a ratio is never trusted blind.
# --camera mjpeg makes a 10 s MJPEG AVI of testsrc2 at the size (4:2:2 at quantiser 3, what USB
# webcams send) that both sides play in a loop; mjpeg:FILE uses a file of your own.
# --preview WxH runs ours a second time making preview pictures as the window does (on the
# capture thread, taken by the window's), and prints what the preview adds to the whole process
# and, of that, to the window's thread. --floor also runs the reference without its watermark
# (the overlay filter left out, all else the same) and prints its ratio to the full reference:
# how much of the reference is the camera and the encoders alone, which no recorder using these
# encoders can save. Every side runs under /usr/bin/time (user + system CPU, wall time, peak
# RSS), alternating, --runs times each (default 3). Without the bench binary only the reference
# runs.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
size=1280x720 fps=30 seconds=10 format=avi audio=test overlay="" pause_at="" pause_for=0 runs=3
bench="$here/../build/bin/orvinta-bench" keep="" camera=test preview="" floor=0

usage() { awk 'NR > 1 && !/^#/ { exit } NR > 1' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
while [ $# -gt 0 ]; do
  if [ "$1" = --floor ]; then floor=1; shift; continue; fi
  [ $# -ge 2 ] || usage
  case "$1" in
    --size) size=$2 ;; --fps) fps=$2 ;; --seconds) seconds=$2 ;; --format) format=$2 ;;
    --audio) audio=$2 ;; --overlay) overlay=$2 ;; --pause-at) pause_at=$2 ;; --pause-for) pause_for=$2 ;;
    --runs) runs=$2 ;; --bench) bench=$2 ;; --keep) keep=$2 ;;
    --camera) camera=$2 ;; --preview) preview=$2 ;;
    *) usage ;;
  esac
  shift 2
done

die() { echo "bench-vs-ffmpeg: $*" >&2; exit 2; }
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || die "--size takes WIDTHxHEIGHT"
[[ $fps =~ ^[0-9]+(\.[0-9]+)?$ ]] || die "--fps takes a number"
[[ $seconds =~ ^[0-9]+(\.[0-9]+)?$ ]] || die "--seconds takes a number"
[[ $runs =~ ^[1-9][0-9]*$ ]] || die "--runs takes a whole number"
case $format in avi|wmv) ;; *) die "--format takes avi or wmv" ;; esac
case $audio in test|pulse|none) ;; *) die "--audio takes test, pulse or none" ;; esac
case $camera in test|mjpeg|mjpeg:?*) ;; *) die "--camera takes test, mjpeg or mjpeg:FILE" ;; esac
[ -z "$preview" ] || [[ $preview =~ ^[0-9]+x[0-9]+$ ]] || die "--preview takes WIDTHxHEIGHT"
if [ -n "$pause_at" ]; then
  [[ $pause_at =~ ^[0-9]+(\.[0-9]+)?$ && $pause_for =~ ^[0-9]+(\.[0-9]+)?$ ]] || die "--pause-at and --pause-for take numbers"
fi
command -v ffmpeg >/dev/null || die "ffmpeg is not installed (scripts/install-deps.sh)"
[ -x /usr/bin/time ] || die "/usr/bin/time is not installed (scripts/install-deps.sh)"

work=${keep:-$(mktemp -d /tmp/orvinta-bench.XXXXXX)}
mkdir -p "$work" || die "cannot create $work"
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT

if [ -z "$overlay" ]; then
  overlay="$work/overlay-$size.png"
  python3 "$here/make-overlay.py" "$size" "$overlay" || die "cannot make the overlay picture"
fi
[ -r "$overlay" ] || die "cannot read $overlay"

mjpeg=""
case $camera in
  mjpeg)
    mjpeg="$work/camera-$size-$fps.avi"
    if [ ! -s "$mjpeg" ]; then
      ffmpeg -nostdin -v error -y -f lavfi -i "testsrc2=size=$size:rate=$fps:duration=10" \
        -c:v mjpeg -q:v 3 -pix_fmt yuvj422p -f avi "$mjpeg" || die "cannot make the MJPEG camera file"
    fi ;;
  mjpeg:*) mjpeg=${camera#mjpeg:} ;;
esac
[ -z "$mjpeg" ] || [ -r "$mjpeg" ] || die "cannot read $mjpeg"

have_bench=1
if [ ! -x "$bench" ]; then
  have_bench=0
  echo "bench-vs-ffmpeg: $bench not found: running the ffmpeg side only" >&2
fi

# --- the reference command -------------------------------------------------------------------
if [ "$format" = avi ]; then
  venc=(-c:v msmpeg4v2 -q:v 4) aenc=(-c:a libmp3lame -b:a 128k)
else
  venc=(-c:v wmv2 -q:v 4) aenc=(-c:a wmav2 -b:a 128k)
fi
if [ -n "$mjpeg" ]; then
  inputs=(-re -stream_loop -1 -t "$seconds" -i "$mjpeg" -i "$overlay")
else
  inputs=(-re -f lavfi -i "testsrc2=size=$size:rate=$fps:duration=$seconds" -i "$overlay")
fi
vchain="[0:v][1:v]overlay=0:0"
achain=""
case $audio in
  test)
    inputs+=(-re -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=$seconds")
    achain="[2:a]aformat=sample_rates=44100:channel_layouts=stereo" ;;
  pulse)
    # The engine records the default source in its own format (at most stereo); so does this.
    src=$(pactl get-default-source 2>/dev/null) || die "no PulseAudio server answers"
    spec=$(pactl list short sources | awk -v s="$src" '$2 == s { print $5, $6 }')
    ch=$(echo "$spec" | sed -n 's/^\([0-9]*\)ch.*/\1/p'); rate=$(echo "$spec" | sed -n 's/.* \([0-9]*\)Hz.*/\1/p')
    ch=${ch:-2}; rate=${rate:-44100}; [ "$ch" -gt 2 ] && ch=2
    layout=$([ "$ch" = 1 ] && echo mono || echo stereo)
    inputs+=(-f pulse -sample_rate "$rate" -channels "$ch" -t "$seconds" -i "$src")
    achain="[2:a]aformat=sample_rates=$rate:channel_layouts=$layout" ;;
esac
if [ -n "$pause_at" ] && [ "$pause_for" != 0 ]; then
  pause_end=$(python3 -c "print($pause_at + $pause_for)")
  vchain+=",select='not(between(t\\,$pause_at\\,$pause_end))',setpts=N/FRAME_RATE/TB"
  [ -n "$achain" ] && achain+=",aselect='not(between(t\\,$pause_at\\,$pause_end))',asetpts=N/SR/TB"
fi
graph="$vchain[v]"
maps=(-map "[v]")
if [ -n "$achain" ]; then
  graph+=";$achain[a]"
  maps+=(-map "[a]")
  outcodecs=("${venc[@]}" "${aenc[@]}")
else
  outcodecs=("${venc[@]}")
fi
floor_graph="[0:v]null${graph#\[0:v\]\[1:v\]overlay=0:0}"

run_ffmpeg() { # run index [filter graph]
  local out="$work/ffmpeg-$1.$format" tf="$work/ffmpeg-$1.time" log="$work/ffmpeg-$1.log"
  /usr/bin/time -o "$tf" -f '%U %S %e %M' \
    ffmpeg -nostdin -hide_banner -v verbose -y "${inputs[@]}" -filter_complex "${2:-$graph}" "${maps[@]}" "${outcodecs[@]}" \
    -f "$([ "$format" = avi ] && echo avi || echo asf)" "$out" >"$log" 2>&1 || { tail -5 "$log" >&2; return 1; }
  python3 - "$tf" "$out" "$log" <<'EOF'
import json, os, re, sys
user, sys_, wall, rss = open(sys.argv[1]).read().split()[-4:]
log = open(sys.argv[3], errors="replace").read().replace("\r", "\n")
stats = [l for l in log.splitlines() if l.startswith("frame=")]
last = stats[-1] if stats else ""
def field(name):
    m = re.search(name + r"=\s*(\d+)", last)
    return int(m.group(1)) if m else 0
print(json.dumps({"frames_written": field("frame"), "frames_dropped": field("drop"),
                  "frames_duplicated": field("dup"), "cpu_user_s": float(user), "cpu_sys_s": float(sys_),
                  "wall_s": float(wall), "peak_rss_mb": round(int(rss) / 1024, 1),
                  "bytes_written": os.path.getsize(sys.argv[2])}))
EOF
}

run_ours() { # run index [preview size]
  local out="$work/ours-$1.$format" tf="$work/ours-$1.time" log="$work/ours-$1.log"
  local args=(--size "$size" --fps "$fps" --seconds "$seconds" --format "$format" --audio "$audio"
              --overlay "$overlay" --out "$out")
  [ -n "$mjpeg" ] && args+=(--camera "mjpeg:$mjpeg")
  [ -n "${2:-}" ] && args+=(--preview "$2")
  [ -n "$pause_at" ] && args+=(--pause-at "$pause_at" --pause-for "$pause_for")
  /usr/bin/time -o "$tf" -f '%U %S %e %M' "$bench" "${args[@]}" >"$log" 2>"$log.err" \
    || { tail -5 "$log.err" >&2; return 1; }
  python3 - "$tf" "$log" <<'EOF'
import json, sys
user, sys_, wall, rss = open(sys.argv[1]).read().split()[-4:]
lines = [l for l in open(sys.argv[2]) if l.strip().startswith("{")]
if not lines:
    sys.exit("orvinta-bench printed no figures")
d = json.loads(lines[-1])
# Measured from outside like the reference, so both sides count the same way; the bench's own
# figures are kept beside them.
d.update({"bench_cpu_user_s": d.get("cpu_user_s"), "bench_cpu_sys_s": d.get("cpu_sys_s"),
          "cpu_user_s": float(user), "cpu_sys_s": float(sys_), "wall_s": float(wall),
          "peak_rss_mb": round(int(rss) / 1024, 1)})
print(json.dumps(d))
EOF
}

echo "size $size, $fps fps, $seconds s, $format, audio $audio, camera ${mjpeg:-test}, overlay $overlay${pause_at:+, pause at $pause_at s for $pause_for s}${preview:+, preview $preview}, $runs runs each"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
: > "$work/ours.jsonl"; : > "$work/ffmpeg.jsonl"; : > "$work/preview.jsonl"; : > "$work/floor.jsonl"
for i in $(seq "$runs"); do
  if [ $have_bench = 1 ]; then
    r=$(run_ours "$i") || die "orvinta-bench failed (run $i)"
    echo "ours    #$i $r"; echo "$r" >> "$work/ours.jsonl"
  fi
  r=$(run_ffmpeg "$i") || die "the ffmpeg command failed (run $i)"
  echo "ffmpeg  #$i $r"; echo "$r" >> "$work/ffmpeg.jsonl"
  if [ $have_bench = 1 ] && [ -n "$preview" ]; then
    r=$(run_ours "p$i" "$preview") || die "orvinta-bench with preview failed (run $i)"
    echo "preview #$i $r"; echo "$r" >> "$work/preview.jsonl"
  fi
  if [ $floor = 1 ]; then
    r=$(run_ffmpeg "f$i" "$floor_graph") || die "the ffmpeg command without the watermark failed (run $i)"
    echo "floor   #$i $r"; echo "$r" >> "$work/floor.jsonl"
  fi
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
# What the reference really negotiated: the overlay's formats and every automatic conversion.
grep -hE "Parsed_overlay_0 .*main w:|auto_scale_[0-9]+ .* -> " "$work/ffmpeg-1.log" | sed 's/^/reference graph: /' | sort -u

python3 - "$work/ours.jsonl" "$work/ffmpeg.jsonl" "$size" "$fps" "$seconds" "$format" "$audio" "$work/preview.jsonl" "${mjpeg:-test}" "$work/floor.jsonl" <<'EOF'
import json, statistics, sys
def load(path):
    return [json.loads(l) for l in open(path) if l.strip()]
def medians(runs):
    if not runs:
        return None
    keys = [k for k in runs[0] if all(isinstance(r.get(k), (int, float)) for r in runs)]
    m = {k: statistics.median(r[k] for r in runs) for k in keys}
    m["cpu_s"] = statistics.median(r["cpu_user_s"] + r["cpu_sys_s"] for r in runs)
    return m
ours, ref, prev = medians(load(sys.argv[1])), medians(load(sys.argv[2])), medians(load(sys.argv[8]))
floor = medians(load(sys.argv[10]))
ratio = round(ours["cpu_s"] / ref["cpu_s"], 3) if ours and ref and ref["cpu_s"] > 0 else None
floor_ratio = round(floor["cpu_s"] / ref["cpu_s"], 3) if floor and ref and ref["cpu_s"] > 0 else None
prev_ratio = round(prev["cpu_s"] / ref["cpu_s"], 3) if prev and ref and ref["cpu_s"] > 0 else None
prev_cost = round(prev["cpu_s"] / ours["cpu_s"] - 1, 3) if prev and ours and ours["cpu_s"] > 0 else None
rows = ["cpu_s", "cpu_user_s", "cpu_sys_s", "ui_cpu_s", "wall_s", "peak_rss_mb", "bytes_written",
        "frames_captured", "frames_written", "frames_dropped", "frames_duplicated", "preview_pictures"]
cols = [("ours", ours), ("ffmpeg", ref)] + ([("ours+preview", prev)] if prev else []) \
    + ([("ffmpeg-no-wm", floor)] if floor else [])
print("\nmedians            " + " ".join("%14s" % c for c, _ in cols))
for k in rows:
    fmt = lambda m: ("%14.3f" % m[k]) if m and k in m else "%14s" % "-"
    print("%-18s %s" % (k, " ".join(fmt(m) for _, m in cols)))
print("cpu ratio ours/ffmpeg: %s" % (ratio if ratio is not None else "n/a (no bench binary)"))
# The window thread's own figure: what taking and handling the pictures costs there, without the
# spread of the encoder threads between runs.
ui_cost = round((prev["ui_cpu_s"] - ours["ui_cpu_s"]) / ours["cpu_s"], 3) \
    if prev and ours and "ui_cpu_s" in prev and "ui_cpu_s" in ours and ours["cpu_s"] > 0 else None
if prev:
    print("cpu ratio ours+preview/ffmpeg: %s; the preview adds %.1f %% CPU" % (prev_ratio, 100 * prev_cost))
    if ui_cost is not None:
        print("of which on the window thread: %.1f %% of ours" % (100 * ui_cost))
if floor:
    print("cpu ratio ffmpeg without the watermark/ffmpeg: %s (the camera and the encoders alone)" % floor_ratio)
print(json.dumps({"size": sys.argv[3], "fps": float(sys.argv[4]), "seconds": float(sys.argv[5]),
                  "format": sys.argv[6], "audio": sys.argv[7], "camera": sys.argv[9], "ours": ours, "ffmpeg": ref,
                  "ours_preview": prev, "cpu_ratio": ratio, "cpu_ratio_preview": prev_ratio,
                  "preview_cost": prev_cost, "preview_ui_cost": ui_cost,
                  "ffmpeg_no_watermark": floor, "cpu_ratio_no_watermark": floor_ratio}))
EOF
