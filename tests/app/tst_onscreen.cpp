// What the user sees of the program's windows, read back from the display server itself
// (never from a widget): on X11 (the test services' X server, scaled by Qt) and natively on
// Wayland (their headless Westons at output scale 1 and 2). Each window runs in screen_child,
// one process per platform, over a flat ground.
#include "platform/audio/Audio.h"
#include "platform/ini/Ini.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

const QRgb Ground = qRgb(0xe0, 0xd0, 0xc0); // screen_child's ground

bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// screen_child under one platform; its lines read as they come.
class Child {
public:
    Child(const QString &platform, const QString &socket, double scale, const QStringList &args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", platform);
        if (socket.isEmpty()) {
            env.insert("QT_SCALE_FACTOR", QString::number(scale));
        } else {
            env.insert("WAYLAND_DISPLAY", socket);
            env.remove("QT_SCALE_FACTOR");
        }
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationDirPath() + "/screen_child", args);
    }
    ~Child()
    {
        m_process.write("quit\n");
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // The rest of the first line that starts with `prefix` (lines before it are passed over);
    // null when none comes in time.
    QString waitFor(const QString &prefix, int ms = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms && m_process.state() != QProcess::NotRunning) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.startsWith(prefix))
                    return line.mid(prefix.size()).trimmed();
            }
            m_process.waitForReadyRead(100);
        }
        return {};
    }
    void say(const QByteArray &line) { m_process.write(line + '\n'); }
    // Shows the window once its ground is up; its native id, null when it did not show.
    QString show()
    {
        if (waitFor("ground").isNull())
            return {};
        say("show");
        return waitFor("window");
    }

private:
    QProcess m_process;
};

// The rows: each platform, at scale 1 and 2.
void platformRows(bool bigWindow = false)
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("wayland"); // the variable naming the compositor's socket
    QTest::addColumn<double>("scale");
    QTest::newRow("x11 1") << "xcb" << "" << 1.0;
    // The main window at scale 2 is taller than the test X server's 1024 rows (Weston's output at
    // scale 2 has twice the rows).
    if (!bigWindow)
        QTest::newRow("x11 2") << "xcb" << "" << 2.0;
    QTest::newRow("wayland 1") << "wayland" << "ORVINTA_WESTON1" << 1.0;
    QTest::newRow("wayland 2") << "wayland" << "ORVINTA_WESTON2" << 2.0;
}

// The socket of the row's compositor; empty for X11. Skips the row when that Weston is missing.
#define ROW_SOCKET(socket)                                                                           \
    QFETCH(QString, platform);                                                                       \
    QFETCH(QString, wayland);                                                                        \
    QFETCH(double, scale);                                                                           \
    const QString socket = wayland.isEmpty() ? QString() : qEnvironmentVariable(qPrintable(wayland)); \
    if (!wayland.isEmpty() && socket.isEmpty())                                                      \
        QSKIP("no Weston of the test services (scripts/test-services.sh)");

// A screenshot once the window has been drawn: the first one showing something beside the ground.
QImage shotWith(const QString &socket, const std::function<bool(const QImage &)> &ready)
{
    QImage shot;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        shot = screenPixels(socket);
        if (!shot.isNull() && ready(shot))
            return shot;
        QTest::qWait(100);
    }
    return shot;
}

