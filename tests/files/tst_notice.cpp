#include "tests/support/DesktopServices.h"
#include "files/FileOperations.h"
#include "files/TOpenFileForm.h"
#include "files/Thumbnail.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {
// Four bands across the longer side, so that which part of a picture shows can be told by colour.
QImage banded(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const QColor colours[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    const bool across = size.width() >= size.height();
    const int side = across ? size.width() : size.height();
    for (int i = 0; i < 4; ++i) {
        const int from = side * i / 4, to = side * (i + 1) / 4;
        if (across)
            p.fillRect(from, 0, to - from, size.height(), colours[i]);
        else
            p.fillRect(0, from, size.width(), to - from, colours[i]);
    }
    return image;
}

bool near(QRgb a, QRgb b, int tolerance = 24)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}
} // namespace

// The save-completed notice: its picture, its place, its countdown and its two buttons.
class TestNotice : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    PrivateSessionBus bus; // before anything touches the session bus

private Q_SLOTS:
    void initTestCase() { QVERIFY2(!bus.address().isEmpty(), "dbus-daemon gave no address"); }

    // A picture is scaled to a shorter side of 72 and shows centred in the 110 x 72 area, cut at
    // its edges.
    void thumbnail_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("thumbnail");
        QTest::newRow("640 x 480") << QSize(640, 480) << QSize(96, 72);
        QTest::newRow("480 x 640: the middle rows") << QSize(480, 640) << QSize(72, 96);
        QTest::newRow("1280 x 720: the middle columns") << QSize(1280, 720) << QSize(128, 72);
    }
    void thumbnail()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, thumbnail);
        const QString path = dir.filePath(QStringLiteral("Snapshot %1x%2.jpg").arg(picture.width()).arg(picture.height()));
        QVERIFY(banded(picture).save(path, "JPG"));

        TOpenFileForm notice(path);
        QCOMPARE(notice.Image2->size(), QSize(110, 72));
        const QImage thumb = notice.Image2->pixmap().toImage();
        QCOMPARE(thumb.size(), thumbnail);
        QCOMPARE(notice.sLabel1->text(), QFileInfo(path).fileName());

        // What the area shows: the thumbnail's middle; each shown pixel is the thumbnail's pixel
        // shifted by the centring offset.
        const QImage shown = notice.Image2->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int ox = (110 - thumbnail.width()) / 2, oy = (72 - thumbnail.height()) / 2;
        for (int y = 2; y < 72; y += 7)
            for (int x = 2; x < 110; x += 7) {
                const int tx = x - ox, ty = y - oy;
                if (tx < 0 || ty < 0 || tx >= thumb.width() || ty >= thumb.height())
                    continue;
                QVERIFY2(near(shown.pixel(x, y), thumb.pixel(tx, ty)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        // The outer bands are partly cut off: a tall picture shows no red row at its top edge
        // after the middle rows are chosen; a wide one has its first and last band cut at the sides.
        if (thumbnail.height() > 72) {
            QVERIFY(near(shown.pixel(55, 0), thumb.pixel(55 - ox, 12)));
            QVERIFY(near(shown.pixel(55, 71), thumb.pixel(55 - ox, 83)));
        }
    }

    // Lanczos rings at a hard edge; a linear or nearest filter never leaves the range of its inputs.
    void lanczosRings()
    {
        QImage step(200, 20, QImage::Format_RGB32);
        step.fill(QColor(64, 64, 64));
        QPainter(&step).fillRect(100, 0, 100, 20, QColor(192, 192, 192));
        const QImage scaled = files::scaleLanczos(step, QSize(70, 7));
        QCOMPARE(scaled.size(), QSize(70, 7));
        int low = 255, high = 0;
        for (int x = 0; x < 70; ++x) {
            low = qMin(low, qRed(scaled.pixel(x, 3)));
            high = qMax(high, qRed(scaled.pixel(x, 3)));
        }
        QVERIFY2(low < 64 && high > 192, qPrintable(QStringLiteral("range %1..%2").arg(low).arg(high)));
        QVERIFY(qAbs(qRed(scaled.pixel(5, 3)) - 64) <= 2 && qAbs(qRed(scaled.pixel(64, 3)) - 192) <= 2);
    }

    // Whatever does not read as a picture gets its type's icon at 32 x 32.
    void iconForOtherFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("video") << "Videoclip1.avi" << QByteArray("RIFF\0\0\0\0AVI LIST", 16);
        QTest::newRow("unreadable picture") << "Snapshot1.jpg" << QByteArray("not a picture");
        QTest::newRow("missing file") << "gone.wmv" << QByteArray();
    }
    void iconForOtherFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = dir.filePath(name);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const QPixmap picture = files::noticePicture(path, 1.0);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), QSize(32, 32));
        // At twice the device pixels, for a screen scaled by 2.
        const QPixmap sharp = files::noticePicture(path, 2.0);
        QCOMPARE(sharp.size(), QSize(64, 64));
        QCOMPARE(sharp.deviceIndependentSize(), QSizeF(32, 32));
    }

    void placement()
    {
        QCOMPARE(TOpenFileForm::placeOn(QRect(0, 0, 1024, 768)), QPoint(1024 - 337 - 6, 768 - 113 - 6));
        // A taskbar at the top or left moves the work area away from the origin.
        QCOMPARE(TOpenFileForm::placeOn(QRect(60, 40, 964, 728)), QPoint(60 + 964 - 337 - 6, 40 + 728 - 113 - 6));

        // Two notices at once sit at the same place; each closes on its own countdown.
        QPointer<TOpenFileForm> first = files::ShowSaveNotice(dir.filePath(QStringLiteral("a.avi")));
        QPointer<TOpenFileForm> second = files::ShowSaveNotice(dir.filePath(QStringLiteral("b.avi")));
        QCOMPARE(first->size(), QSize(337, 113));
        QVERIFY(first->windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(first->pos(), TOpenFileForm::placeOn(work));
        QCOMPARE(second->pos(), first->pos());
        for (int i = 0; i < 6; ++i)
            first->CloseTimer1Timer();
        QTRY_VERIFY(first.isNull());
        QVERIFY(second && second->isVisible());
        second->sSpeedButton2->click();
        QTRY_VERIFY(second.isNull());
    }

    // Six ticks close it; the pointer on it holds the count, leaving starts it afresh.
    void countdownWithHover()
    {
        QPointer<TOpenFileForm> notice = files::ShowSaveNotice(dir.filePath(QStringLiteral("c.avi")));
        QVERIFY(notice->CloseTimer1->isActive());
        QCOMPARE(notice->CloseTimer1->interval(), 1000);
        for (int i = 0; i < 4; ++i)
            notice->CloseTimer1Timer();
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), notice->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(notice, &enter);
        QVERIFY(!notice->CloseTimer1->isActive());
        QCOMPARE(notice->ticks(), 4);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(notice, &leave);
        QVERIFY(notice->CloseTimer1->isActive());
        QCOMPARE(notice->ticks(), 0);
        for (int i = 0; i < 5; ++i)
            notice->CloseTimer1Timer();
        QVERIFY(notice->isVisible());
        notice->CloseTimer1Timer();
        QTRY_VERIFY(notice.isNull());

        // And on its own, in real time: gone after about six seconds.
        QPointer<TOpenFileForm> timed = files::ShowSaveNotice(dir.filePath(QStringLiteral("d.avi")));
        QTest::qWait(5000);
        QVERIFY(timed);
        QTRY_VERIFY_WITH_TIMEOUT(timed.isNull(), 2500);
    }

    // "Open File" hands the file to the desktop's opener; "Open Folder" asks the file manager to
    // show the file, or opens the folder when no file manager answers. The notice stays.
    void buttons()
    {
        RecordingXdgOpen xdgOpen;
        const QString path = dir.filePath(QStringLiteral("name with blanks #1.avi"));
        TOpenFileForm notice(path);
        notice.show();
        const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);

        notice.sButton1->click();
        QTRY_COMPARE(xdgOpen.calls(), QStringList{url});
        QCOMPARE(QUrl(xdgOpen.calls().value(0)).toLocalFile(), path);
        xdgOpen.clear();

        FakeFileManager manager;
        {
            BusService service(bus.address(), QLatin1String(files::FileManagerService),
                               QLatin1String(files::FileManagerPath), &manager);
            QVERIFY(service.ok());
            notice.sButton2->click();
            QTRY_COMPARE(manager.shown.size(), 1);
            QCOMPARE(manager.shown[0], QStringList{url});
        }
        QTest::qWait(200);
        QVERIFY(xdgOpen.calls().isEmpty());

        notice.sButton2->click(); // no file manager on the bus now
        QTRY_COMPARE(xdgOpen.calls(), QStringList{QUrl::fromLocalFile(dir.path()).toString(QUrl::FullyEncoded)});
        QVERIFY(notice.isVisible());
    }

    // The keyboard: a notice appears without taking the focus from the window the user is in;
    // F6 there moves the focus to the newest notice's "Open File", Tab goes round its three
    // buttons, the countdown holds while it has the focus, and Escape closes it and gives the
    // focus back (F6 gives it back and leaves the notice counting down).
    void keyboard()
    {
        RecordingXdgOpen xdgOpen;
        QWidget window;
        window.setWindowTitle(QStringLiteral("owner"));
        window.resize(200, 100);
        files::reachNoticesFrom(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QPointer<TOpenFileForm> older = files::ShowSaveNotice(dir.filePath(QStringLiteral("e.avi")), &window);
        QPointer<TOpenFileForm> notice = files::ShowSaveNotice(dir.filePath(QStringLiteral("f.avi")), &window);
        QTest::qWait(100);
        QCOMPARE(QApplication::activeWindow(), &window);

        QTest::keyClick(&window, Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), notice.data());
        QCOMPARE(QApplication::focusWidget(), notice->sButton1);
        QVERIFY(!notice->CloseTimer1->isActive());
        QVERIFY(older->CloseTimer1->isActive());
        QTest::keyClick(notice->sButton1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), notice->sButton2);
        QTest::keyClick(notice->sButton2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), notice->sSpeedButton2);
        QTest::keyClick(notice->sSpeedButton2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), notice->sButton1);
        QTest::keyClick(notice->sButton1, Qt::Key_Space);
        QTRY_COMPARE(xdgOpen.calls(), QStringList{QUrl::fromLocalFile(notice->path()).toString(QUrl::FullyEncoded)});
        QVERIFY(notice->isVisible());

        QTest::keyClick(notice->sButton1, Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QVERIFY(notice->CloseTimer1->isActive());
        QCOMPARE(notice->ticks(), 0);

        QTest::keyClick(&window, Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), notice.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(notice.isNull());
        QTRY_COMPARE(QApplication::activeWindow(), &window);

        // Then the older one, the newest left.
        QTest::keyClick(&window, Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), older.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(older.isNull());
        QVERIFY(!files::focusNewestNotice(&window));
    }
};

QTEST_MAIN(TestNotice)
#include "tst_notice.moc"
