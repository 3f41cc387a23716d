#pragma once
// Small pieces shared by the PulseAudio client and the record stream: the threaded main loop as
// an owned object, its lock as a scope guard, and a one-shot completion that a caller waits on
// with a deadline (pa_threaded_mainloop_wait has none).

#include <pulse/thread-mainloop.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace audio {

using Clock = std::chrono::steady_clock;
inline constexpr std::chrono::milliseconds kQueryTimeout{1000};

inline Clock::time_point deadlineIn(std::chrono::milliseconds d) { return Clock::now() + d; }

// A started pa_threaded_mainloop; stopping joins its thread, so no callback runs after the
// destructor. Never destroy it from one of its own callbacks.
class Loop {
public:
    Loop()
    {
        m_loop = pa_threaded_mainloop_new();
        if (m_loop && pa_threaded_mainloop_start(m_loop) < 0) {
            pa_threaded_mainloop_free(m_loop);
            m_loop = nullptr;
        }
    }
    ~Loop()
    {
        if (m_loop) {
            pa_threaded_mainloop_stop(m_loop);
            pa_threaded_mainloop_free(m_loop);
        }
    }
    Loop(const Loop &) = delete;
    Loop &operator=(const Loop &) = delete;

    bool valid() const { return m_loop != nullptr; }
    pa_mainloop_api *api() const { return pa_threaded_mainloop_get_api(m_loop); }
    void lock() { pa_threaded_mainloop_lock(m_loop); }
    void unlock() { pa_threaded_mainloop_unlock(m_loop); }

private:
    pa_threaded_mainloop *m_loop = nullptr;
};

class LoopLock {
public:
    explicit LoopLock(Loop &loop) : m_loop(loop) { m_loop.lock(); }
    ~LoopLock() { m_loop.unlock(); }
    LoopLock(const LoopLock &) = delete;
    LoopLock &operator=(const LoopLock &) = delete;

private:
    Loop &m_loop;
};

// Finished once from a main loop callback; waited for by a caller that does not hold the loop's
// lock. The first result counts.
class Completion {
public:
    void finish(bool ok)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_done)
            return;
        m_done = true;
        m_ok = ok;
        m_cv.notify_all();
    }
    bool waitUntil(Clock::time_point deadline)
    {
        std::unique_lock<std::mutex> g(m_mutex);
        m_cv.wait_until(g, deadline, [this] { return m_done; });
        return m_done && m_ok;
    }
    bool isDone()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_done;
    }
    bool succeeded()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_ok;
    }
    void reset()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_done = m_ok = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    bool m_ok = false;
};

} // namespace audio