// The bounding box of the pixels near `colour`.
QRect boundsOf(const QImage &shot, QRgb colour, int tolerance)
{
    QRect bounds;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (near(shot.pixel(x, y), colour, tolerance))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Where the child's window lies: the box round what differs from the ground below the desktop's
// panel (the rows at the top whose first pixel is not the ground).
QRect windowOn(const QImage &shot, QRgb ground)
{
    int top = 0;
    while (top < shot.height() && !near(shot.pixel(0, top), ground, 4))
        ++top;
    QRect bounds;
    for (int y = top; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!near(shot.pixel(x, y), ground, 4))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QRect scaled(const QRect &r, double scale) { return QRect(r.topLeft() * scale, r.size() * scale); }

// The child's main window on the screen, from its frame as the child gives it in device pixels:
// on X11 where the frame says (the program places its windows there); on Wayland, where a client
// does not know its place, wherever the compositor showed a window of the frame's size (null when
// it shows none).
QRect placed(const QImage &shot, const QString &socket, const QRect &frame)
{
    if (socket.isEmpty())
        return frame;
    const QRect seen = windowOn(shot, Ground);
    if (qAbs(seen.width() - frame.width()) > 1 || qAbs(seen.height() - frame.height()) > 1)
        return {};
    return QRect(seen.topLeft(), frame.size());
}

} // namespace

class TestOnScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The about box fades in steps on either platform: on X11 through the window's opacity
    // property, which the desktop's compositing manager follows (the test X server has none, so
    // the property is what is checked, as the server holds it); on Wayland the compositor's own
    // pixels are what lay there before and the box blended over it with the step's alpha.
    void aboutBoxFades_data() { platformRows(); }
    void aboutBoxFades()
    {
        ROW_SOCKET(socket)
        Child child(platform, socket, scale, {"about"});
        QVERIFY(!child.waitFor("ground").isNull());
        QTest::qWait(300);
        const QImage before = screenPixels(socket);
        child.say("show");
        const QString window = child.waitFor("window");
        QVERIFY2(!window.isEmpty(), "the box was not shown");
        const auto opacityOf = [&] {
            return tool("xprop", {"-id", window, "_NET_WM_WINDOW_OPACITY"}).section(" = ", 1).trimmed().toLongLong();
        };
        const auto alphaOf = [](int step) { return qint64(std::llround(step / 255.0 * 0xffffffffLL)); };

        QCOMPARE(child.waitFor("step"), QStringLiteral("64"));
        if (socket.isEmpty()) {
            QCOMPARE(opacityOf(), alphaOf(64));
            child.say("go");
            QCOMPARE(child.waitFor("step"), QStringLiteral("255"));
            QCOMPARE(opacityOf(), alphaOf(255));
            child.say("click");
            QCOMPARE(child.waitFor("step"), QStringLiteral("127"));
            QCOMPARE(opacityOf(), alphaOf(127));
            return;
        }
        QTest::qWait(300); // the step's frame on the compositor
        const QImage faint = screenPixels(socket);
        child.say("go");
        QCOMPARE(child.waitFor("step"), QStringLiteral("255"));
        QTest::qWait(300);
        const QImage full = screenPixels(socket);
        child.say("click");
        QCOMPARE(child.waitFor("step"), QStringLiteral("127"));
        QTest::qWait(300);
        const QImage half = screenPixels(socket);
        QVERIFY(!before.isNull() && !faint.isNull() && !full.isNull() && !half.isNull());
        QCOMPARE(faint.size(), before.size());
        QCOMPARE(full.size(), before.size());

        // Wherever the whole box stands out from what lay there, each step shows the two mixed by
        // the step's alpha.
        int checked = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x) {
                const QRgb box = full.pixel(x, y), below = before.pixel(x, y);
                if (near(box, below, 60))
                    continue;
                ++checked;
                for (const auto &[shot, step] : {std::pair{faint, 64}, std::pair{half, 127}}) {
                    const auto mix = [step](int under, int over) { return under + (over - under) * step / 255; };
                    const QRgb expected = qRgb(mix(qRed(below), qRed(box)), mix(qGreen(below), qGreen(box)),
                                               mix(qBlue(below), qBlue(box)));
                    if (!near(shot.pixel(x, y), expected, 6))
                        QFAIL(qPrintable(QStringLiteral("at %1,%2, opacity %3: %4 where %5 was expected")
                                             .arg(x).arg(y).arg(step)
                                             .arg(QColor(shot.pixel(x, y)).name(), QColor(expected).name())));
                }
            }
        // Most of the 400 x 280 box's picture stands out.
        QVERIFY2(checked > 400 * 280 * scale * scale / 2, qPrintable(QString::number(checked)));
    }

    // The save-completed notice: wholly on the screen, at the work area's bottom right where the
    // program places its windows itself (X11); on Wayland the compositor places every window and
    // the notice stands where it chose. Its thumbnail is made at the screen's device pixels.
    void notice_data() { platformRows(); }
    void notice()
    {
        ROW_SOCKET(socket)
        // A magenta frame round fine detail: blocks of 5 x 5 pixels, one a device pixel of the
        // 110 x 72 thumbnail at scale 2.
        QTemporaryDir dir;
        QImage picture(1100, 720, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 255));
        {
            QPainter p(&picture);
            QRandomGenerator random(29);
            for (int y = 60; y < 660; y += 5)
                for (int x = 60; x < 1040; x += 5)
                    p.fillRect(x, y, 5, 5, QColor::fromHsv(0, 0, random.bounded(40, 216)));
        }
        const QString path = dir.filePath("Snapshot1.png");
        QVERIFY(picture.save(path));

        Child child(platform, socket, scale, {"notice", path});
        const QStringList area = child.waitFor("notice").split(' ');
        QCOMPARE(area.size(), 4);
        const QPoint inNotice(area[0].toInt(), area[1].toInt());
        QCOMPARE(QSize(area[2].toInt(), area[3].toInt()), QSize(110, 72));
        QVERIFY(!child.show().isEmpty());
        const QImage shot = shotWith(socket, [](const QImage &s) { return boundsOf(s, qRgb(255, 0, 255), 40).width() > 100; });
        const QRect thumbnail = boundsOf(shot, qRgb(255, 0, 255), 40);
        QVERIFY2(qAbs(thumbnail.width() - 110 * scale) <= 1 && qAbs(thumbnail.height() - 72 * scale) <= 1,
                 qPrintable(QStringLiteral("thumbnail %1x%2 on the screen").arg(thumbnail.width()).arg(thumbnail.height())));

        const QSize size = QSize(337, 113) * scale;
        const QRect notice(thumbnail.topLeft() - inNotice * scale, size);
        QVERIFY2(shot.rect().contains(notice), qPrintable(QStringLiteral("the notice at %1,%2 is not wholly on the %3x%4 screen")
                                                              .arg(notice.x()).arg(notice.y()).arg(shot.width()).arg(shot.height())));
        if (socket.isEmpty()) {
            // The test X server has no desktop and so no work area of its own: the whole screen.
            const QSize margin = QSize(6, 6) * scale;
            QCOMPARE(notice.bottomRight() + QPoint(1, 1) + QPoint(margin.width(), margin.height()),
                     QPoint(shot.width(), shot.height()));
        }
        // Its frame and white ground round the thumbnail, whatever lies below.
        QCOMPARE(QColor(shot.pixel(notice.left() + 2 * int(scale), notice.center().y())), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(notice.right() - 2 * int(scale), notice.bottom() - 4 * int(scale))), QColor(Qt::white));

        // The noise's blocks are about one device pixel of the thumbnail at scale 2, and finer at
        // scale 1: drawn at the device's resolution, neighbours are as unalike as independent ones.
        const QRect detail = thumbnail.adjusted(10 * scale, 10 * scale, -10 * scale, -10 * scale);
        const double contrast = neighbourContrast(shot, detail);
        QVERIFY2(contrast > 0.7, qPrintable(QStringLiteral("an enlarged thumbnail: neighbour contrast %1").arg(contrast)));
        if (qEnvironmentVariableIsSet("ORVINTA_SHOTS"))
            shot.save(QStringLiteral("%1/notice %2.png").arg(qEnvironmentVariable("ORVINTA_SHOTS"), QTest::currentDataTag()));
    }


    // The main window's sound level meter, held at a level the test sound server's tone gave it:
    // the bar on the screen is filled from the bottom to that share of its height.
    void levelMeter_data() { platformRows(true); }
    void levelMeter()
    {
        ROW_SOCKET(socket)
        if (!audio::PulseClient::instance().available())
            QSKIP("needs the test sound server (scripts/test-services.sh)");
        TempHome home;
        ini::writeInteger(home.configIni(), "audio", "capture", 1);
        Child child(platform, socket, scale, {"meter"});
        QVERIFY(!child.show().isEmpty());
        const QStringList held = child.waitFor("meter").split(' ');
        QCOMPARE(held.size(), 9);
        const int level = held[0].toInt();
        const QRect bar(held[1].toInt(), held[2].toInt(), held[3].toInt(), held[4].toInt());
        QTest::qWait(300); // the held level's frame on the server

        const QImage shot = screenPixels(socket);
        QVERIFY(!shot.isNull());
        if (qEnvironmentVariableIsSet("ORVINTA_SHOTS"))
            shot.save(QStringLiteral("%1/meter %2.png").arg(qEnvironmentVariable("ORVINTA_SHOTS"), QTest::currentDataTag()));
        const QRect frame = scaled(QRect(held[5].toInt(), held[6].toInt(), held[7].toInt(), held[8].toInt()), scale);
        const QRect window = placed(shot, socket, frame);
        QVERIFY2(!window.isNull(), "no window of the frame's size on the screen");
        // The bar's inside (within its 1-pixel border), down its middle column: the filled rows
        // at the bottom, the rest the groove's ground, as its top row shows it (the tone is far
        // from full scale).
        QVERIFY2(level < 90, qPrintable(QString::number(level)));
        const QRect inside = QRect(window.topLeft() + bar.topLeft() * scale, bar.size() * scale)
                                 .adjusted(int(scale), int(scale), -int(scale), -int(scale));
        const int x = inside.center().x();
        const QRgb groove = shot.pixel(x, inside.top());
        int filled = 0;
        while (filled < inside.height() && !near(shot.pixel(x, inside.bottom() - filled), groove, 12))
            ++filled;
        for (int y = inside.top(); y <= inside.bottom() - filled; ++y)
            QVERIFY2(near(shot.pixel(x, y), groove, 12),
                     qPrintable(QStringLiteral("the bar is not one filled stretch: %1 at %2").arg(QColor(shot.pixel(x, y)).name()).arg(y)));
        const double expected = inside.height() * level / 100.0;
        QVERIFY2(qAbs(filled - expected) <= 2 * scale,
                 qPrintable(QStringLiteral("level %1: %2 of %3 rows filled, %4 expected")
                                .arg(level).arg(filled).arg(inside.height()).arg(expected)));
    }

    // The watermark's overlay over the live picture, as the server shows it: a white picture at
    // its own size in the bottom-left corner of the camera's picture (the corner no panel button
    // covers), wherever the window lies and at whatever scale.
    void overlayPlace_data() { platformRows(true); }
    void overlayPlace()
    {
        ROW_SOCKET(socket)
        TempHome home;
        QImage mark(100, 100, QImage::Format_RGB32);
        mark.fill(Qt::white);
        const QString markPath = home.path() + "/mark.png";
        QVERIFY(mark.save(markPath));
        QDir().mkpath(home.dataFolder());
        QFile ini(home.dataFolder() + "Mark.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Other]\nWaterMark=1\n[Position]\nPosition=6\nSingle=1\nX=0\nY=0\n[Text]\nEnabled=0\n"
                  "[Image]\nEnabled=1\nFileName=" + markPath.toUtf8() + "\nSize=100\nPosition=0\nOpacity=100\n"
                  "[Frame]\nEnabled=0\n");
        ini.close();

        Child child(platform, socket, scale, {"preview"});
        QVERIFY(!child.show().isEmpty());
        const QStringList shown = child.waitFor("preview").split(' ');
        QCOMPARE(shown.size(), 10);
        const QRect area(shown[0].toInt(), shown[1].toInt(), shown[2].toInt(), shown[3].toInt());
        const QRect frame = scaled(QRect(shown[4].toInt(), shown[5].toInt(), shown[6].toInt(), shown[7].toInt()), scale);
        const QSize video(shown[8].toInt(), shown[9].toInt());
        QVERIFY(!video.isEmpty());
        QTest::qWait(300);
        const QImage shot = screenPixels(socket);
        QVERIFY(!shot.isNull());
        if (qEnvironmentVariableIsSet("ORVINTA_SHOTS"))
            shot.save(QStringLiteral("%1/overlay %2.png").arg(qEnvironmentVariable("ORVINTA_SHOTS"), QTest::currentDataTag()));
        const QRect window = placed(shot, socket, frame);
        QVERIFY2(!window.isNull(), "no window of the frame's size on the screen");

        // The camera's picture fills the preview's place keeping its shape, centred; the overlay
        // is 100 x 100 of its pixels at its bottom left.
        const QRectF place(QPointF(window.topLeft()) + QPointF(area.topLeft()) * scale, QSizeF(area.size()) * scale);
        const double zoom = std::min(place.width() / video.width(), place.height() / video.height());
        const QSizeF picture = QSizeF(video) * zoom;
        const QPointF corner = place.center() + QPointF(-picture.width(), picture.height()) / 2;
        const QRectF overlay(corner - QPointF(0, 100 * zoom), QSizeF(100, 100) * zoom);
        // Inside it (2 pixels in from its edges, for the rounding of the picture's size) all
        // white; a band 2 to 6 pixels outside its right and top edges mostly the camera's picture.
        const QRect within = overlay.toAlignedRect().adjusted(2, 2, -2, -2);
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (!near(shot.pixel(x, y), qRgb(255, 255, 255), 16))
                    QFAIL(qPrintable(QStringLiteral("%1 at %2,%3 inside the overlay's place %4,%5 %6x%7")
                                         .arg(QColor(shot.pixel(x, y)).name()).arg(x).arg(y).arg(within.x())
                                         .arg(within.y()).arg(within.width()).arg(within.height())));
        int outside = 0, white = 0;
        for (int d = 2; d <= 6; ++d) {
            for (int y = within.top(); y <= within.bottom(); ++y, ++outside)
                white += near(shot.pixel(within.right() + d, y), qRgb(255, 255, 255), 16);
            for (int x = within.left(); x <= within.right(); ++x, ++outside)
                white += near(shot.pixel(x, within.top() - d), qRgb(255, 255, 255), 16);
        }
        QVERIFY2(white < outside / 4, qPrintable(QStringLiteral("%1 of %2 pixels round the overlay white").arg(white).arg(outside)));
    }
};

QTEST_GUILESS_MAIN(TestOnScreen)
#include "tst_onscreen.moc"
