// A USB webcam simulated inside one process: its device nodes, its V4L2 driver's answers, its
// pictures paced by the clock, and the faults real cameras show. Configured by SIMCAM (see
// README.md next to this file); inert without it.

#include "tests/support/simcam/SimCam.h"
#include "tests/support/simcam/Scene.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Ns = long long;

// The monotonic clock keeps picture pacing and timed faults independent of changes to the wall
// clock, and matches the timestamp type queryBuffer reports.
Ns nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return Ns(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// RTLD_NEXT looks for the symbol after this object in the search order, so the simulator reaches
// the next definition and not one of its own with the same name.
template <class F> F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int realOpen(const char *path, int flags, mode_t mode)
{
    // The lookup runs once, on the first call; later calls reuse the pointer. The other wrappers
    // below work the same way.
    static auto fn = real<int (*)(const char *, int, ...)>("open");
    return fn(path, flags, mode);
}
int realClose(int fd)
{
    static auto fn = real<int (*)(int)>("close");
    return fn(fd);
}
int realPpoll(pollfd *fds, nfds_t n, const timespec *t, const sigset_t *mask)
{
    static auto fn = real<int (*)(pollfd *, nfds_t, const timespec *, const sigset_t *)>("ppoll");
    return fn(fds, n, t, mask);
}
void *realMmap(void *addr, size_t len, int prot, int flags, int fd, off_t off)
{
    static auto fn = real<void *(*)(void *, size_t, int, int, int, off_t)>("mmap");
    return fn(addr, len, prot, flags, fd, off);
}
int realMunmap(void *addr, size_t len)
{
    static auto fn = real<int (*)(void *, size_t)>("munmap");
    return fn(addr, len);
}

// ---- the camera's description ------------------------------------------------------------------

struct Mode {
    uint32_t fourcc;
    int width, height;
    std::vector<int> rates; // pictures per second, the first is the default
};

struct Control {
    uint32_t id;
    std::string name;
    v4l2_ctrl_type type;
    int minimum, maximum, step, defaultValue, value;
    std::vector<std::string> menu; // by index from 0; an empty name is an index the camera skips
};

// The ways fill can damage an MJPEG picture: cut short, given a length of zero, or overwritten
// with noise after its first two bytes.
enum Corruption { Truncated, ZeroBytes, Garbage };

// A negative time means the fault is not set, while 0 means at once. parseFault fills these in
// seconds, and streamOn turns most of them into absolute times in Camera.
struct Faults {
    double unplugAfter = -1, replugAfter = -1; // seconds after the first STREAMON, after the unplug
    double stallAt = -1, stallFor = 0;
    double corruptRate = 0;
    std::vector<Corruption> corruptKinds;
    bool busyStream = false, busyOpen = false;
    double eioAt = -1;
};

// A buffer goes from Dequeued to Queued in VIDIOC_QBUF, to Done when fill writes a picture, and
// back to Dequeued when dequeue hands it out or streamOff resets it.
struct Buffer {
    enum State { Dequeued, Queued, Done } state = Dequeued;
    uint32_t bytesused = 0, sequence = 0, flags = 0;
    Ns stamp = 0;
};

// The one buffer queue of a camera. requestBuffers sets it up for the handle that asked, and
// releaseStream puts it back to these defaults, which mean no owner and no buffers.
struct Stream {
    uint64_t owner = 0; // the handle that holds the queue
    int memfd = -1;
    uint8_t *memory = nullptr;
    size_t bufferSize = 0;
    std::vector<Buffer> buffers;
    // Indexes into buffers, oldest first. An index sits in the list that matches its buffer's
    // state, and in neither while the buffer is Dequeued.
    std::deque<int> queued, done;
    bool streaming = false;
    Ns start = 0, interval = 0;
    long long next = 0; // the next picture the camera takes
};

struct Camera {
    int index = 0;
    std::string name, bus;
    int node = 0;
    bool metaNode = true;
    std::vector<Mode> modes;
    std::vector<Control> controls;
    Faults faults;
    int quality = 70;

    // mode is an index into modes, and rate an index into that mode's rates, so a change of mode
    // must also reset rate.
    int mode = 0, rate = 0;  // current format and rate
    Ns origin = 0;           // first STREAMON, the clock of the timed faults
    bool unplugged = false;
    // Absolute monotonic times. Zero means nothing is pending for unplugAt, replugAt and eioAt;
    // the stall covers stallFrom up to but not including stallUntil.
    Ns unplugAt = 0, replugAt = 0, stallFrom = 0, stallUntil = 0, eioAt = 0;
    uint64_t generation = 0; // files opened before an unplug stay dead
    Stream stream;
    std::map<std::string, std::vector<std::vector<uint8_t>>> pictures; // by format and size
    long long corruptSeen = 0;
};

// What the simulator knows about one open descriptor. The id is unique over the process, unlike
// the descriptor number, which the kernel reuses after a close, so stream ownership is compared by
// id.
struct Handle {
    Camera *camera;
    bool meta;
    uint64_t generation;
    uint64_t id;
};

// Progress through one listing of /dev: real entries until realDone, then simulated ones counted
// by injected. entry is the storage behind the pointer simcam_readdir returns.
struct DirState {
    bool realDone = false;
    size_t injected = 0;
    dirent64 entry{};
};

// Size of the fake table, which is indexed by descriptor; simcam_open refuses numbers from here
// on.
constexpr int kMaxFd = 65536;

// The mutex guards the cameras' changing state, the handles, the directories and the command
// progress. The list of cameras and the two paths are set while state() is first built and stay
// fixed afterwards.
struct State {
    std::mutex mutex;
    std::vector<std::unique_ptr<Camera>> cameras;
    std::map<int, Handle> handles;
    std::map<DIR *, DirState> dirs;
    // Atomic so that simcam_is_fake can look without the mutex. simcam_poll calls it while holding
    // that mutex, so taking the lock there would deadlock.
    std::atomic<uint8_t> fake[kMaxFd]{};
    // Starts at 1 because an owner of 0 marks a stream nobody holds.
    uint64_t nextHandle = 1;
    std::string logPath, commandsPath;
    Ns commandsCheckedAt = 0;
    size_t commandsDone = 0;
};

// The format attribute lets the compiler check the arguments against the format string.
void logEvent(State &s, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

State &state();

// ---- parsing SIMCAM ----------------------------------------------------------------------------

std::vector<std::string> split(const std::string &text, char sep)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(sep, from);
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}

std::string trimmed(const std::string &s)
{
    // Text of nothing but blanks finds no first character and gives an empty string; otherwise
    // both ends exist and the last is not before the first.
    const size_t a = s.find_first_not_of(" \t\n"), b = s.find_last_not_of(" \t\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::vector<Mode> defaultModes()
{
    return {{V4L2_PIX_FMT_YUYV, 640, 480, {30}},
            {V4L2_PIX_FMT_YUYV, 1280, 720, {10}},
            {V4L2_PIX_FMT_YUYV, 1920, 1080, {5}},
            {V4L2_PIX_FMT_MJPEG, 640, 480, {30, 15}},
            {V4L2_PIX_FMT_MJPEG, 1280, 720, {30, 15}},
            {V4L2_PIX_FMT_MJPEG, 1920, 1080, {30, 15}}};
}

// "mjpeg:1280x720@30/15,yuyv:640x480@30"
std::vector<Mode> parseModes(const std::string &text)
{
    std::vector<Mode> out;
    for (const std::string &item : split(text, ',')) {
        // atoi stops at the first character that is no digit, so the width ends at the 'x' and the
        // height at the '@'. An item missing one of the three marks is skipped.
        const size_t colon = item.find(':'), x = item.find('x'), at = item.find('@');
        if (colon == std::string::npos || x == std::string::npos || at == std::string::npos)
            continue;
        const std::string f = trimmed(item.substr(0, colon));
        // A format other than "mjpeg" is taken as YUYV.
        Mode m{f == "mjpeg" ? V4L2_PIX_FMT_MJPEG : V4L2_PIX_FMT_YUYV, std::atoi(item.c_str() + colon + 1),
               std::atoi(item.c_str() + x + 1), {}};
        for (const std::string &r : split(item.substr(at + 1), '/'))
            if (std::atoi(r.c_str()) > 0)
                m.rates.push_back(std::atoi(r.c_str()));
        // Later code divides by the rate and reads the first rate without checking, so a mode
        // needs positive sizes and at least one positive rate.
        if (m.width > 0 && m.height > 0 && !m.rates.empty())
            out.push_back(m);
    }
    // the driver lists formats in the order of its descriptors: group each format's sizes
    std::stable_sort(out.begin(), out.end(), [&](const Mode &a, const Mode &b) {
        auto first = [&](uint32_t f) {
            return std::find_if(out.begin(), out.end(), [&](const Mode &m) { return m.fourcc == f; }) - out.begin();
        };
        return first(a.fourcc) < first(b.fourcc);
    });
    return out;
}

// The last two numbers are the default and the current value, which start out equal. Auto exposure
// starts at 3, aperture priority, so controlFlags reports the exposure time as inactive until
// manual mode is set.
std::vector<Control> defaultControls()
{
    std::vector<Control> c = {
        {V4L2_CID_USER_CLASS, "User Controls", V4L2_CTRL_TYPE_CTRL_CLASS, 0, 0, 0, 0, 0, {}},
        {V4L2_CID_BRIGHTNESS, "Brightness", V4L2_CTRL_TYPE_INTEGER, -64, 64, 1, 0, 0, {}},
        {V4L2_CID_CONTRAST, "Contrast", V4L2_CTRL_TYPE_INTEGER, 0, 64, 1, 32, 32, {}},
        {V4L2_CID_SATURATION, "Saturation", V4L2_CTRL_TYPE_INTEGER, 0, 128, 1, 64, 64, {}},
        {V4L2_CID_AUTO_WHITE_BALANCE, "White Balance, Automatic", V4L2_CTRL_TYPE_BOOLEAN, 0, 1, 1, 1, 1, {}},
        {V4L2_CID_GAIN, "Gain", V4L2_CTRL_TYPE_INTEGER, 0, 100, 1, 0, 0, {}},
        {V4L2_CID_POWER_LINE_FREQUENCY, "Power Line Frequency", V4L2_CTRL_TYPE_MENU, 0, 2, 1, 1, 1,
         {"Disabled", "50 Hz", "60 Hz"}},
        {V4L2_CID_CAMERA_CLASS, "Camera Controls", V4L2_CTRL_TYPE_CTRL_CLASS, 0, 0, 0, 0, 0, {}},
        // like UVC cameras: only manual and aperture priority, the other indexes are skipped
        {V4L2_CID_EXPOSURE_AUTO, "Auto Exposure", V4L2_CTRL_TYPE_MENU, 0, 3, 1, 3, 3,
         {"", "Manual Mode", "", "Aperture Priority Mode"}},
        {V4L2_CID_EXPOSURE_ABSOLUTE, "Exposure Time, Absolute", V4L2_CTRL_TYPE_INTEGER, 3, 2047, 1, 250, 250, {}},
    };
    return c;
}

// Works on a copy and returns it, so options add up over repeated calls, and an unknown key
// changes nothing.
Faults parseFault(Faults f, const std::string &key, const std::string &value)
{
    if (key == "unplug")
        f.unplugAfter = std::atof(value.c_str());
    else if (key == "replug")
        f.replugAfter = std::atof(value.c_str());
    else if (key == "stall") {
        const auto parts = split(value, ':');
        f.stallAt = std::atof(parts[0].c_str());
        // "stall=5:2" stalls for 2 seconds, beginning 5 seconds after the first STREAMON; without
        // the second part the stall lasts 3 seconds.
        f.stallFor = parts.size() > 1 ? std::atof(parts[1].c_str()) : 3;
    } else if (key == "corrupt") {
        const auto parts = split(value, ':');
        f.corruptRate = std::atof(parts[0].c_str());
        // With a rate alone, the three kinds take turns in this order.
        const std::string kinds = parts.size() > 1 ? parts[1] : "truncated/zero/garbage";
        for (const std::string &k : split(kinds, '/')) {
            if (k == "truncated")
                f.corruptKinds.push_back(Truncated);
            else if (k == "zero")
                f.corruptKinds.push_back(ZeroBytes);
            else if (k == "garbage")
                f.corruptKinds.push_back(Garbage);
        }
    } else if (key == "busy") {
        // "busy=open" refuses to open the capture node. Another value, or none, lets the node open
        // but refuses to set a format, request buffers or start the stream.
        f.busyOpen = value == "open";
        f.busyStream = value != "open";
    } else if (key == "eio") {
        f.eioAt = std::atof(value.c_str());
    }
    return f;
}

// Cameras are separated by '|' and their options by ';', as in "name=A;unplug=2;replug=1|meta=0".
// That gives two cameras: the first is unplugged after 2 seconds and returns a second later, the
// second has no metadata node.
void parseConfig(State &s, const char *text)
{
    int nextNode = 0;
    for (const std::string &camText : split(text, '|')) {
        if (trimmed(camText).empty())
            continue;
        auto cam = std::make_unique<Camera>();
        // Equals the camera's place in the list, also when an earlier camera was dropped, because
        // a dropped one is not added. Commands address cameras by this number.
        cam->index = int(s.cameras.size());
        cam->name = "USB 2.0 HD Camera";
        cam->modes = defaultModes();
        cam->controls = defaultControls();
        // Marks the node number as not given; it is filled in below once the options are read.
        cam->node = -1;
        for (const std::string &opt : split(camText, ';')) {
            const size_t eq = opt.find('=');
            // Without '=' the whole option is the key and the value is empty, so a plain "busy"
            // works.
            const std::string key = trimmed(opt.substr(0, eq));
            const std::string value = eq == std::string::npos ? std::string() : trimmed(opt.substr(eq + 1));
            if (key == "name")
                cam->name = value;
            else if (key == "bus")
                cam->bus = value;
            else if (key == "node")
                cam->node = std::atoi(value.c_str());
            else if (key == "meta")
                cam->metaNode = value != "0";
            else if (key == "modes")
                cam->modes = parseModes(value);
            else if (key == "controls" && value == "none")
                cam->controls.clear();
            else if (key == "quality")
                cam->quality = std::clamp(std::atoi(value.c_str()), 10, 100);
            else if (!key.empty())
                cam->faults = parseFault(cam->faults, key, value);
        }
        // nearestMode and the current mode index rely on a list that is not empty, so a camera
        // whose modes all failed to parse is left out.
        if (cam->modes.empty())
            continue;
        if (cam->node < 0)
            cam->node = nextNode;
        // The metadata node takes the number after the capture node. Two cameras with default
        // options get nodes 0 and 1, then 2 and 3.
        nextNode = cam->node + (cam->metaNode ? 2 : 1);
        if (cam->bus.empty())
            cam->bus = "usb-0000:00:14.0-" + std::to_string(cam->index + 1);
        s.cameras.push_back(std::move(cam));
    }
}

State &state()
{
    // The first call reads the environment, and C++ makes other threads wait for it. parseConfig
    // gets the State as an argument because calling state() from inside this initialiser would
    // re-enter it, which is undefined.
    static State *s = [] {
        auto *st = new State; // never destroyed: other libraries' destructors may still call in
        if (const char *cfg = getenv("SIMCAM"))
            parseConfig(*st, cfg);
        if (const char *log = getenv("SIMCAM_LOG"))
            st->logPath = log;
        if (const char *cmd = getenv("SIMCAM_COMMANDS"))
            st->commandsPath = cmd;
        return st;
    }();
    return *s;
}

void logEvent(State &s, const char *fmt, ...)
{
    if (s.logPath.empty())
        return;
    char line[512];
    // The process id comes first so that lines from several processes sharing one log can be told
    // apart.
    int n = snprintf(line, sizeof line, "%d ", int(getpid()));
    va_list ap;
    va_start(ap, fmt);
    // vsnprintf returns the length the full text would have had, which may exceed the buffer. The
    // cap below brings it back to 510, leaving room for the newline that replaces the terminator.
    n += vsnprintf(line + n, sizeof line - size_t(n) - 1, fmt, ap);
    va_end(ap);
    n = std::min(n, int(sizeof line) - 2);
    line[n++] = '\n';
    // Opened for appending and written with a single call, so a line goes to the current end of
    // the file even when another process has written in between.
    const int fd = realOpen(s.logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ssize_t ignored = write(fd, line, size_t(n));
        (void)ignored;
        realClose(fd);
    }
}

// ---- faults on the clock and on command --------------------------------------------------------

void releaseStream(Camera &c)
{
    Stream &st = c.stream;
    // The length comes from the number of buffers, so memory and buffers have to be set together,
    // as requestBuffers does.
    if (st.memory)
        realMunmap(st.memory, st.bufferSize * st.buffers.size());
    if (st.memfd >= 0)
        realClose(st.memfd);
    st = Stream();
}

void unplug(State &s, Camera &c, Ns now)
{
    if (c.unplugged)
        return;
    c.unplugged = true;
    // Handles keep the generation they were opened with, so from here on they fail with ENODEV,
    // even after a replug.
    ++c.generation;
    releaseStream(c);
    // Without a configured delay the camera stays away until a replug command arrives. The delay
    // counts from the unplug, whichever way that came about.
    c.replugAt = c.faults.replugAfter >= 0 ? now + Ns(c.faults.replugAfter * 1e9) : 0;
    logEvent(s, "UNPLUG camera=%d", c.index);
}

// The generation stays as it is: unplug has already raised it, and the program must open the node
// again to get a working handle. Format and control values survive the unplug.
void replug(State &s, Camera &c)
{
    if (!c.unplugged)
        return;
    c.unplugged = false;
    c.replugAt = 0;
    logEvent(s, "REPLUG camera=%d", c.index);
}

// Looks at the file at most once in 50 ms, whichever camera's call leads here, and carries out the
// lines added since the last look. Lines have the form "stall 0 2.5": command, camera number and,
// for a stall, the seconds.
void readCommands(State &s, Ns now)
{
    if (s.commandsPath.empty() || now - s.commandsCheckedAt < 50000000LL)
        return;
    s.commandsCheckedAt = now;
    const int fd = realOpen(s.commandsPath.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return;
    std::string text;
    char buf[1024];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        text.append(buf, size_t(n));
    realClose(fd);
    const auto lines = split(text, '\n');
    // split gives one part more than there are newlines, so the size less one is the number of
    // complete lines. Fewer than were already done means the file was replaced, and reading starts
    // from its top.
    if (lines.size() - 1 < s.commandsDone) // written anew
        s.commandsDone = 0;
    // a command counts once its line is complete
    for (size_t i = s.commandsDone; i + 1 < lines.size(); ++i, ++s.commandsDone) {
        char what[32] = {};
        int cam = 0;
        double seconds = 0;
        // A line needs at least a command and the number of an existing camera. A line that fails
        // this is still counted as done, so it is not tried again.
        if (sscanf(lines[i].c_str(), "%31s %d %lf", what, &cam, &seconds) < 2 || cam < 0 ||
            cam >= int(s.cameras.size()))
            continue;
        Camera &c = *s.cameras[size_t(cam)];
        logEvent(s, "COMMAND %s", lines[i].c_str());
        if (!strcmp(what, "unplug"))
            unplug(s, c, now);
        else if (!strcmp(what, "replug"))
            replug(s, c);
        else if (!strcmp(what, "stall")) {
            c.stallFrom = now;
            c.stallUntil = now + Ns(seconds * 1e9);
        } else if (!strcmp(what, "eio"))
            c.eioAt = now;
    }
}

// Nothing runs in the background, so faults take effect when a call comes in. Entry points run
// this before they test unplugged; otherwise an unplug that is due would go unnoticed. It may
// release the stream, so stream state has to be read afterwards.
void updateFaults(State &s, Camera &c, Ns now)
{
    readCommands(s, now);
    if (c.unplugAt && now >= c.unplugAt) {
        // Cleared so that the timed unplug happens once and does not strike again after a replug.
        c.unplugAt = 0;
        unplug(s, c, now);
    }
    if (c.replugAt && now >= c.replugAt)
        replug(s, c);
}

// ---- pictures ----------------------------------------------------------------------------------

size_t imageSize(const Mode &m)
{
    return size_t(m.width) * size_t(m.height) * 2; // YUYV, and what UVC cameras give for MJPEG
}

// Returns the whole cycle for a mode, making it on first use. That can take a while and happens
// under the mutex, so streamOn calls it ahead of time and fill then finds it ready. The reference
// holds until the entry is erased for another YUYV size.
std::vector<std::vector<uint8_t>> &picturesFor(Camera &c, const Mode &m)
{
    const std::string key = std::to_string(m.fourcc) + ":" + std::to_string(m.width) + "x" + std::to_string(m.height);
    auto it = c.pictures.find(key);
    if (it != c.pictures.end())
        return it->second;
    // At 1920x1080 a YUYV picture is 4,147,200 bytes, so a cycle of 16 takes about 66 MB. JPEG
    // cycles are much smaller and stay cached.
    if (m.fourcc == V4L2_PIX_FMT_YUYV) // a few MB each: keep only the size being streamed
        for (auto i = c.pictures.begin(); i != c.pictures.end();)
            i = i->first.rfind(std::to_string(V4L2_PIX_FMT_YUYV) + ":", 0) == 0 ? c.pictures.erase(i) : std::next(i);
    std::vector<std::vector<uint8_t>> pics;
    const Ns began = nowNs();
    size_t total = 0;
    for (int i = 0; i < simcam::kPictures; ++i) {
        const std::vector<uint8_t> rgb = simcam::makeRgb(m.width, m.height, i);
        pics.push_back(m.fourcc == V4L2_PIX_FMT_MJPEG ? simcam::encodeJpeg(rgb, m.width, m.height, c.quality)
                                                      : simcam::rgbToYuyv(rgb, m.width & ~1, m.height));
        total += pics.back().size();
    }
    logEvent(state(), "PICTURES camera=%d %dx%d %s average=%zu bytes made in %lld ms", c.index, m.width, m.height,
             m.fourcc == V4L2_PIX_FMT_MJPEG ? "MJPG" : "YUYV", total / pics.size(), (nowNs() - began) / 1000000);
    return c.pictures.emplace(key, std::move(pics)).first->second;
}

// Spreads corrupt pictures evenly without a random source: picture k is hit when k times the rate
// passes a whole number. At 0.25 that is k = 3, 7, 11 and so on, and the whole number before the
// step picks the kind, so the kinds take turns.
bool corruptAt(const Faults &f, long long k, Corruption *kind)
{
    if (f.corruptRate <= 0 || f.corruptKinds.empty())
        return false;
    const long long before = (long long)(k * f.corruptRate), after = (long long)((k + 1) * f.corruptRate);
    if (after == before)
        return false;
    *kind = f.corruptKinds[size_t(before) % f.corruptKinds.size()];
    return true;
}

// Writes picture k into a buffer already taken off the queued list and moves it to done. k chooses
// the picture of the cycle and becomes the sequence number, so pictures lost in between show up as
// gaps.
void fill(Camera &c, int index, long long k, Ns stamp)
{
    Stream &st = c.stream;
    Buffer &b = st.buffers[size_t(index)];
    uint8_t *dst = st.memory + st.bufferSize * size_t(index);
    const Mode &m = c.modes[size_t(c.mode)];
    const std::vector<uint8_t> &pic = picturesFor(c, m)[size_t(k % simcam::kPictures)];
    // Keeps the copy inside the buffer, which requestBuffers made at least this large for the
    // current mode.
    size_t n = std::min(pic.size(), imageSize(m));
    memcpy(dst, pic.data(), n);
    Corruption kind;
    // YUYV pictures are left whole; corruption applies to MJPEG alone.
    if (m.fourcc == V4L2_PIX_FMT_MJPEG && corruptAt(c.faults, k, &kind)) {
        if (kind == Truncated)
            n = n * 2 / 5;
        else if (kind == ZeroBytes)
            n = 0;
        else {
            // Seeded from the picture number, so the same picture gets the same noise in another
            // run.
            uint32_t r = uint32_t(k) * 2654435761u + 1;
            for (size_t i = 2; i < n; ++i) { // keeps the start-of-image marker, the rest is noise
                r ^= r << 13;
                r ^= r >> 17;
                r ^= r << 5;
                dst[i] = uint8_t(r);
            }
        }
        ++c.corruptSeen;
    }
    b.state = Buffer::Done;
    b.bytesused = uint32_t(n);
    b.sequence = uint32_t(k);
    b.stamp = stamp;
    st.done.push_back(index);
}

// The camera takes every picture that is due by now; a picture finding no queued buffer is lost,
// as with a real driver.
void advance(Camera &c, Ns now)
{
    Stream &st = c.stream;
    if (!st.streaming)
        return;
    for (;;) {
        // Counted from the start and not from the previous picture, so late calls do not make the
        // rate drift.
        const Ns due = st.start + st.next * st.interval;
        if (due > now)
            return;
        // A stalled picture is skipped even with buffers waiting. The count still goes on, so the
        // sequence jumps when the stall ends.
        const bool stalled = due >= c.stallFrom && due < c.stallUntil;
        if (!stalled && !st.queued.empty()) {
            const int index = st.queued.front();
            st.queued.pop_front();
            fill(c, index, st.next, due);
        }
        ++st.next;
    }
}

// The earliest time at which waiting makes sense. During a stall that is its end, which may fall a
// little before the next picture; the callers' loops then wait again.
Ns nextDue(const Camera &c)
{
    const Stream &st = c.stream;
    Ns due = st.start + st.next * st.interval;
    if (due >= c.stallFrom && due < c.stallUntil)
        due = c.stallUntil;
    return due;
}

// ---- the driver's answers ----------------------------------------------------------------------

int fail(int e)
{
    errno = e;
    return -1;
}

const Mode *findMode(const Camera &c, uint32_t fourcc, int w, int h)
{
    for (const Mode &m : c.modes)
        if (m.fourcc == fourcc && m.width == w && m.height == h)
            return &m;
    return nullptr;
}

// What the camera can do that comes nearest to the request, as the UVC driver chooses.
int nearestMode(const Camera &c, uint32_t fourcc, int w, int h)
{
    const bool known = std::any_of(c.modes.begin(), c.modes.end(), [&](const Mode &m) { return m.fourcc == fourcc; });
    if (!known)
        fourcc = c.modes.front().fourcc;
    // The distance is the area the two sizes do not share. For 800x600, 640x480 gives 480,000 +
    // 307,200 - 2 * 307,200 = 172,800, and 1280x720 gives 441,600, so 640x480 wins. On a tie the
    // earlier mode stays.
    int best = -1;
    long long bestD = 0;
    for (size_t i = 0; i < c.modes.size(); ++i) {
        const Mode &m = c.modes[i];
        if (m.fourcc != fourcc)
            continue;
        const long long overlap = (long long)std::min(w, m.width) * std::min(h, m.height);
        const long long d = (long long)w * h + (long long)m.width * m.height - 2 * overlap;
        if (best < 0 || d < bestD) {
            best = int(i);
            bestD = d;
        }
    }
    return best;
}

void describe(const Mode &m, v4l2_pix_format *pix)
{
    *pix = v4l2_pix_format{};
    pix->width = uint32_t(m.width);
    pix->height = uint32_t(m.height);
    pix->pixelformat = m.fourcc;
    pix->field = V4L2_FIELD_NONE;
    // Compressed pictures have no fixed row length, so MJPEG reports 0.
    pix->bytesperline = m.fourcc == V4L2_PIX_FMT_YUYV ? uint32_t(m.width) * 2 : 0;
    pix->sizeimage = uint32_t(imageSize(m));
    pix->colorspace = V4L2_COLORSPACE_SRGB;
    // The magic value tells the program that the extended fields of the structure are valid.
    pix->priv = V4L2_PIX_FMT_PRIV_MAGIC;
}

Control *findControl(Camera &c, uint32_t id)
{
    for (Control &ctl : c.controls)
        if (ctl.id == id)
            return &ctl;
    return nullptr;
}

// Worked out at each query because one control depends on another: the exposure time is inactive
// while auto exposure is in a mode other than manual.
uint32_t controlFlags(Camera &c, const Control &ctl)
{
    // Class entries are headings in the list of controls; both flags together say that they can be
    // neither read nor written.
    if (ctl.type == V4L2_CTRL_TYPE_CTRL_CLASS)
        return V4L2_CTRL_FLAG_READ_ONLY | V4L2_CTRL_FLAG_WRITE_ONLY;
    if (ctl.id == V4L2_CID_EXPOSURE_ABSOLUTE) {
        const Control *autoExposure = findControl(c, V4L2_CID_EXPOSURE_AUTO);
        if (autoExposure && autoExposure->value != V4L2_EXPOSURE_MANUAL)
            return V4L2_CTRL_FLAG_INACTIVE;
    }
    if (ctl.id == V4L2_CID_EXPOSURE_AUTO || ctl.id == V4L2_CID_AUTO_WHITE_BALANCE)
        return V4L2_CTRL_FLAG_UPDATE;
    return 0;
}

// Checks and rounds a new value the way the V4L2 core does; 0 or an errno.
int checkValue(const Control &ctl, int *value)
{
    switch (ctl.type) {
    case V4L2_CTRL_TYPE_INTEGER: {
        long long v = std::clamp<long long>(*value, ctl.minimum, ctl.maximum);
        // Rounds to the nearest step counted from the minimum. With a range of 0 to 100 and step
        // 8, 13 becomes 16; 100 becomes 104, which the next line cuts back to 100.
        v = ctl.minimum + ((v - ctl.minimum + ctl.step / 2) / ctl.step) * ctl.step;
        *value = int(std::min<long long>(v, ctl.maximum));
        return 0;
    }
    case V4L2_CTRL_TYPE_BOOLEAN:
        *value = *value ? 1 : 0;
        return 0;
    case V4L2_CTRL_TYPE_MENU:
        if (*value < ctl.minimum || *value > ctl.maximum)
            return ERANGE;
        // An index inside the range may still be one the camera skips: auto exposure takes 1 and
        // 3, gives EINVAL for 0 and 2, and ERANGE for 4.
        return size_t(*value) < ctl.menu.size() && !ctl.menu[size_t(*value)].empty() ? 0 : EINVAL;
    default:
        return EACCES;
    }
}

// Returns 0 or an errno value, not -1, and stores the value as rounded by checkValue, so a caller
// that wants the value in effect has to read the control afterwards.
int setControl(State &s, Camera &c, uint32_t id, int value)
{
    Control *ctl = findControl(c, id);
    if (!ctl)
        return EINVAL;
    if (const int e = checkValue(*ctl, &value))
        return e;
    ctl->value = value;
    logEvent(s, "S_CTRL camera=%d id=0x%08x value=%d", c.index, id, value);
    return 0;
}

bool ownsOrFree(const Camera &c, const Handle &h)
{
    return c.stream.owner == 0 || c.stream.owner == h.id;
}

int queryBuffer(Camera &c, v4l2_buffer *b)
{
    Stream &st = c.stream;
    if (b->type != V4L2_BUF_TYPE_VIDEO_CAPTURE || b->index >= st.buffers.size())
        return fail(EINVAL);
    const Buffer &buf = st.buffers[b->index];
    // Saved because the next line clears the whole structure, including the index the program
    // passed in.
    const uint32_t index = b->index;
    *b = v4l2_buffer{};
    b->index = index;
    b->type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    b->memory = V4L2_MEMORY_MMAP;
    b->field = V4L2_FIELD_NONE;
    // The offset the program hands to mmap, where simcam_mmap turns it back into a buffer number.
    // Buffers lie bufferSize apart, while length below is the unrounded picture size.
    b->m.offset = uint32_t(st.bufferSize * index);
    b->length = uint32_t(imageSize(c.modes[size_t(c.mode)]));
    b->bytesused = buf.bytesused;
    b->sequence = buf.sequence;
    b->timestamp.tv_sec = buf.stamp / 1000000000LL;
    b->timestamp.tv_usec = (buf.stamp % 1000000000LL) / 1000;
    b->flags = V4L2_BUF_FLAG_MAPPED | V4L2_BUF_FLAG_TIMESTAMP_MONOTONIC | V4L2_BUF_FLAG_TSTAMP_SRC_SOE;
    if (buf.state == Buffer::Queued)
        b->flags |= V4L2_BUF_FLAG_QUEUED;
    else if (buf.state == Buffer::Done)
        b->flags |= V4L2_BUF_FLAG_DONE;
    return 0;
}

// Replaces whatever buffers this handle had and makes it the owner of the queue. A count of 0
// frees them and leaves the queue open to other handles.
int requestBuffers(State &s, Camera &c, const Handle &h, v4l2_requestbuffers *r)
{
    if (r->type != V4L2_BUF_TYPE_VIDEO_CAPTURE || r->memory != V4L2_MEMORY_MMAP)
        return fail(EINVAL);
    // Tested before the release below, so a second handle cannot drop the buffers of the one that
    // holds the queue.
    if (c.faults.busyStream || !ownsOrFree(c, h))
        return fail(EBUSY);
    releaseStream(c);
    r->capabilities = V4L2_BUF_CAP_SUPPORTS_MMAP;
    if (r->count == 0)
        return 0;
    // At least two buffers are given, and the number granted goes back to the program in count.
    const uint32_t count = std::clamp<uint32_t>(r->count, 2, VIDEO_MAX_FRAME);
    Stream &st = c.stream;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Rounded up to whole pages because mmap accepts only page-aligned offsets. With 4096-byte
    // pages, 4,147,200 bytes become 1013 pages, or 4,149,248.
    st.bufferSize = (imageSize(c.modes[size_t(c.mode)]) + page - 1) / page * page;
    // Memory behind a descriptor can be mapped twice: here for fill to write to, and in
    // simcam_mmap for the program to read the same pages.
    st.memfd = memfd_create("simcam-buffers", MFD_CLOEXEC);
    if (st.memfd < 0 || ftruncate(st.memfd, off_t(st.bufferSize * count)) < 0) {
        releaseStream(c);
        return fail(ENOMEM);
    }
    void *mem = realMmap(nullptr, st.bufferSize * count, PROT_READ | PROT_WRITE, MAP_SHARED, st.memfd, 0);
    if (mem == MAP_FAILED) {
        releaseStream(c);
        return fail(ENOMEM);
    }
    st.memory = static_cast<uint8_t *>(mem);
    st.buffers.resize(count);
    st.owner = h.id;
    r->count = count;
    logEvent(s, "REQBUFS camera=%d count=%u", c.index, count);
    return 0;
}

int streamOn(State &s, Camera &c, const Handle &h)
{
    Stream &st = c.stream;
    if (c.faults.busyStream || st.owner != h.id)
        return fail(EBUSY);
    if (st.buffers.empty())
        return fail(EINVAL);
    if (st.streaming)
        return 0;
    const Mode &m = c.modes[size_t(c.mode)];
    picturesFor(c, m); // made before the clock starts, so the first picture is on time
    const Ns now = nowNs();
    st.streaming = true;
    st.interval = 1000000000LL / m.rates[size_t(c.rate)];
    // The first picture is due one interval after the start, as if the camera first had to expose
    // it; at 30 per second that is about 33 ms.
    st.start = now + st.interval;
    st.next = 0;
    // Timed faults count from the first STREAMON of the camera. Stopping and starting again, or a
    // replug, does not arm them a second time.
    if (!c.origin) {
        c.origin = now;
        const Faults &f = c.faults;
        if (f.unplugAfter >= 0)
            c.unplugAt = now + Ns(f.unplugAfter * 1e9);
        if (f.stallAt >= 0) {
            c.stallFrom = now + Ns(f.stallAt * 1e9);
            c.stallUntil = c.stallFrom + Ns(f.stallFor * 1e9);
        }
        if (f.eioAt >= 0)
            c.eioAt = now + Ns(f.eioAt * 1e9);
    }
    logEvent(s, "STREAMON camera=%d %dx%d %s %d/s", c.index, m.width, m.height,
             m.fourcc == V4L2_PIX_FMT_MJPEG ? "MJPG" : "YUYV", m.rates[size_t(c.rate)]);
    return 0;
}

// Drops waiting and finished pictures but keeps the buffers and their owner, so the program can
// queue them again and restart without asking for new ones.
void streamOff(State &s, Camera &c)
{
    Stream &st = c.stream;
    if (st.streaming)
        logEvent(s, "STREAMOFF camera=%d", c.index);
    st.streaming = false;
    st.queued.clear();
    st.done.clear();
    for (Buffer &b : st.buffers)
        b.state = Buffer::Dequeued;
}

// Hands out the oldest finished picture, or waits for one on a blocking descriptor. The caller
// passes its lock, which is given up during the sleep and held again on return.
int dequeue(State &s, Camera &c, const Handle &h, v4l2_buffer *b, int fd, std::unique_lock<std::mutex> &lock)
{
    if (b->type != V4L2_BUF_TYPE_VIDEO_CAPTURE)
        return fail(EINVAL);
    // Read from the descriptor itself, so a change the program made with fcntl after opening
    // counts too.
    const bool blocking = !(fcntl(fd, F_GETFL) & O_NONBLOCK);
    for (;;) {
        const Ns now = nowNs();
        // Repeated in each round, since the camera may be unplugged or the stream stopped while
        // the lock is released.
        updateFaults(s, c, now);
        if (c.unplugged || h.generation != c.generation)
            return fail(ENODEV);
        Stream &st = c.stream;
        if (st.owner != h.id)
            return fail(EBUSY);
        if (!st.streaming)
            return fail(EINVAL);
        if (c.eioAt && now >= c.eioAt) {
            // Cleared first, so the error is reported once and the next call carries on with the
            // stream.
            c.eioAt = 0;
            logEvent(s, "EIO camera=%d", c.index);
            return fail(EIO);
        }
        advance(c, now);
        if (!st.done.empty()) {
            const int index = st.done.front();
            st.done.pop_front();
            b->index = uint32_t(index);
            // Called while the buffer is still Done, so it sets the done flag. The state changes
            // afterwards and the flag is removed, as the buffer now belongs to the program.
            queryBuffer(c, b);
            st.buffers[size_t(index)].state = Buffer::Dequeued;
            b->flags &= ~uint32_t(V4L2_BUF_FLAG_DONE);
            return 0;
        }
        if (!blocking)
            return fail(EAGAIN);
        // With nothing finished and nothing queued, a blocking call returns an error and does not
        // wait for another thread to queue a buffer.
        if (st.queued.empty())
            return fail(EINVAL);
        // At most 50 ms, so that commands and timed faults are noticed while waiting, and so that
        // the value fits the nanosecond field below.
        const Ns wait = std::clamp<Ns>(nextDue(c) - now, 0, 50000000LL);
        lock.unlock();
        const timespec ts{0, long(wait)};
        nanosleep(&ts, nullptr);
        lock.lock();
    }
}

// Two passes: the first checks the whole list, the second reads or sets. One bad entry therefore
// fails the request before a value has changed. The try request stops after the checks.
int extControls(State &s, Camera &c, unsigned long request, v4l2_ext_controls *x)
{
    for (uint32_t i = 0; i < x->count; ++i) {
        v4l2_ext_control &e = x->controls[i];
        Control *ctl = findControl(c, e.id);
        int v = e.value;
        int err = !ctl ? EINVAL : ctl->type == V4L2_CTRL_TYPE_CTRL_CLASS ? EACCES : 0;
        if (!err && request != VIDIOC_G_EXT_CTRLS)
            err = checkValue(*ctl, &v);
        if (err) {
            x->error_idx = request == VIDIOC_S_EXT_CTRLS || request == VIDIOC_TRY_EXT_CTRLS ? x->count : i;
            if (request == VIDIOC_G_EXT_CTRLS)
                x->error_idx = i;
            return fail(err);
        }
    }
    for (uint32_t i = 0; i < x->count; ++i) {
        v4l2_ext_control &e = x->controls[i];
        // The lookup cannot fail here, because the first pass has already found each control.
        if (request == VIDIOC_G_EXT_CTRLS)
            e.value = findControl(c, e.id)->value;
        else if (request == VIDIOC_S_EXT_CTRLS)
            setControl(s, c, e.id, e.value);
    }
    return 0;
}

int queryControl(Camera &c, v4l2_queryctrl *q)
{
    // With a next flag the answer is the control with the smallest id above the given one,
    // whatever the order of the list. A program starts at 0, passes back each id it gets and stops
    // at EINVAL.
    const bool next = q->id & (V4L2_CTRL_FLAG_NEXT_CTRL | V4L2_CTRL_FLAG_NEXT_COMPOUND);
    const uint32_t id = q->id & ~(V4L2_CTRL_FLAG_NEXT_CTRL | V4L2_CTRL_FLAG_NEXT_COMPOUND);
    const Control *found = nullptr;
    for (const Control &ctl : c.controls)
        if (next ? ctl.id > id && (!found || ctl.id < found->id) : ctl.id == id)
            found = &ctl;
    if (!found)
        return fail(EINVAL);
    *q = v4l2_queryctrl{};
    q->id = found->id;
    q->type = found->type;
    snprintf(reinterpret_cast<char *>(q->name), sizeof q->name, "%s", found->name.c_str());
    q->minimum = found->minimum;
    q->maximum = found->maximum;
    q->step = found->step;
    q->default_value = found->defaultValue;
    q->flags = controlFlags(c, *found);
    return 0;
}

// Answers requests on the capture node. simcam_ioctl has already updated the faults, turned away
// dead handles and null arguments, and holds the lock, which is passed on for the wait in dequeue.
int captureIoctl(State &s, Camera &c, Handle &h, int fd, unsigned long request, void *arg,
                 std::unique_lock<std::mutex> &lock)
{
    switch (request) {
    case VIDIOC_ENUM_FMT: {
        auto *f = static_cast<v4l2_fmtdesc *>(arg);
        if (f->type != V4L2_BUF_TYPE_VIDEO_CAPTURE)
            return fail(EINVAL);
        // Modes repeat their format for each size, so the distinct formats are collected in order
        // of first appearance. An index past the end gives EINVAL, which tells the program that
        // the list is over.
        std::vector<uint32_t> fourccs;
        for (const Mode &m : c.modes)
            if (std::find(fourccs.begin(), fourccs.end(), m.fourcc) == fourccs.end())
                fourccs.push_back(m.fourcc);
        if (f->index >= fourccs.size())
            return fail(EINVAL);
        const uint32_t index = f->index;
        *f = v4l2_fmtdesc{};
        f->index = index;
        f->type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        f->pixelformat = fourccs[index];
        const bool mjpeg = f->pixelformat == V4L2_PIX_FMT_MJPEG;
        f->flags = mjpeg ? V4L2_FMT_FLAG_COMPRESSED : 0;
        snprintf(reinterpret_cast<char *>(f->description), sizeof f->description, "%s",
                 mjpeg ? "Motion-JPEG" : "YUYV 4:2:2");
        return 0;
    }
    case VIDIOC_ENUM_FRAMESIZES: {
        auto *f = static_cast<v4l2_frmsizeenum *>(arg);
        // Counts the sizes of the asked format alone: the increment runs only after the format
        // comparison has succeeded.
        uint32_t n = 0;
        for (const Mode &m : c.modes)
            if (m.fourcc == f->pixel_format && n++ == f->index) {
                f->type = V4L2_FRMSIZE_TYPE_DISCRETE;
                f->discrete.width = uint32_t(m.width);
                f->discrete.height = uint32_t(m.height);
                return 0;
            }
        return fail(EINVAL);
    }
    case VIDIOC_ENUM_FRAMEINTERVALS: {
        auto *f = static_cast<v4l2_frmivalenum *>(arg);
        const Mode *m = findMode(c, f->pixel_format, int(f->width), int(f->height));
        if (!m || f->index >= m->rates.size())
            return fail(EINVAL);
        f->type = V4L2_FRMIVAL_TYPE_DISCRETE;
        // Intervals are seconds per picture, so a rate of 30 is reported as 1/30.
        f->discrete.numerator = 1;
        f->discrete.denominator = uint32_t(m->rates[f->index]);
        return 0;
    }
    case VIDIOC_G_FMT: {
        auto *f = static_cast<v4l2_format *>(arg);
        if (f->type != V4L2_BUF_TYPE_VIDEO_CAPTURE)
            return fail(EINVAL);
        describe(c.modes[size_t(c.mode)], &f->fmt.pix);
        return 0;
    }
    case VIDIOC_TRY_FMT:
    case VIDIOC_S_FMT: {
        auto *f = static_cast<v4l2_format *>(arg);
        if (f->type != V4L2_BUF_TYPE_VIDEO_CAPTURE)
            return fail(EINVAL);
        // Trying and setting share this choice, so a program that tries a format first gets the
        // same answer when it sets it.
        const int mode = nearestMode(c, f->fmt.pix.pixelformat, int(f->fmt.pix.width), int(f->fmt.pix.height));
        if (request == VIDIOC_S_FMT) {
            // The mode must not change while buffers exist, because their size was computed from
            // it and fill relies on that.
            if (c.faults.busyStream || !ownsOrFree(c, h) || !c.stream.buffers.empty())
                return fail(EBUSY);
            c.mode = mode;
            // The old index belonged to the previous mode's list of rates and could lie outside
            // the new one.
            c.rate = 0;
            const Mode &m = c.modes[size_t(mode)];
            logEvent(s, "S_FMT camera=%d %dx%d %s", c.index, m.width, m.height,
                     m.fourcc == V4L2_PIX_FMT_MJPEG ? "MJPG" : "YUYV");
        }
        describe(c.modes[size_t(mode)], &f->fmt.pix);
        return 0;
    }
    case VIDIOC_G_PARM:
    case VIDIOC_S_PARM: {
        auto *p = static_cast<v4l2_streamparm *>(arg);
        if (p->type != V4L2_BUF_TYPE_VIDEO_CAPTURE)
            return fail(EINVAL);
        const Mode &m = c.modes[size_t(c.mode)];
        if (request == VIDIOC_S_PARM) {
            if (c.stream.streaming || !ownsOrFree(c, h))
                return fail(EBUSY);
            const v4l2_fract asked = p->parm.capture.timeperframe;
            // Turns an interval into a rate: 1/15 asks for 15 per second. A numerator of 0 asks
            // for the mode's default.
            const double want = asked.numerator ? double(asked.denominator) / asked.numerator : m.rates[0];
            // The nearest rate wins and a tie keeps the earlier one. With rates 30 and 15, a
            // request for 20 is granted 15.
            int best = 0;
            for (size_t i = 1; i < m.rates.size(); ++i)
                if (std::abs(m.rates[i] - want) < std::abs(m.rates[size_t(best)] - want))
                    best = int(i);
            c.rate = best;
            logEvent(s, "S_PARM camera=%d asked=%g granted=%d", c.index, want, m.rates[size_t(best)]);
        }
        p->parm.capture = v4l2_captureparm{};
        p->parm.capture.capability = V4L2_CAP_TIMEPERFRAME;
        p->parm.capture.timeperframe.numerator = 1;
        p->parm.capture.timeperframe.denominator = uint32_t(m.rates[size_t(c.rate)]);
        return 0;
    }
    case VIDIOC_ENUMINPUT: {
        auto *in = static_cast<v4l2_input *>(arg);
        if (in->index != 0)
            return fail(EINVAL);
        *in = v4l2_input{};
        snprintf(reinterpret_cast<char *>(in->name), sizeof in->name, "Camera 1");
        in->type = V4L2_INPUT_TYPE_CAMERA;
        return 0;
    }
    case VIDIOC_G_INPUT:
        *static_cast<int *>(arg) = 0;
        return 0;
    case VIDIOC_S_INPUT:
        return *static_cast<int *>(arg) == 0 ? 0 : fail(EINVAL);
    case VIDIOC_REQBUFS:
        return requestBuffers(s, c, h, static_cast<v4l2_requestbuffers *>(arg));
    case VIDIOC_QUERYBUF:
        if (c.stream.owner != h.id)
            return fail(EINVAL);
        return queryBuffer(c, static_cast<v4l2_buffer *>(arg));
    case VIDIOC_QBUF: {
        auto *b = static_cast<v4l2_buffer *>(arg);
        Stream &st = c.stream;
        if (st.owner != h.id)
            return fail(EBUSY);
        // A buffer must be Dequeued to be queued, which keeps an index from entering the list
        // twice.
        if (b->type != V4L2_BUF_TYPE_VIDEO_CAPTURE || b->memory != V4L2_MEMORY_MMAP || b->index >= st.buffers.size() ||
            st.buffers[b->index].state != Buffer::Dequeued)
            return fail(EINVAL);
        st.buffers[b->index].state = Buffer::Queued;
        st.queued.push_back(int(b->index));
        b->flags = (b->flags & ~uint32_t(V4L2_BUF_FLAG_DONE)) | V4L2_BUF_FLAG_QUEUED | V4L2_BUF_FLAG_MAPPED;
        return 0;
    }
    case VIDIOC_DQBUF:
        return dequeue(s, c, h, static_cast<v4l2_buffer *>(arg), fd, lock);
    case VIDIOC_STREAMON:
    case VIDIOC_STREAMOFF:
        if (*static_cast<int *>(arg) != V4L2_BUF_TYPE_VIDEO_CAPTURE)
            return fail(EINVAL);
        if (request == VIDIOC_STREAMON)
            return streamOn(s, c, h);
        if (c.stream.owner != h.id)
            return fail(EBUSY);
        streamOff(s, c);
        return 0;
    case VIDIOC_QUERYCTRL:
        return queryControl(c, static_cast<v4l2_queryctrl *>(arg));
    case VIDIOC_QUERYMENU: {
        auto *m = static_cast<v4l2_querymenu *>(arg);
        const Control *ctl = findControl(c, m->id);
        // A skipped index gives EINVAL in the middle of the range, so a program listing a menu has
        // to go on up to the maximum.
        if (!ctl || ctl->type != V4L2_CTRL_TYPE_MENU || int(m->index) < ctl->minimum || int(m->index) > ctl->maximum ||
            m->index >= ctl->menu.size() || ctl->menu[m->index].empty())
            return fail(EINVAL);
        snprintf(reinterpret_cast<char *>(m->name), sizeof m->name, "%s", ctl->menu[m->index].c_str());
        m->reserved = 0;
        return 0;
    }
    case VIDIOC_G_CTRL: {
        auto *ctl = static_cast<v4l2_control *>(arg);
        const Control *found = findControl(c, ctl->id);
        if (!found)
            return fail(EINVAL);
        if (found->type == V4L2_CTRL_TYPE_CTRL_CLASS)
            return fail(EACCES);
        ctl->value = found->value;
        return 0;
    }
    case VIDIOC_S_CTRL: {
        auto *ctl = static_cast<v4l2_control *>(arg);
        const int e = setControl(s, c, ctl->id, ctl->value);
        // Gives the program the value that took effect, which may differ from the one it asked
        // for.
        if (!e)
            ctl->value = findControl(c, ctl->id)->value;
        return e ? fail(e) : 0;
    }
    case VIDIOC_G_EXT_CTRLS:
    case VIDIOC_S_EXT_CTRLS:
    case VIDIOC_TRY_EXT_CTRLS:
        return extControls(s, c, request, static_cast<v4l2_ext_controls *>(arg));
    default:
        // The usual answer for a request a driver does not implement.
        return fail(ENOTTY);
    }
}

} // namespace

// ---- the entry points ----------------------------------------------------------------------------

extern "C" {

// The first call builds the state from the environment. The list of cameras does not change after
// that, so it is read without the lock.
int simcam_active(void)
{
    return !state().cameras.empty();
}

int simcam_is_fake(int fd)
{
    // Relaxed order is enough, since the flag only decides where a call goes; the handle itself is
    // looked up under the mutex.
    return fd >= 0 && fd < kMaxFd && state().fake[fd].load(std::memory_order_relaxed);
}

// Accepts "/dev/video" followed by digits to the end, so "/dev/video12" gives 12. The digit test
// matters because strtol alone would also take a sign or leading blanks.
static bool parseNode(const char *path, int *minor)
{
    if (strncmp(path, "/dev/video", 10) != 0 || !path[10])
        return false;
    char *end = nullptr;
    const long n = strtol(path + 10, &end, 10);
    if (*end || n < 0 || path[10] < '0' || path[10] > '9')
        return false;
    *minor = int(n);
    return true;
}

// The camera and kind of node with that minor number, or null.
static Camera *cameraOfNode(State &s, int minor, bool *meta)
{
    for (auto &c : s.cameras) {
        if (c->node == minor) {
            *meta = false;
            return c.get();
        }
        if (c->metaNode && c->node + 1 == minor) {
            *meta = true;
            return c.get();
        }
    }
    return nullptr;
}

// Returns 0 for a path the simulator does not handle, 1 for a simulated node that is plugged in
// and -1 for one that is unplugged. The last two differ so that an absent camera is not mistaken
// for a real path.
int simcam_path(const char *path, int *minor)
{
    if (!path || !simcam_active() || !parseNode(path, minor))
        return 0;
    State &s = state();
    std::lock_guard lock(s.mutex);
    bool meta;
    Camera *c = cameraOfNode(s, *minor, &meta);
    if (!c)
        return 0;
    updateFaults(s, *c, nowNs());
    return c->unplugged ? -1 : 1;
}

// An unknown descriptor also gives 0, which is a possible node number, so a caller should first
// make sure with simcam_is_fake.
int simcam_fd_minor(int fd)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.handles.find(fd);
    if (it == s.handles.end())
        return 0;
    return it->second.camera->node + (it->second.meta ? 1 : 0);
}

int simcam_open(const char *path, int flags)
{
    State &s = state();
    int minor = 0;
    if (!parseNode(path, &minor))
        return fail(ENOENT);
    std::lock_guard lock(s.mutex);
    bool meta = false;
    Camera *c = cameraOfNode(s, minor, &meta);
    if (!c)
        return fail(ENOENT);
    updateFaults(s, *c, nowNs());
    if (c->unplugged)
        return fail(ENOENT);
    // The metadata node can still be opened while the capture node is busy.
    if (c->faults.busyOpen && !meta) {
        logEvent(s, "OPEN camera=%d refused busy", c->index);
        return fail(EBUSY);
    }
    // An eventfd reserves a real descriptor number that the kernel will not give to another file
    // meanwhile, and it carries the close-on-exec and non-blocking flags the program asked for.
    const int fd = eventfd(0, ((flags & O_CLOEXEC) ? EFD_CLOEXEC : 0) | ((flags & O_NONBLOCK) ? EFD_NONBLOCK : 0));
    if (fd < 0)
        return -1;
    if (fd >= kMaxFd) {
        realClose(fd);
        return fail(EMFILE);
    }
    s.handles[fd] = Handle{c, meta, c->generation, s.nextHandle++};
    s.fake[fd] = 1;
    return fd;
}

// Forgets the handle but does not close the descriptor. It has to run before the real close:
// afterwards the number could already belong to a new open, whose entry would be erased here.
void simcam_closing(int fd)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.handles.find(fd);
    if (it == s.handles.end())
        return;
    Camera &c = *it->second.camera;
    // Closing a handle that does not own the queue, or one from before an unplug, leaves the
    // current stream alone.
    if (c.stream.owner == it->second.id && it->second.generation == c.generation) {
        streamOff(s, c);
        releaseStream(c);
    }
    s.handles.erase(it);
    s.fake[fd] = 0;
}

int simcam_ioctl(int fd, unsigned long request, void *arg)
{
    State &s = state();
    // A unique_lock, because dequeue has to release it while it waits.
    std::unique_lock lock(s.mutex);
    auto it = s.handles.find(fd);
    if (it == s.handles.end())
        return fail(EBADF);
    Handle &h = it->second;
    Camera &c = *h.camera;
    updateFaults(s, c, nowNs());
    if (c.unplugged || h.generation != c.generation)
        return fail(ENODEV);
    // VIDIOC_LOG_STATUS takes no argument, so null is accepted for it.
    if (!arg && request != VIDIOC_LOG_STATUS)
        return fail(EFAULT);
    if (request == VIDIOC_QUERYCAP) {
        auto *cap = static_cast<v4l2_capability *>(arg);
        *cap = v4l2_capability{};
        snprintf(reinterpret_cast<char *>(cap->driver), sizeof cap->driver, "uvcvideo");
        snprintf(reinterpret_cast<char *>(cap->card), sizeof cap->card, "%s", c.name.c_str());
        snprintf(reinterpret_cast<char *>(cap->bus_info), sizeof cap->bus_info, "%s", c.bus.c_str());
        // Major, minor and patch packed into one number; this one reads as 6.1.0.
        cap->version = (6u << 16) | (1u << 8);
        const uint32_t video = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING | V4L2_CAP_EXT_PIX_FORMAT;
        const uint32_t metadata = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING | V4L2_CAP_EXT_PIX_FORMAT;
        // device_caps describes the opened node, while capabilities below covers the whole device
        // with both of its nodes.
        cap->device_caps = h.meta ? metadata : video;
        cap->capabilities = video | (c.metaNode ? metadata : 0) | V4L2_CAP_DEVICE_CAPS;
        return 0;
    }
    if (h.meta) // the metadata node answers what its format is, and nothing about pictures
        return fail(request == VIDIOC_ENUM_FMT || request == VIDIOC_G_FMT || request == VIDIOC_S_FMT ||
                            request == VIDIOC_TRY_FMT || request == VIDIOC_REQBUFS
                        ? EINVAL
                        : ENOTTY);
    return captureIoctl(s, c, h, fd, request, arg, lock);
}

// Maps one buffer of the shared memory, so the program sees what fill writes without a copy. The
// offset has to be one that queryBuffer gave out, and the length may not reach into the next
// buffer.
void *simcam_mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.handles.find(fd);
    if (it == s.handles.end()) {
        errno = EBADF;
        return MAP_FAILED;
    }
    Camera &c = *it->second.camera;
    const Stream &st = c.stream;
    if (c.unplugged || it->second.generation != c.generation) {
        errno = ENODEV;
        return MAP_FAILED;
    }
    if (st.owner != it->second.id || !st.bufferSize || offset < 0 || size_t(offset) % st.bufferSize ||
        size_t(offset) / st.bufferSize >= st.buffers.size() || length > st.bufferSize || !(flags & MAP_SHARED)) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    return realMmap(addr, length, prot, flags, st.memfd, offset);
}

int simcam_any_fake(const struct pollfd *fds, nfds_t nfds)
{
    for (nfds_t i = 0; i < nfds; ++i)
        if (simcam_is_fake(fds[i].fd))
            return 1;
    return 0;
}

// Readiness of one simulated node now, and when it may change.
static short readiness(State &s, int fd, short events, Ns now, Ns *wake)
{
    auto it = s.handles.find(fd);
    if (it == s.handles.end())
        return POLLNVAL;
    // A nonzero result ends the wait in simcam_poll. While no picture is ready, wake is moved
    // forward to the time the next one is due.
    Camera &c = *it->second.camera;
    updateFaults(s, c, now);
    if (c.unplugged || it->second.generation != c.generation)
        return POLLERR | POLLHUP;
    Stream &st = c.stream;
    // As V4L2 does it, polling a node that is not streaming reports an error and does not wait.
    if (it->second.meta || st.owner != it->second.id || !st.streaming)
        return POLLERR;
    advance(c, now);
    if (!st.done.empty())
        return short(events & (POLLIN | POLLRDNORM));
    *wake = std::min(*wake, nextDue(c));
    return 0;
}

// Waits on simulated and real descriptors together. Each round works out the state of the
// simulated ones under the mutex, then sleeps in the real ppoll until a real descriptor is ready
// or the next moment worth looking again.
int simcam_poll(struct pollfd *fds, nfds_t nfds, const struct timespec *timeout, const sigset_t *sigmask)
{
    State &s = state();
    const Ns start = nowNs();
    // A null timeout gives -1, which means waiting without a limit.
    const Ns deadline = timeout ? start + Ns(timeout->tv_sec) * 1000000000LL + timeout->tv_nsec : -1;
    // In this copy the simulated entries become -1, which ppoll ignores, so the eventfds behind
    // them are not polled.
    std::vector<pollfd> others(fds, fds + nfds);
    for (pollfd &p : others)
        if (simcam_is_fake(p.fd))
            p.fd = -1;
    for (;;) {
        const Ns now = nowNs();
        Ns wake = now + 50000000LL; // unplugs and commands are looked at this often
        int ready = 0;
        {
            std::lock_guard lock(s.mutex);
            for (nfds_t i = 0; i < nfds; ++i)
                if (simcam_is_fake(fds[i].fd)) {
                    fds[i].revents = readiness(s, fds[i].fd, fds[i].events, now, &wake);
                    ready += fds[i].revents != 0;
                }
        }
        if (deadline >= 0)
            wake = std::min(wake, deadline);
        // With a simulated descriptor ready the wait is zero, but ppoll still runs so that real
        // descriptors that are ready are reported in the same call.
        const Ns waitNs = ready ? 0 : std::max<Ns>(0, wake - now);
        const timespec t{time_t(waitNs / 1000000000LL), long(waitNs % 1000000000LL)};
        // Called without the mutex, so other threads can use the cameras meanwhile. An error, such
        // as an interruption by a signal, goes straight back to the program.
        const int r = realPpoll(others.data(), nfds, &t, sigmask);
        if (r < 0)
            return r;
        // Copies results for real descriptors only; those of simulated ones were written above and
        // must stay.
        for (nfds_t i = 0; i < nfds; ++i)
            if (others[i].fd >= 0)
                fds[i].revents = others[i].revents;
        ready += r;
        // A round that ends early without an event, for instance to look for commands, goes on
        // until the deadline has passed.
        if (ready || (deadline >= 0 && nowNs() >= deadline))
            return ready;
    }
}

int simcam_is_dev_dir(const char *path)
{
    // Compares the text as given, so another spelling of the same directory does not match.
    return path && simcam_active() && (!strcmp(path, "/dev") || !strcmp(path, "/dev/"));
}

// Marks the stream as a listing of /dev; simcam_readdir leaves streams not entered here to its
// caller.
void simcam_dir_opened(DIR *dir)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.dirs[dir] = DirState{};
}

