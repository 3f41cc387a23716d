#pragma once
// Driving the real program on the X server of the test services from outside, as a user does:
// the X tools, the program's window, pieces of the screen.

#include <QDeadlineTimer>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTest>
#include <functional>

// Runs an X tool of the test services and gives back what it printed.
inline QString tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The program's main window when it is mapped (the tray icon's window has the same name and
// class, but not the window's width); empty when none is.
inline QString programWindow()
{
    const QString ids = tool("xdotool", {"search", "--onlyvisible", "--name", "^Vantorel Orvinta$"});
    for (const QString &id : ids.split('\n', Qt::SkipEmptyParts))
        if (tool("xdotool", {"getwindowgeometry", id}).contains("Geometry: 644x"))
            return id;
    return {};
}

// A popup menu of the program that is open now (the tray menu): a mapped window of the program
// that the window manager leaves alone and that is no tooltip; empty when none is.
inline QString programMenu()
{
    const QString ids = tool("xdotool", {"search", "--onlyvisible", "--classname", "^vantorel-orvinta$"});
    for (const QString &id : ids.split('\n', Qt::SkipEmptyParts))
        if (tool("xwininfo", {"-id", id}).contains("Override Redirect State: yes")
            && !tool("xprop", {"-id", id, "_NET_WM_WINDOW_TYPE"}).contains("TOOLTIP"))
            return id;
    return {};
}

// The text task bars show for the window: the application title.
inline QString iconName(const QString &window)
{
    return tool("xprop", {"-id", window, "_NET_WM_ICON_NAME"}).section(" = ", 1).remove('"');
}

// A piece of the screen as raw pixels, for telling a moving picture from a still one.
inline QByteArray screenPiece(const QRect &r)
{
    QProcess p;
    p.start("ffmpeg", {"-loglevel", "error", "-f", "x11grab", "-video_size",
                       QStringLiteral("%1x%2").arg(r.width()).arg(r.height()), "-i",
                       QStringLiteral("%1+%2,%3").arg(qEnvironmentVariable("DISPLAY")).arg(r.x()).arg(r.y()),
                       "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    if (!p.waitForFinished(10000))
        return {};
    return p.readAllStandardOutput();
}

// Where a window's top-left corner is on the screen.
inline QPoint windowPosition(const QString &window)
{
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Position: (-?\d+),(-?\d+))").match(tool("xdotool", {"getwindowgeometry", window}));
    return m.hasMatch() ? QPoint(m.captured(1).toInt(), m.captured(2).toInt()) : QPoint();
}

inline bool waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

// Waits until the program's window shows a moving picture below its toolbar: the idle picture
// stands still, the test camera's moves. True once the window has connected by itself.
inline bool waitForLivePicture(const QString &window, int ms)
{
    const QRect video(windowPosition(window) + QPoint(100, 150), QSize(320, 200));
    return waitFor(
        [&] {
            const QByteArray first = screenPiece(video);
            QTest::qWait(400);
            const QByteArray second = screenPiece(video);
            return !first.isEmpty() && first.size() == second.size() && first != second;
        },
        ms);
}
