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
// Each window prints "window ID" (its native window) once it is shown; "quit" ends the process.
#include "app/TAboutForm.h"
#include "files/TOpenFileForm.h"

#include <QApplication>
#include <QLabel>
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
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    QWidget ground;
    ground.setStyleSheet(QStringLiteral("background: #e0d0c0"));
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        ground.showMaximized();
    else
        ground.showFullScreen();
    QTimer::singleShot(500, &ground, [] { say(QStringLiteral("ground")); });

    QWidget *window = nullptr;
    TAboutForm *box = nullptr;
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
    } else {
        return 2;
    }
    const auto show = [window] {
        window->show();
        window->raise();
        say(QStringLiteral("window %1").arg(window->winId()));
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
