"""The real program and the ffmpeg tools on a simulated USB webcam: what scripts/bench-webcam.sh
and scripts/soak.sh share. Each run gets a home of its own (settings written before the start,
recordings in its Documents folder), the X server and sound server of the test services, and
the simulated camera loaded into the process (LD_PRELOAD), so the program finds it in /dev as it
finds a real one. A process's CPU time is read from /proc over a window of wall-clock time, the
same way for every side."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TICK = os.sysconf("SC_CLK_TCK")


def die(text):
    raise SystemExit("%s: %s" % (os.path.basename(os.environ.get("ORVINTA_SCRIPT", "webcam_run")), text))


# --- the test services and the simulated camera --------------------------------------------

class Services:
    """The X server and sound server: those in DISPLAY/PULSE_SERVER when they answer, else a
    private set started by scripts/test-services.sh (stopped by stop())."""

    def __init__(self):
        self.envfile = tempfile.mktemp(prefix="orvinta-services.")
        env = dict(os.environ)
        r = subprocess.run(["bash", os.path.join(HERE, "test-services.sh"), "start", self.envfile], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            die("the test services did not start: " + r.stderr.strip())
        self.env = {}
        for line in open(self.envfile):
            m = re.match(r"export (\w+)=(.*)", line.strip())
            if m:
                self.env[m.group(1)] = m.group(2).strip("'\"")

    def stop(self):
        subprocess.run(["bash", os.path.join(HERE, "test-services.sh"), "stop", self.envfile],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def simcam_library(build):
    library = os.path.join(build, "lib", "libsimcam.so")
    if not os.path.isfile(library):
        die("%s is not built (cmake --build %s --target orvinta_simcam)" % (library, build))
    return library


def camera_env(library, size, fps):
    """The environment that makes one simulated MJPEG webcam appear (tests/support/simcam),
    offering only size at fps, so the program's choice cannot differ from the reference's."""
    return {"LD_PRELOAD": library, "SIMCAM": "name=Bench Webcam;modes=mjpeg:%s@%s;meta=0" % (size, fps)}


def camera_node(env):
    """The /dev/videoN the simulated camera appears at, as seen by a process with env."""
    r = subprocess.run(["sh", "-c", "ls /dev | grep '^video'"], env=env, stdout=subprocess.PIPE, text=True)
    nodes = r.stdout.split()
    if not nodes:
        die("the simulated camera does not appear in /dev")
    return "/dev/" + nodes[0]


# --- processes ------------------------------------------------------------------------------

def cpu_seconds(pid):
    """User + system CPU time of the process so far (all its threads)."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def open_descriptors(pid):
    return len(os.listdir("/proc/%d/fd" % pid))


def cpu_over_all(procs, seconds):
    """CPU seconds each process spends over the same next `seconds` of wall-clock time (None if
    one ended before)."""
    t0, c0 = time.monotonic(), [cpu_seconds(p.pid) for p in procs]
    time.sleep(seconds)
    if any(p.poll() is not None for p in procs):
        return None
    c1, t1 = [cpu_seconds(p.pid) for p in procs], time.monotonic()
    return [(b - a) * seconds / (t1 - t0) for a, b in zip(c0, c1)]


def cpu_over(proc, seconds):
    """CPU seconds the process spends over the next `seconds` of wall-clock time (None if it
    ended before)."""
    cpu = cpu_over_all([proc], seconds)
    return cpu[0] if cpu else None


def end(proc, timeout=30):
    """SIGTERM (the program finishes its recording and quits), then SIGKILL after timeout."""
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def tool(args, env):
    r = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=30)
    return r.stdout.strip()


