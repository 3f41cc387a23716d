// Windows of the program shown in a process of their own, for a test that reads the display
// server's pixels (X11 or a headless Weston: the platform and scale come from the environment).
// A ground of one flat colour (#e0d0c0) fills the screen below the window (on Wayland maximised:
// Weston keeps full-screen surfaces above all others). It prints "ground" once shown; the window
// is shown on the line "show".
//   screen_child about          the about box; its fade stops at opacity 64 ("step 64"), goes on
//                               to 255 on the line "go" ("step 255"), fades out on "click" and
//                               stops at 127 ("step 127")
//   screen_child notice FILE    the save-completed notice for FILE ("notice X Y W H": the picture's
//                               area in the notice's logical pixels)
//   screen_child meter          the main window connected to the test camera with its audio panel
//                               shown, recording sound from the test sound server; its level meter
//                               holds at the first level above 10 ("meter LEVEL X Y W H FX FY FW FH":
//                               the bar in the window's frame, and the frame on the screen)
//   screen_child preview        the main window connected to the test camera, with the watermark
//                               of Mark.ini over its pictures ("preview X Y W H FX FY FW FH VW VH",
//                               once pictures come: the preview's place in the window's frame, the
//                               frame on the screen, the camera picture's size)
// Each window prints "window ID" (its native window) once it is shown; "quit" ends the process.
#include "app/Commands.h"
#include "app/Startup.h"
#include "app/TAboutForm.h"
#include "app/TForm1.h"
#include "config/Settings.h"
#include "engine/VideoDevices.h"
#include "files/TOpenFileForm.h"
#include "grabber/TVideoGrabber.h"

#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {
void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Prints "step N" and holds the fade where it stands when the box reaches one of `holds`.
void holdAt(TAboutForm *box, QTimer *timer, QList<int> holds)
{
    QObject::connect(timer, &QTimer::timeout, box, [box, timer, holds] {
        if (!holds.contains(box->opacityStep()))
            return;
        timer->stop();
        say(QStringLiteral("step %1").arg(box->opacityStep()));
    });
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app::installStyleSheet(); // the program's look
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    QWidget ground(nullptr, Qt::FramelessWindowHint);
    ground.setStyleSheet(QStringLiteral("background: #e0d0c0"));
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        ground.showMaximized();
    } else {
        ground.setGeometry(ground.screen()->geometry());
        ground.show();
    }
    QTimer::singleShot(500, &ground, [] { say(QStringLiteral("ground")); });

    QWidget *window = nullptr;
    TAboutForm *box = nullptr;
    TForm1 *form = nullptr;
    if (args[0] == QLatin1String("about")) {
        box = new TAboutForm(TAboutForm::About, &ground);
        holdAt(box, box->TimerStart, {64, 255});
        holdAt(box, box->TimerEnd, {127});
        window = box;
    } else if (args[0] == QLatin1String("notice") && args.size() == 2) {
        auto *notice = new TOpenFileForm(args[1]);
        const QRect picture = notice->Image2->geometry();
        say(QStringLiteral("notice %1 %2 %3 %4").arg(picture.x()).arg(picture.y()).arg(picture.width()).arg(picture.height()));
        window = notice;
    } else if (args[0] == QLatin1String("meter") || args[0] == QLatin1String("preview")) {
        engine::setTestDevicesEnabled(true);
        config::settleFolders(QCoreApplication::applicationFilePath()); // as start-up does
        TForm1::Options options;
        options.splash = false;
        options.trayIcon = false;
        form = new TForm1(options);
        window = form;
    } else {
        return 2;
    }
    // Where a child widget lies in the window's frame, and the frame's place on the screen (where
    // the platform tells it: not on Wayland).
    const auto inFrame = [form](QWidget *w) {
        const QRect frame = form->frameGeometry();
        const QRect r(w->mapTo(form, QPoint(0, 0)) + form->geometry().topLeft() - frame.topLeft(), w->size());
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    };
    if (args[0] == QLatin1String("preview")) {
        QObject::connect(form->VideoGrabber1, &TVideoGrabber::OnPreviewStarted, form, [form, inFrame] {
            // A few pictures in, so that the overlay is on them.
            QTimer::singleShot(1000, form, [form, inFrame] {
                TVideoGrabber *g = form->VideoGrabber1;
                say(QStringLiteral("preview %1 %2 %3").arg(inFrame(g)).arg(g->VideoWidth()).arg(g->VideoHeight()));
            });
        });
    } else if (args[0] == QLatin1String("meter")) {
        QObject::connect(form->Timer4, &QTimer::timeout, form, [form, inFrame] {
            QProgressBar *meter = form->ProgressBar1;
            if (meter->value() <= 10)
                return;
            form->Timer4->stop();
            say(QStringLiteral("meter %1 %2").arg(meter->value()).arg(inFrame(meter)));
        });
    }
    const auto show = [window, form] {
        window->show();
        window->raise();
        say(QStringLiteral("window %1").arg(window->winId()));
        if (form) {
            form->Commands->action(app::TCommands::Connect)->trigger();
            if (QCoreApplication::arguments().at(1) == QLatin1String("meter"))
                form->SpeedButton13->click(); // the audio panel
        }
    };

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        for (const QByteArray &line : QByteArray(buffer, int(n)).split('\n')) {
            if (line == "quit")
                app.quit();
            else if (line == "show")
                show();
            else if (line == "go" && box)
                box->TimerStart->start();
            else if (line == "click" && box)
                box->TimerEnd->start();
        }
    });
    return app.exec();
}