void simcam_dir_closed(DIR *dir)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    // Has to go, because a later directory stream may get the same address.
    s.dirs.erase(dir);
}

void simcam_dir_rewound(DIR *dir)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.dirs.find(dir);
    // Starts over with the real entries, so the simulated nodes are listed again after them.
    if (it != s.dirs.end())
        it->second = DirState{};
}

// Returns one entry per call, the real ones first and then the simulated nodes. handled is 0 when
// this stream is not a tracked one; a null result with handled set to 1 is the end of the listing.
struct dirent64 *simcam_readdir(DIR *dir, struct dirent64 *(*realReaddir)(DIR *), int *handled)
{
    State &s = state();
    {
        std::lock_guard lock(s.mutex);
        *handled = s.dirs.count(dir) ? 1 : 0;
        if (!*handled)
            return nullptr;
    }
    // Rebuilt on each call, with unplugged nodes kept in and marked. The positions therefore stay
    // the same, and injected still points to the right place when a camera comes or goes during a
    // listing.
    std::vector<std::pair<int, bool>> nodes; // minor, plugged in
    {
        std::lock_guard lock(s.mutex);
        const Ns now = nowNs();
        for (auto &c : s.cameras) {
            updateFaults(s, *c, now);
            nodes.push_back({c->node, !c->unplugged});
            if (c->metaNode)
                nodes.push_back({c->node + 1, !c->unplugged});
        }
    }
    // the real entries first, without any that a simulated node stands in for
    for (;;) {
        {
            std::lock_guard lock(s.mutex);
            if (s.dirs[dir].realDone)
                break;
        }
        // Runs without the mutex, which is why realDone is read and written under short locks of
        // its own.
        dirent64 *e = realReaddir(dir);
        if (!e) {
            std::lock_guard lock(s.mutex);
            s.dirs[dir].realDone = true;
            break;
        }
        int minor;
        char path[300];
        snprintf(path, sizeof path, "/dev/%s", e->d_name);
        // Hides a real node with the same number even while the simulated one is unplugged;
        // otherwise the real device would seem to take its place.
        if (parseNode(path, &minor) &&
            std::any_of(nodes.begin(), nodes.end(), [&](const auto &n) { return n.first == minor; }))
            continue;
        return e;
    }
    std::lock_guard lock(s.mutex);
    DirState &d = s.dirs[dir];
    while (d.injected < nodes.size()) {
        // Counted before the test below, so an unplugged node is passed over once and not looked
        // at again in this listing.
        const auto node = nodes[d.injected++];
        if (!node.second)
            continue;
        d.entry = dirent64{};
        // Adding the node number gives each simulated node an inode number of its own.
        d.entry.d_ino = 0x5ca0000 + ino64_t(node.first);
        d.entry.d_type = DT_CHR;
        d.entry.d_reclen = sizeof(dirent64);
        snprintf(d.entry.d_name, sizeof d.entry.d_name, "video%d", node.first);
        // Points into the map's own entry, which stays in place until the next call for this
        // directory overwrites it, or a rewind or close discards it.
        return &d.entry;
    }
    return nullptr;
}

} // extern "C"
