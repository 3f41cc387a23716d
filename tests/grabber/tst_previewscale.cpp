// The live preview as the display server shows it, on X11, natively on Wayland and on XWayland (a
// headless Weston of the test services), at several scales: a window of preview_scale_child is run
// under each, and the server's own pixels are read back. The session's presenter shows the
// pictures: the window paints none of them.
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// A rectangle of the child's window in the server's device pixels.
QRect device(QRect logical, double scale)
{
    return QRect(QPoint(int(std::lround(logical.left() * scale)), int(std::lround(logical.top() * scale))),
                 QPoint(int(std::lround((logical.right() + 1) * scale)) - 1,
                        int(std::lround((logical.bottom() + 1) * scale)) - 1));
}

int grey(QRgb p) { return qRed(p) + qGreen(p) + qBlue(p); }

// How much the picture changes from a pixel to the next, per phase of the device pixels' columns
// (x mod period) and rows: the weakest phase's share of the mean, the smaller of the two
// directions'. A picture stretched from fewer pixels repeats some of them: the steps into those
// are nil, and so is their phase's share. One made at the device's resolution changes about as
// much at every phase.
double weakestPhase(const QImage &shot, QRect r, int period)
{
    std::vector<double> across(size_t(period), 0.0), down(size_t(period), 0.0);
    for (int y = r.top() + 1; y <= r.bottom(); ++y)
        for (int x = r.left() + 1; x <= r.right(); ++x) {
            const int p = grey(shot.pixel(x, y));
            const double dx = p - grey(shot.pixel(x - 1, y));
            const double dy = p - grey(shot.pixel(x, y - 1));
            across[size_t(x % period)] += dx * dx;
            down[size_t(y % period)] += dy * dy;
        }
    const auto share = [period](const std::vector<double> &e) {
        const double sum = std::accumulate(e.begin(), e.end(), 0.0);
        return sum > 0 ? *std::min_element(e.begin(), e.end()) / (sum / period) : 0.0;
    };
    return std::min(share(across), share(down));
}

const QRgb ground = qRgb(0x40, 0x40, 0x40);

// The child's window on one row's platform and scale, the server's pixels, and what it says.
struct Child {
    QProcess process;
    QString socket; // the compositor's, or empty for the X server
    double scale = 1;
    bool started = false; // else the test failed or was skipped
    ~Child()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
    }
    // Started from the row's data (the test is skipped where there is no compositor).
    void start()
    {
        QFETCH(QString, platform);
        QFETCH(QString, wayland);
        QFETCH(double, scale);
        this->scale = scale;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        SimulatedCamera{QStringLiteral("default"), {}, {}}.applyTo(env);
        env.insert("QT_QPA_PLATFORM", platform);
        if (wayland.isEmpty()) {
            env.insert("QT_SCALE_FACTOR", QString::number(scale));
        } else {
            socket = qEnvironmentVariable(qPrintable(wayland));
            if (socket.isEmpty())
                QSKIP("no Weston of the test services (scripts/test-services.sh)");
            if (platform == QLatin1String("xcb"))
                env.insert("DISPLAY", qEnvironmentVariable("ORVINTA_XWAYLAND"));
            else
                env.insert("WAYLAND_DISPLAY", socket);
            env.remove("QT_SCALE_FACTOR");
        }
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationDirPath() + "/preview_scale_child", {});
        QVERIFY(process.waitForStarted());
        // Whether the camera runs (the window paints before), or its end.
        QByteArray said;
        const auto answered = [&] {
            while (process.canReadLine() && (said.isEmpty() || said == "painted"))
                said = process.readLine().trimmed();
            return (!said.isEmpty() && said != "painted") || process.state() != QProcess::Running;
        };
        QTRY_VERIFY_WITH_TIMEOUT(answered(), 30000);
        QCOMPARE(said, QByteArray("previewing"));
        started = true;
    }
    // How often the preview widget painted since the last call.
    int paints()
    {
        int n = 0;
        while (process.waitForReadyRead(0) || process.canReadLine())
            while (process.canReadLine())
                n += process.readLine().trimmed() == "painted";
        return n;
    }
    void command(const char *line) { process.write(QByteArray(line) + '\n'); }
    QImage look() const { return screenPixels(socket); }
    QRect device(QRect logical) const { return ::device(logical, scale); }
};

// Whether `condition` comes true within `ms` milliseconds (each look takes a while itself, which
// QTRY_VERIFY does not count).
template <typename F> bool within(int ms, F condition)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

// Every pixel of `r` in `shot` is `colour`.
bool only(const QImage &shot, QRect r, QRgb colour)
{
    if (shot.isNull() || !shot.rect().contains(r))
        return false;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (shot.pixel(x, y) != colour)
                return false;
    return true;
}

