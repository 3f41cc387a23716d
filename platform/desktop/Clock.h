#pragma once
#include <QDateTime>

// Where the program asks for the current local date and time (schedules, notices, elapsed
// times). The running program uses the system clock; tests install a clock they set and move.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    // The clock in use; the system clock unless a test installed another.
    static const Clock &current();
    // nullptr puts the system clock back. The caller keeps ownership.
    static void install(const Clock *clock);
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that stands still until the test moves it; installs itself for its lifetime.
class TestClock final : public Clock {
public:
    explicit TestClock(const QDateTime &start) : m_now(start) { install(this); }
    ~TestClock() override { install(nullptr); }
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    QDateTime now() const override { return m_now; }
    void set(const QDateTime &value) { m_now = value; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }
    void advanceSecs(qint64 s) { m_now = m_now.addSecs(s); }

private:
    QDateTime m_now;
};
