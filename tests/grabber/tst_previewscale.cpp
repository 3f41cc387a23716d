// The live preview as the display server shows it, on X11, natively on Wayland and on XWayland (a
// headless Weston of the test services), at several scales: a window of preview_scale_child is run under
// each, and the server's own pixels are read back.
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <QScopeGuard>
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
    // by a stretch), and the label over it stays whole.
    void sharpAndPlaced()
    {
        QFETCH(QString, platform);
        QFETCH(QString, wayland);
        QFETCH(double, scale);
        QFETCH(int, period);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QString socket;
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
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationDirPath() + "/preview_scale_child", {});
        const auto finish = qScopeGuard([&] {
            child.terminate();
            if (!child.waitForFinished(10000))
                child.kill();
        });
        QVERIFY(child.waitForStarted());
        // Its first line, or its end.
        QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine() || child.state() != QProcess::Running, 30000);
        QVERIFY2(child.canReadLine(), "the window did not start");
        QCOMPARE(child.readLine().trimmed(), QByteArray("previewing"));

        const QRect picture = device(QRect(30, 30, 360, 160), scale);
        const QRect cover = device(QRect(400, 200, 80, 60), scale).adjusted(1, 1, -1, -1);
        QImage shot;
        const auto look = [&] {
            shot = screenPixels(socket);
            return !shot.isNull() && shot.rect().contains(picture) && shot.pixel(picture.center()) != qRgb(0x40, 0x40, 0x40)
                && grey(shot.pixel(picture.center())) > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(look(), 20000);
        QTest::qWait(500); // the picture at the scale the window was shown at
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
        if (period > 1) {
            const double weakest = weakestPhase(shot, picture, period);
            QVERIFY2(weakest > 0.3, qPrintable(QStringLiteral("a stretched picture: weakest phase %1").arg(weakest)));
        }
        if (qEnvironmentVariableIsSet("ORVINTA_SHOTS"))
            shot.save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("ORVINTA_SHOTS"), QTest::currentDataTag()));
    }
};

QTEST_GUILESS_MAIN(TestPreviewScale)
#include "tst_previewscale.moc"
