#pragma once
#include <QDateTime>
#include <optional>

// The program's wall clock for everything the user sees counted in time (elapsed recording
// time, schedules, notices). Tests set it and move it on; otherwise it is the system's local time.
// UI thread only.
namespace program {

class Clock {
public:
    static QDateTime now() { return fixed() ? *fixed() : QDateTime::currentDateTime(); }
    static void setForTest(const QDateTime &value) { fixed() = value; }
    static void advanceForTest(qint64 ms) { fixed() = now().addMSecs(ms); }
    static void resetForTest() { fixed().reset(); }

private:
    static std::optional<QDateTime> &fixed()
    {
        static std::optional<QDateTime> value;
        return value;
    }
};

} // namespace program
