/*
 * Maps capture times to output time with the pauses cut out, and from there to slots on a fixed
 * frame grid. A pause appends an open span and resume closes it; toOutput() stops at the first
 * span still ahead, so pauses must be added in time order. place() then measures the result
 * against the next free slot.
 */
#include "engine/FrameGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Timeline::pause(qint64 atNs)
{
    if (paused())
        return;
    m_spans.push_back({atNs, INT64_MAX, 0});
}

void Timeline::resume(qint64 atNs)
{
    if (!paused())
        return;
    Span &s = m_spans.back();
    s.end = std::max(atNs, s.start);
    // At 50 ms per frame a pause of 130 ms is 2.6 intervals, so it counts as 3 and takes 150 ms
    // out of the output time.
    s.snapped = qint64(std::llround(double(s.end - s.start) / m_intervalNs)) * m_intervalNs;
}

bool Timeline::paused() const { return !m_spans.empty() && m_spans.back().end == INT64_MAX; }

bool Timeline::toOutput(qint64 ns, qint64 *outNs, qint64 *resumeAtNs) const
{
    qint64 skipped = 0;
    for (const Span &s : m_spans) {
        if (ns >= s.end) {
            skipped += s.snapped;
            continue;
        }
        if (ns >= s.start) {
            *resumeAtNs = s.end;
            return false;
        }
        break;
    }
    *outNs = ns - m_startNs - skipped;
    return true;
}

qint64 Timeline::nextPauseAfter(qint64 ns) const
{
    for (const Span &s : m_spans)
        if (s.start > ns)
            return s.start;
    return INT64_MAX;
}

qint64 Timeline::endIndex(qint64 stopNs) const
{
    qint64 endOut = 0, resumeAt = 0;
    if (!toOutput(stopNs, &endOut, &resumeAt) && !toOutput(m_spans.back().start - 1, &endOut, &resumeAt))
        return 0;
    return std::max<qint64>(0, std::llround(double(endOut) / m_intervalNs));
}

FrameGrid::Placement FrameGrid::place(qint64 ns, const Timeline &timeline)
{
    qint64 out = 0, resumeAt = 0;
    if (!timeline.toOutput(ns, &out, &resumeAt))
        return {Action::Paused, 0};
    const qint64 interval = timeline.intervalNs();
    if (m_phaseNs < 0)
        m_phaseNs = std::max<qint64>(0, out) % interval;
    // Where this frame falls against the next free slot, in frame intervals.
    const double d = double(out - m_phaseNs) / interval - double(m_next);
    if (d < -1.1)
        return {Action::Drop, 0};
    // With 50 ms frames, phase 20 ms and next slot 3, a frame at 320 ms gives d = 3: three repeats
    // fill slots 3 to 5 and the frame takes slot 6.
    return {Action::Take, d > 1.1 ? std::llround(d) : 0};
}

} // namespace engine