// The picture is shown in `r` and changes from one look to the next.
bool moving(const Child &child, QRect r)
{
    const auto shown = [&](const QImage &shot) {
        return !shot.isNull() && shot.rect().contains(r) && shot.pixel(r.center()) != ground &&
            grey(shot.pixel(r.center())) > 0;
    };
    const QImage first = child.look();
    if (!shown(first))
        return false;
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(150);
        const QImage next = child.look();
        if (!shown(next))
            return false;
        if (next.copy(r) != first.copy(r))
            return true;
    }
    return false;
}

} // namespace

class TestPreviewScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharpAndPlaced_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("wayland"); // the variable naming the compositor's socket
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("period"); // of the pixels a stretched picture would repeat
        QTest::newRow("x11 1") << "xcb" << "" << 1.0 << 1;
        QTest::newRow("x11 1.5") << "xcb" << "" << 1.5 << 3;
        QTest::newRow("x11 2") << "xcb" << "" << 2.0 << 2;
        QTest::newRow("wayland 1") << "wayland" << "ORVINTA_WESTON1" << 1.0 << 1;
        QTest::newRow("wayland 2") << "wayland" << "ORVINTA_WESTON2" << 2.0 << 2;
        // An X11 client in a Wayland session: the X11 presenter on XWayland.
        QTest::newRow("xwayland 1") << "xcb" << "ORVINTA_WESTONX" << 1.0 << 1;
    }

    // The picture fills its place, moves, is made at the device's resolution (no pixels repeated
    // by a stretch), and the label over it stays whole; the presenter shows it, not the window's
    // painting.
    void sharpAndPlaced()
    {
        QFETCH(int, period);
        Child child;
        child.start();
        if (!child.started)
            return;
        const QRect picture = child.device(QRect(30, 30, 360, 160));
        const QRect cover = child.device(QRect(400, 200, 80, 60)).adjusted(1, 1, -1, -1);
        QImage shot;
        const auto look = [&] {
            shot = child.look();
            return !shot.isNull() && shot.rect().contains(picture) && shot.pixel(picture.center()) != ground
                && grey(shot.pixel(picture.center())) > 0;
        };
        QVERIFY2(within(20000, look), "no picture");
        QTest::qWait(500); // the picture at the scale the window was shown at
        child.paints();
        QVERIFY(look());
        const QImage first = shot.copy(picture);
        bool moved = false;
        for (int i = 0; i < 4; ++i) {
            QVERIFY(look());
            for (int y = cover.top(); y <= cover.bottom(); ++y)
                for (int x = cover.left(); x <= cover.right(); ++x)
                    QVERIFY2(shot.pixel(x, y) == qRgb(255, 0, 0),
                             qPrintable(QStringLiteral("the label is not whole at %1,%2").arg(x).arg(y)));
            moved = moved || shot.copy(picture) != first;
            QTest::qWait(150);
        }
        QVERIFY2(moved, "the picture on the screen does not follow the camera");
        const int painted = child.paints();
        QVERIFY2(painted == 0, qPrintable(QStringLiteral("the window painted %1 times: no presenter").arg(painted)));
        if (period > 1) {
            const double weakest = weakestPhase(shot, picture, period);
            QVERIFY2(weakest > 0.3, qPrintable(QStringLiteral("a stretched picture: weakest phase %1").arg(weakest)));
        }
        if (qEnvironmentVariableIsSet("ORVINTA_SHOTS"))
            shot.save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("ORVINTA_SHOTS"), QTest::currentDataTag()));
    }

    void followsTheWidget_data() { sharpAndPlaced_data(); }

    // While the pictures keep coming, the preview is hidden (its place shows the ground, and
    // keeps showing it: no picture left over or put after), shown again, moved (the picture at
    // the new place only), and the window closed (the program ends cleanly).
    void followsTheWidget()
    {
        Child child;
        child.start();
        if (!child.started)
            return;
        const QRect place = child.device(QRect(30, 30, 360, 160));
        const QRect moved = child.device(QRect(130, 230, 360, 160));
        QVERIFY2(within(20000, [&] { return moving(child, place); }), "no picture");
        child.command("hide");
        QVERIFY2(within(10000, [&] { return only(child.look(), place, ground); }), "the picture stays after a hide");
        QTest::qWait(500);
        QVERIFY2(only(child.look(), place, ground), "a picture shown after the preview was hidden");
        child.command("show");
        QVERIFY2(within(20000, [&] { return moving(child, place); }), "no picture after a show");
        child.command("move");
        QVERIFY2(within(20000, [&] { return moving(child, moved); }), "no picture at the new place");
        QTest::qWait(500);
        const QImage shot = child.look();
        QVERIFY2(only(shot, place, ground), "a picture left at the place before");
        QVERIFY2(only(shot, child.device(QRect(400, 230, 80, 30)).adjusted(1, 1, -1, -1), qRgb(255, 0, 0)),
                 "the label over the picture's new place is not whole");
        child.command("close");
        QVERIFY(child.process.waitForFinished(15000));
        QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPreviewScale)
#include "tst_previewscale.moc"