class Program:
    """The real program in a home of its own, with the simulated camera loaded."""

    def __init__(self, binary, env, settings, platform=None):
        """platform: variables that put the window elsewhere (QT_QPA_PLATFORM, WAYLAND_DISPLAY,
        QT_SCALE_FACTOR); by default the X server's, unscaled."""
        self.home = tempfile.mkdtemp(prefix="orvinta-run.")
        data = os.path.join(self.home, ".local/share/Vantorel/Orvinta")
        os.makedirs(data)
        run = os.path.join(self.home, "run")
        os.makedirs(run, mode=0o700)
        with open(os.path.join(data, "Config.ini"), "w") as f:
            for section, keys in settings.items():
                f.write("[%s]\n" % section)
                for k, v in keys.items():
                    f.write("%s=%s\n" % (k, v))
        self.env = dict(env)
        self.env.update({"HOME": self.home, "XDG_RUNTIME_DIR": run})
        for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "QT_QPA_PLATFORM"):
            self.env.pop(name, None)
        self.env.update(platform or {})
        self.log = open(os.path.join(self.home, "program.log"), "w")
        self.proc = subprocess.Popen([binary], env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        self.window = None

    @property
    def pid(self):
        return self.proc.pid

    def output_folder(self):
        return os.path.join(self.home, "Documents/Vantorel/Orvinta")

    def wait_window(self, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.proc.poll() is None:
            ids = tool(["xdotool", "search", "--onlyvisible", "--name", "^Vantorel Orvinta$"], self.env).split()
            for i in ids:
                if "Geometry: 644x" in tool(["xdotool", "getwindowgeometry", i], self.env):
                    self.window = i
                    return i
            time.sleep(0.3)
        die("the program's window did not come (log: %s)" % self.log.name)

    def icon_name(self):
        out = tool(["xprop", "-id", self.window, "_NET_WM_ICON_NAME"], self.env)
        return out.split(" = ", 1)[-1].strip('"')

    def key(self, name):
        tool(["xdotool", "key", name], self.env)

    def click(self, x, y):
        """A left click at a place in the window."""
        tool(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1"], self.env)

    def wait_icon(self, predicate, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if predicate(self.icon_name()):
                return True
            time.sleep(0.2)
        return False

    def window_picture(self):
        """The window's pixels now (RGB), with its width."""
        geometry = tool(["xdotool", "getwindowgeometry", self.window], self.env)
        pos = re.search(r"Position: (\d+),(\d+)", geometry)
        size = re.search(r"Geometry: (\d+)x(\d+)", geometry)
        if not pos or not size:
            return b"", 0
        r = subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "x11grab", "-video_size",
                            "%sx%s" % size.groups(), "-i", "%s+%s,%s" % ((self.env["DISPLAY"],) + pos.groups()),
                            "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                           env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
        return r.stdout, int(size.group(1))

    def wait_live_preview(self, camera_size, timeout=20):
        """Until the window shows the camera's picture (its colour patch where the picture area
        of the default window has it) and the picture moves."""
        cw, ch = (int(v) for v in camera_size.split("x"))
        # the picture fitted into the 640x480 area whose top left is at PICTURE_AREA
        scale = min(640 / cw, 480 / ch)
        pw, ph = int(cw * scale) & ~1, int(ch * scale) & ~1
        x = PICTURE_AREA[0] + (640 - pw) // 2 + int(pw * (PATCH[0] + PATCH[2] / 2))
        y = PICTURE_AREA[1] + (480 - ph) // 2 + int(ph * (PATCH[1] + PATCH[3] / 2))
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.proc.poll() is None:
            a, width = self.window_picture()
            time.sleep(0.3)
            b, _ = self.window_picture()
            at = 3 * (y * width + x)
            if a and b and a != b and len(a) > at + 2:
                red, green, blue = a[at], a[at + 1], a[at + 2]
                if red > 150 and green < 110 and blue > 130:
                    return True
            time.sleep(0.5)
        die("the program shows no live camera picture (log: %s)" % self.log.name)

    def end(self, timeout=30):
        end(self.proc, timeout)
        self.log.close()

    def remove(self):
        shutil.rmtree(self.home, ignore_errors=True)


# The picture area's top left in the default main window (640x480 inside the frame below the
# toolbar), and the simulated camera's colour patch (left, top, width, height in fractions of the
# picture; tests/support/simcam/Scene.h).
PICTURE_AREA = (2, 89)
PATCH = (0.0625, 0.0833, 0.125, 0.1667)

# The audio panel's button in the default main window (bottom right of the picture area): it
# shows the panel with the level meter.
AUDIO_PANEL_BUTTON = (621, 549)


def default_settings(fps):
    """The settings a user has after choosing the camera's rate and turning off what would pop up
    over the window (the update check, the close question); the camera connects at start."""
    return {"Other": {"AutoConnect": 1, "FrameRate": fps, "CheckUpdateOnStart": 0, "NotCloseAsk": 1,
                      "ShowSaveMessage": 0}}


# --- recorded files -------------------------------------------------------------------------

def probe(path):
    """Stream facts and lengths of a recording: per stream codec, size, rate, and the length of
    the picture and sound from their packets."""
    r = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                        "stream=index,codec_type,codec_name,width,height,avg_frame_rate,sample_rate,channels,"
                        "bit_rate,nb_frames", "-of", "json", path], stdout=subprocess.PIPE, text=True)
    import json
    streams = json.loads(r.stdout or "{}").get("streams", [])
    out = {}
    for s in streams:
        kind = s.get("codec_type")
        if kind in ("video", "audio") and kind not in out:
            out[kind] = s
    # lengths from the decoded streams themselves: the last packet's end
    for kind, sel in (("video", "v:0"), ("audio", "a:0")):
        if kind not in out:
            continue
        r = subprocess.run(["ffprobe", "-v", "error", "-select_streams", sel, "-show_entries",
                            "packet=pts_time,duration_time", "-of", "csv=p=0", path],
                           stdout=subprocess.PIPE, text=True)
        last_end, count = 0.0, 0
        for line in r.stdout.split():
            parts = line.split(",")
            try:
                pts, dur = float(parts[0]), float(parts[1]) if len(parts) > 1 and parts[1] != "N/A" else 0.0
            except ValueError:
                continue
            count += 1
            last_end = max(last_end, pts + dur)
        out[kind]["seconds"] = last_end
        out[kind]["packets"] = count
    return out


def repeated_pictures(path):
    """Pictures of the recording that repeat the one before (a camera picture that did not make
    it into the file is filled with the previous one): consecutive equal decoded frames. The
    simulated camera's picture changes every time. Gives the count, the number of pictures, and
    the indices of the repeats."""
    r = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:v:0", "-f", "framemd5", "-"],
                       stdout=subprocess.PIPE, text=True)
    last, repeats, frames = None, [], 0
    for line in r.stdout.splitlines():
        if line.startswith("#"):
            continue
        digest = line.rsplit(",", 1)[-1].strip()
        if digest == last:
            repeats.append(frames)
        frames += 1
        last = digest
    return len(repeats), frames, repeats


def load_average():
    return float(open("/proc/loadavg").read().split()[0])
