#pragma once
#include <QtGlobal>
#include <vector>

namespace engine {

// A recording's clock: capture moments (steady clock) to output time, which is the time since the
// start less every paused span. Each span is snapped to a whole number of frame intervals when it
// ends, so the camera's frames keep their phase on the frame grid after a pause. A value type: the
// recorder keeps one under its lock and its thread works on copies.
class Timeline {
public:
    Timeline() = default;
    Timeline(qint64 startNs, qint64 intervalNs) : m_startNs(startNs), m_intervalNs(intervalNs) {}

    qint64 startNs() const { return m_startNs; }
    qint64 intervalNs() const { return m_intervalNs; }
    void pause(qint64 atNs);  // ignored while paused
    void resume(qint64 atNs); // ignored while running
    bool paused() const;
    // Output time of a capture moment. False inside a paused span; *resumeAtNs then says where the
    // span ends (INT64_MAX: still paused).
    bool toOutput(qint64 ns, qint64 *outNs, qint64 *resumeAtNs) const;
    // The first pause that starts after ns, or INT64_MAX.
    qint64 nextPauseAfter(qint64 ns) const;
    // The number of frames a file stopped at stopNs has: the stop moment on the frame grid; a stop
    // while paused ends the file where the pause began.
    qint64 endIndex(qint64 stopNs) const;

private:
    struct Span {
        qint64 start;
        qint64 end;     // INT64_MAX while it lasts
        qint64 snapped; // its length as a whole number of intervals, once it ended
    };
    qint64 m_startNs = 0;
    qint64 m_intervalNs = 50000000;
    std::vector<Span> m_spans;
};

// The constant frame-rate grid of a recording (AVI has no other): each camera frame takes the next
// free slot. The grid takes the camera's phase from its first frame, so capture jitter does not
// sit at a rounding boundary; jitter of about one interval either way is absorbed, beyond it a
// surplus frame is dropped and a gap is filled by repeating the previous picture.
class FrameGrid {
public:
    enum class Action { Paused, Drop, Take };
    struct Placement {
        Action action = Action::Take;
        qint64 repeats = 0; // copies of the previous picture that fill the gap before this frame
    };

    // Where a frame captured at ns goes; the caller writes the repeats and the frame, calling
    // advance() for each slot it filled.
    Placement place(qint64 ns, const Timeline &timeline);
    void advance() { ++m_next; }
    qint64 next() const { return m_next; } // the next free slot

private:
    qint64 m_next = 0;
    qint64 m_phaseNs = -1; // offset of the camera's frames against the grid
};

} // namespace engine
