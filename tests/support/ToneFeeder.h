/*
 * Feeds a generated sine to a capture engine from a thread that runs from construction until the
 * destructor sets the stop flag and joins it. The engine is not owned and must outlive the feeder.
 */
#pragma once
#include "engine/CaptureEngine.h"
#include "engine/VideoSource.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

// A 440 Hz stereo tone delivered in real time in 10 ms blocks, like a sound card.
class ToneFeeder {
public:
    explicit ToneFeeder(engine::CaptureEngine *engine) : m_engine(engine)
    {
        m_thread = std::thread([this] {
            const int rate = 44100, block = 441;
            std::vector<int16_t> buf(block * 2);
            qint64 n = 0;
            const qint64 start = engine::steadyNowNs();
            while (!m_stop) {
                for (int i = 0; i < block; ++i) {
                    // Counting from n keeps the wave continuous across blocks.
                    const auto v = int16_t(16000 * std::sin(2 * M_PI * 440 * double(n + i) / rate));
                    buf[2 * i] = buf[2 * i + 1] = v;
                }
                // Reckoned from the start, so late wake-ups do not add up: n = 441 is due
                // 10,000,000 ns after it.
                const qint64 due = start + n * 1000000000LL / rate;
                std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(due)));
                m_engine->pushAudio(buf.data(), block, due);
                n += block;
            }
        });
    }
    ~ToneFeeder()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    engine::CaptureEngine *m_engine;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
