// A window that shows the first camera's preview (the simulated one's 1280x720 pictures: fine
// detail down to single pixels) at a known place, for a test that reads the
// display server's pixels: full screen on a grey ground, the preview at (20, 20) and 480x270
// logical pixels, a red label over the picture's lower right corner at (400, 200) and 80x60.
// Prints "previewing" once the camera runs, and "painted" each time the preview widget paints
// (a presenter shows the pictures without it). Takes commands on its input, one a line: "hide"
// and "show" the preview, "move" it by (100, 200) logical pixels (under the label still), "close" the window.
// The platform and scale come from the environment.
#include "grabber/PreviewWidget.h"
#include "grabber/TVideoGrabber.h"

#include <QApplication>
#include <QLabel>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class PaintWatch : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            say("painted");
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget#ground { background: #404040 }"));
    window.setObjectName(QStringLiteral("ground"));
    auto *grabber = new TVideoGrabber(&window);
    grabber->setGeometry(20, 20, 480, 270);
    auto *cover = new QLabel(&window);
    cover->setGeometry(400, 200, 80, 60);
    cover->setStyleSheet(QStringLiteral("background: #ff0000"));
    PaintWatch paints;
    grabber->findChild<PreviewWidget *>()->installEventFilter(&paints);
    // As large as the screen at scale 2 is, where no window manager makes it full screen.
    window.resize(640, 512);
    window.showFullScreen();
    QObject::connect(grabber, &TVideoGrabber::OnPreviewStarted, [](bool ok) { say(ok ? "previewing" : "failed"); });
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char line[64];
        const ssize_t n = read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) {
            commands.setEnabled(false);
            return;
        }
        const QByteArray command = QByteArray(line, int(n)).trimmed();
        if (command == "hide")
            grabber->hide();
        else if (command == "show")
            grabber->show();
        else if (command == "move")
            grabber->move(grabber->x() + 100, grabber->y() + 200);
        else if (command == "close")
            window.close();
    });
    grabber->setVideoDevice(0);
    const QStringList sizes = grabber->VideoSizes();
    for (qsizetype i = 0; i < sizes.size(); ++i)
        if (sizes[i].startsWith(QStringLiteral("1280x720"))) {
            grabber->setVideoSize(int(i));
            break;
        }
    grabber->StartPreview();
    return app.exec();
}
