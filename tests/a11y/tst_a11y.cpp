#include "tests/a11y/AccessibleTree.h"
#include "platform/ini/Ini.h"
#include "tests/support/DesktopServices.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/RealProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XClose.h"
#include "tests/support/XTools.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>

namespace {
const QString MainWindow = QStringLiteral("Vantorel Orvinta");
const QString Button = QStringLiteral("push button");

// A product page with a newer version than the program's, served on 127.0.0.1 for the update
// check of the programs started while it lives (ORVINTA_UPDATE_URL).
class ProductPage {
public:
    bool start()
    {
        QFile html(m_dir.filePath(QStringLiteral("index.html")));
        if (!html.open(QIODevice::WriteOnly))
            return false;
        html.write("<html><body><div class=\"product\">\n <div class=\"product-version\">V1.0.2</div>\n"
                   " <div class=\"product-release\">June-20-2014</div>\n</div></body></html>\n");
        html.close();
        m_server.setProgram(QStringLiteral(ORVINTA_PYTHON));
        m_server.setArguments({"-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", m_dir.path(), "0"});
        m_server.start();
        if (!m_server.waitForReadyRead(10000))
            return false;
        const QString port = QRegularExpression(QStringLiteral("port (\\d+)")).match(QString::fromUtf8(m_server.readAll())).captured(1);
        qputenv("ORVINTA_UPDATE_URL", QStringLiteral("http://127.0.0.1:%1/index.html").arg(port).toUtf8());
        return !port.isEmpty();
    }
    ~ProductPage()
    {
        qunsetenv("ORVINTA_UPDATE_URL");
        m_server.kill();
        m_server.waitForFinished(5000);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
};

// The recording's size now; -1 while it does not exist.
qint64 sizeOf(const QString &path) { return QFileInfo(path).exists() ? QFileInfo(path).size() : -1; }
} // namespace

// The real program with Qt's accessibility bridge on, met through the accessibility bus as a
// screen reader meets it.
class TestScreenReader : public QObject {
    Q_OBJECT

public:
    struct Run {
        TempHome home;
        RealProgram program{QStringLiteral(ORVINTA_BINARY), home};
        QString out() const { return home.path() + QStringLiteral("/Documents/Vantorel/Orvinta/"); }
        qint64 pid() const { return program.pid(); }
    };

    static bool startProgram(Run &run)
    {
        ini::writeString(run.home.configIni(), "Other", "CheckUpdateOnStart", "0");
        ini::writeString(run.home.configIni(), "Other", "ShowSaveMessage", "1");
        run.program.setEnv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        if (!run.program.start())
            return false;
        return waitFor([] { return !programWindow().isEmpty(); }, 20000)
            && waitFor([&] { return atspi::find(run.pid(), MainWindow, Button, "Connect").has_value(); }, 20000);
    }

    // The status the screen reader reads from the main window's status bar.
    static bool statusIs(const Run &run, const QString &status)
    {
        return waitFor([&] { return atspi::find(run.pid(), MainWindow, "status bar", status).has_value(); }, 15000);
    }


private Q_SLOTS:
    // The main window's commands run through the bus: a recording started so goes on, the
    // status changes and the save notices reach the bus, the level meter tells its value, and
    // every control shown, the audio panel's included, has a name.
    void mainWindowDrivenThroughTheBus()
    {
        // The meter is read as often as a screen reader happens to ask: its source sounds as a
        // microphone does, all the time (the test services' sine sounds once in 2 s, and the meter
        // shows each of its blocks for a tenth of a second).
        PrivateSoundServer sound(QStringLiteral("orv_a11y_silent"), QStringLiteral("orv_a11y_tone"),
                                 PrivateSoundServer::Tone::Steady);
        QVERIFY(sound.start());
        Run run;
        run.program.setEnv("PULSE_SERVER", QString::fromUtf8(sound.address()));
        QVERIFY(startProgram(run));
        const qint64 pid = run.pid();
        QList<AccessibleNode> nodes = atspi::tree(pid);
        const auto window = std::find_if(nodes.cbegin(), nodes.cend(), [](const AccessibleNode &n) { return n.name == MainWindow; });
        QVERIFY(window != nodes.cend());
        QCOMPARE(window->role, QStringLiteral("frame"));
        QStringList missing = atspi::unnamed(nodes, MainWindow);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));

        atspi::Listener listener(pid, {"object:property-change:accessible-name"});
        QVERIFY2(listener.ready(), qPrintable(listener.log()));

        QVERIFY(atspi::act(pid, MainWindow, Button, "Connect"));
        QVERIFY(statusIs(run, "Connected"));
        QVERIFY(atspi::act(pid, MainWindow, Button, "Show the audio panel"));
        QVERIFY(atspi::act(pid, MainWindow, "check box", "Record", "Toggle")); // with sound
        std::optional<AccessibleNode> meter;
        QVERIFY2(waitFor([&] {
            meter = atspi::find(pid, MainWindow, "progress bar", "Sound level");
            return meter && meter->has("showing") && meter->value.value_or(0) > 0;
        }, 20000), meter ? qPrintable(meter->toString() + " " + QString::number(meter->value.value_or(-1))) : "no meter");
        nodes = atspi::tree(pid);
        missing = atspi::unnamed(nodes, MainWindow);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));

        QVERIFY(atspi::act(pid, MainWindow, Button, "Record"));
        QVERIFY(statusIs(run, "Recording"));
        const QString clip = run.out() + "Videoclip1.avi";
        QVERIFY(waitFor([&] { return sizeOf(clip) > 0; }, 15000));
        const qint64 early = sizeOf(clip);
        QVERIFY2(waitFor([&] { return sizeOf(clip) > early + 50000; }, 15000), "the recording runs");

        QVERIFY(atspi::act(pid, MainWindow, Button, "Pause"));
        QVERIFY(statusIs(run, "Paused"));
        QVERIFY(atspi::act(pid, MainWindow, Button, "Resume"));
        QVERIFY(statusIs(run, "Recording"));
        QVERIFY(atspi::act(pid, MainWindow, Button, "Snapshot"));
        QVERIFY(waitFor([&] { return QFileInfo::exists(run.out() + "Snapshot1.jpg"); }, 10000));
        // The save notice is a notification, which a screen reader announces as it appears.
        QVERIFY(waitFor([&] {
            const auto notice = atspi::find(pid, "Save Completed", "notification", "Save Completed");
            return notice && notice->description == "Snapshot1.jpg";
        }, 10000));
        QVERIFY(atspi::act(pid, MainWindow, Button, "Stop"));
        QVERIFY(statusIs(run, "Connected"));

        // What a screen reader announces was sent on the bus.
        QVERIFY2(waitFor([&] {
            return listener.heard("object:property-change:accessible-name", "status bar", "Recording")
                && listener.heard("object:property-change:accessible-name", "status bar", "Paused")
                && listener.heard("object:property-change:accessible-name", "status bar", "Connected");
        }, 15000), qPrintable(listener.log() + run.program.output().right(3000)));
        QVERIFY(atspi::act(pid, MainWindow, Button, "Unlink"));
        QVERIFY(statusIs(run, "Not connected"));
    }
};

// Each dialog, opened as a user opens it, walked through the bus: every control a user reaches
// with Tab has a role and a name, every drop-down list its caption, on every page; Escape closes
// it.
class TestDialogsOnTheBus : public QObject {
    Q_OBJECT
    TestScreenReader::Run *m_run = nullptr;
    ProductPage m_page;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_page.start());
        m_run = new TestScreenReader::Run;
        QVERIFY(TestScreenReader::startProgram(*m_run));
        QVERIFY(atspi::act(m_run->pid(), MainWindow, Button, "Connect"));
        QVERIFY(TestScreenReader::statusIs(*m_run, "Connected"));
    }
    void cleanupTestCase() { delete m_run; }

    // "open" is a toolbar button pressed through the bus, "close" the window manager's request to
    // close the main window, or keys.
    void everyControlNamed_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("boxes"); // checked first, to show and open what they hold
        QTest::addColumn<QString>("says");      // in the dialog's name or description
        QTest::newRow("settings") << "Settings" << "Settings" << 3 << QStringList{"Recording Audio"} << "";
        QTest::newRow("hotkeys") << "Keybord" << "Keyboard Option" << 1 << QStringList() << "";
        QTest::newRow("schedule") << "Schedule" << "Schedule" << 1
                                  << QStringList{"Set Recording Start", "Set Recording Stop"} << "";
        QTest::newRow("watermark") << "Mark" << "Water Mark" << 1
                                   << QStringList{"Add Water Mark to video", "Text", "Image", "Frame"} << "";
        QTest::newRow("about box") << "alt+h a" << "About" << 1 << QStringList() << "Version 1.0.1";
        QTest::newRow("close question") << "close" << "Close" << 1 << QStringList() << "";
        QTest::newRow("update answer") << "alt+h c" << "Check for Update" << 1 << QStringList() << "";
    }
    void everyControlNamed()
    {
        QFETCH(QString, open);
        QFETCH(QString, title);
        QFETCH(int, pages);
        QFETCH(QStringList, boxes);
        QFETCH(QString, says);
        const qint64 pid = m_run->pid();
        if (open == "close") {
            QVERIFY(requestWindowClose(programWindow().toULong()));
        } else if (open.startsWith("alt+")) {
            tool("xdotool", {"windowfocus", "--sync", programWindow()});
            for (const QString &key : open.split(' ')) {
                tool("xdotool", {"key", key});
                QTest::qWait(400);
            }
        } else {
            QVERIFY(atspi::act(pid, MainWindow, Button, open));
        }
        QList<AccessibleNode> nodes;
        QVERIFY(waitFor([&] {
            nodes = atspi::tree(pid);
            return std::any_of(nodes.cbegin(), nodes.cend(), [&](const AccessibleNode &n) {
                return n.window == title && n.name == title && n.role == "dialog";
            });
        }, 15000));
        const AccessibleNode dialog = *atspi::find(pid, title, "dialog", title);
        QVERIFY2((dialog.name + ' ' + dialog.description).contains(says), qPrintable(dialog.description));
        for (const QString &box : boxes)
            QVERIFY2(atspi::act(pid, title, "check box", box, "Toggle"), qPrintable(box));
        if (!boxes.isEmpty()) {
            QTest::qWait(300);
            nodes = atspi::tree(pid);
        }
        QStringList missing;
        for (int page = 0; page < pages; ++page) {
            if (page > 0) {
                tool("xdotool", {"key", "ctrl+Tab"});
                QTest::qWait(300);
                nodes = atspi::tree(pid);
            }
            missing << atspi::unnamed(nodes, title) << atspi::uncaptioned(nodes, title);
        }
        tool("xdotool", {"key", "Escape"});
        QVERIFY(waitFor([&] { return !atspi::find(pid, title, "dialog", title); }, 10000));
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
        QVERIFY2(m_run->program.running(), "Escape in the close question keeps the program");
    }

    // The volume slider tells the volume the user sets, which the keys raise with Up, as they
    // see the handle go up; the stored position counts down from the top.
    void volumeAsTheUserSetsIt()
    {
        const qint64 pid = m_run->pid();
        QVERIFY(atspi::act(pid, MainWindow, Button, "Show the audio panel"));
        std::optional<AccessibleNode> volume;
        QVERIFY(waitFor([&] { return (volume = atspi::find(pid, MainWindow, "slider", "Volume")).has_value(); }, 10000));
        if (!volume->has("enabled")) {
            QVERIFY(atspi::act(pid, MainWindow, "check box", "Record", "Toggle"));
            QVERIFY(waitFor([&] { volume = atspi::find(pid, MainWindow, "slider", "Volume"); return volume && volume->has("enabled"); }, 10000));
        }
        tool("xdotool", {"windowfocus", "--sync", programWindow()});
        QVERIFY(atspi::act(pid, MainWindow, "slider", "Volume", "SetFocus"));
        QVERIFY(waitFor([&] { const auto f = atspi::focus(pid); return f && f->name == "Volume"; }, 5000));
        tool("xdotool", {"key", "End"}); // the bottom: silent
        QVERIFY(waitFor([&] { volume = atspi::find(pid, MainWindow, "slider", "Volume"); return volume && volume->value == 0; }, 5000));
        tool("xdotool", {"key", "Prior"}); // Page Up: louder
        QVERIFY(waitFor([&] { volume = atspi::find(pid, MainWindow, "slider", "Volume"); return volume && volume->value > 0; }, 5000));
        tool("xdotool", {"key", "Home"}); // the top: full
        QVERIFY(waitFor([&] { volume = atspi::find(pid, MainWindow, "slider", "Volume"); return volume && volume->value == 65535; }, 5000));
        QCOMPARE(volume->value.value_or(-1), 65535.0);
        QVERIFY(atspi::act(pid, MainWindow, Button, "Close the audio panel"));
    }
};

// Each dialog opened, filled in and closed with the keys alone (xdotool on the X server), as a
// user who cannot use a mouse does; the focus is read from the bus, as a screen reader says it.
// What was filled in is in the settings files afterwards, as after the same with the mouse.
class TestKeyboardOnly : public QObject {
    Q_OBJECT
    using Keys = QStringList;

    // Presses Tab until the focus is on the element of that name; false if it never comes.
    static bool tabTo(qint64 pid, const QString &name)
    {
        for (int i = 0; i < 60; ++i) {
            const auto focused = atspi::focus(pid);
            if (focused && focused->name == name)
                return true;
            tool("xdotool", {"key", "Tab"});
            QTest::qWait(100);
        }
        return false;
    }

    // One key at a time, each given the time to open what it opens (a menu, a dialog).
    // "Tab:NAME" presses Tab until the element of that name has the focus, "type:TEXT" types the
    // text, "close" is the window manager's request to close the main window (Alt+F4 on a desktop),
    // "focus:TITLE" gives that window the focus back, as a window manager does when a dialog over
    // it closes (the test X server runs none).
    static void press(qint64 pid, const Keys &keys)
    {
        for (const QString &key : keys) {
            if (key.startsWith("Tab:")) {
                QVERIFY2(tabTo(pid, key.mid(4)), qPrintable(key));
                continue;
            }
            if (key.startsWith("type:"))
                tool("xdotool", {"type", "--delay", "80", key.mid(5)});
            else if (key == "close")
                QVERIFY(requestWindowClose(programWindow().toULong()));
            else if (key.startsWith("focus:"))
                tool("xdotool", {"search", "--onlyvisible", "--name", '^' + key.mid(6) + '$', "windowfocus", "--sync"});
            else
                tool("xdotool", {"key", key});
            QTest::qWait(400);
        }
    }

    // The program started and connected with the keyboard (the settings commands are open only
    // then), its main window with the focus.
    static bool startConnected(TestScreenReader::Run &run)
    {
        if (!TestScreenReader::startProgram(run) || !waitFor([] { return !programWindow().isEmpty(); }, 10000))
            return false;
        tool("xdotool", {"windowfocus", "--sync", programWindow()});
        press(run.pid(), {"alt+f", "c"});
        return TestScreenReader::statusIs(run, "Connected");
    }

    static bool dialogShown(qint64 pid, const QString &title)
    {
        return waitFor([&] { return atspi::find(pid, title, "dialog", title).has_value(); }, 15000);
    }
    static bool dialogGone(qint64 pid, const QString &title)
    {
        return waitFor([&] { return !atspi::find(pid, title, "dialog", title); }, 10000);
    }

private Q_SLOTS:
    // Keys are xdotool's names, with the additions press() knows.
    void dialogFilledWithKeys_data()
    {
        QTest::addColumn<Keys>("open");         // from the main window
        QTest::addColumn<QString>("title");
        QTest::addColumn<Keys>("fill");         // in the dialog, closing it at the end
        QTest::addColumn<QString>("file");      // in the data folder; none: the dialog stores nothing
        QTest::addColumn<QStringList>("entry"); // section, key, value
        QTest::addColumn<bool>("ends");         // the program ends with the dialog
        QTest::newRow("settings, by the Options menu")
            << Keys{"alt+o", "g"} << "Settings" << Keys{"Tab:Play Sound after capture", "space", "Escape"}
            << "Config.ini" << QStringList{"Other", "PlaySound", "1"} << false;
        QTest::newRow("settings, a list by its caption's mnemonic")
            << Keys{"alt+o", "g", "ctrl+Tab"} << "Settings" << Keys{"alt+o", "Down", "Escape"}
            << "Config.ini" << QStringList{"Other", "OutputFormat", "1"} << false;
        QTest::newRow("watermark, by the toolbar: the position grid with the arrows and Space")
            << Keys{"Tab:Mark", "space"} << "Water Mark"
            << Keys{"Tab:Add Water Mark to video", "space", "Tab:Top left", "Right", "Down", "space", "Tab:OK", "space"}
            << "Mark.ini" << QStringList{"Position", "Position", "4"} << false;
        QTest::newRow("colour dialog, from the text's colour swatch")
            << Keys{"Tab:Mark", "space"} << "Water Mark"
            << Keys{"Tab:Add Water Mark to video", "space", "Tab:Text", "space", "Tab:Text colour", "space",
                    "Tab:HTML:", "ctrl+a", "type:#ff0000", "Return", "focus:Water Mark", "Tab:OK", "space"}
            << "Mark.ini" << QStringList{"Text", "FontColor", "255"} << false;
        QTest::newRow("hotkeys, a combination taken, Tab leaves the field")
            << Keys{"alt+o", "k"} << "Keyboard Option" << Keys{"Tab:Record Key", "ctrl+shift+r", "Tab:OK", "space"}
            << "HotKey.ini" << QStringList{"HotKey", "CASKey0", "5"} << false;
        QTest::newRow("close question: Exit, and not asked again")
            << Keys{"close"} << "Close" << Keys{"Down", "Tab:Don't show it again", "space", "Tab:OK", "space"}
            << "Config.ini" << QStringList{"Other", "NotCloseAsk", "1"} << true;
        QTest::newRow("about box, closed with Enter")
            << Keys{"alt+h", "a"} << "About" << Keys{"Return"} << "" << QStringList() << false;
    }
    void dialogFilledWithKeys()
    {
        QFETCH(Keys, open);
        QFETCH(QString, title);
        QFETCH(Keys, fill);
        QFETCH(QString, file);
        QFETCH(QStringList, entry);
        QFETCH(bool, ends);
        TestScreenReader::Run run;
        QVERIFY(startConnected(run));
        const qint64 pid = run.pid();
        press(pid, open);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(dialogShown(pid, title));
        press(pid, fill);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(dialogGone(pid, title));
        if (!file.isEmpty())
            QCOMPARE(ini::readString(run.home.dataFolder() + file, entry.at(0), entry.at(1), QString()), entry.at(2));
        QCOMPARE(waitFor([&] { return !run.program.running(); }, ends ? 15000 : 500), ends);
    }

    // The schedule set with the keys alone, its times typed into the pickers: the recording it
    // arms starts and stops by itself. Nothing of a schedule is stored; the recording is the result.
    void scheduleByKeys()
    {
        TestScreenReader::Run run;
        QVERIFY(startConnected(run));
        const qint64 pid = run.pid();
        press(pid, {"Tab:Schedule", "space"});
        QVERIFY(dialogShown(pid, "Schedule"));
        const QDateTime start = QDateTime::currentDateTime().addSecs(25);
        const auto typed = [](const QDateTime &t) { return "type:" + t.toString("HHmmss"); };
        press(pid, {"Tab:Set Recording Start", "space", "Tab:Start date", "type:" + start.toString("yyyyMMdd"),
                    "Tab:Start time", typed(start), "Tab:Set Recording Stop", "space",
                    "Tab:Stop date", "type:" + start.toString("yyyyMMdd"), "Tab:Stop time", typed(start.addSecs(4)),
                    "Tab:OK", "space"});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(dialogGone(pid, "Schedule"));
        QVERIFY2(QDateTime::currentDateTime() < start, "typed in time");
        QVERIFY(TestScreenReader::statusIs(run, "Connected"));
        QVERIFY(waitFor([&] { return atspi::find(pid, MainWindow, "status bar", "Recording").has_value(); }, 40000));
        QVERIFY(QDateTime::currentDateTime() >= start.addSecs(-1));
        QVERIFY(waitFor([&] { return atspi::find(pid, MainWindow, "status bar", "Connected").has_value(); }, 20000));
        QVERIFY(QDateTime::currentDateTime() >= start.addSecs(3));
        QVERIFY(sizeOf(run.out() + "Videoclip1.avi") > 0);
    }

    // The update answer's link, reached with Tab and opened with Enter; Enter on OK closes it.
    void updateLinkByKeys()
    {
        RecordingXdgOpen xdgOpen; // first on the program's PATH
        ProductPage page;
        QVERIFY(page.start());
        TestScreenReader::Run run;
        QVERIFY(startConnected(run));
        const qint64 pid = run.pid();
        press(pid, {"alt+h", "c"});
        QVERIFY(dialogShown(pid, "Check for Update"));
        press(pid, {"Tab:View the New Version", "Return"});
        QVERIFY(waitFor([&] { return xdgOpen.calls().size() == 1; }, 10000));
        press(pid, {"Tab:OK", "Return"});
        QVERIFY(dialogGone(pid, "Check for Update"));
        QCOMPARE(xdgOpen.calls().size(), 1);
    }

    // The save notice never takes the focus from the window the user is in; F6 there reaches
    // it, its buttons work with the keys, and Escape closes it and comes back.
    void saveNoticeByKeys()
    {
        RecordingXdgOpen xdgOpen;
        TestScreenReader::Run run;
        QVERIFY(startConnected(run));
        const qint64 pid = run.pid();
        press(pid, {"Tab:Snapshot", "space"});
        QVERIFY(waitFor([&] { return atspi::find(pid, "Save Completed", "notification", "Save Completed").has_value(); }, 10000));
        QTest::qWait(500);
        std::optional<AccessibleNode> focused = atspi::focus(pid);
        QVERIFY(focused);
        QCOMPARE(focused->window, MainWindow);
        const QStringList missing = atspi::unnamed(atspi::tree(pid), "Save Completed");
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));

        press(pid, {"F6"});
        QVERIFY(waitFor([&] { focused = atspi::focus(pid); return focused && focused->window == "Save Completed"; }, 5000));
        QCOMPARE(focused->name, QStringLiteral("Open File"));
        press(pid, {"Tab:Open Folder", "space"});
        QVERIFY(waitFor([&] { return xdgOpen.calls() == QStringList{QUrl::fromLocalFile(QDir(run.out()).absolutePath()).toString(QUrl::FullyEncoded)}; }, 10000));
        press(pid, {"Tab:Close", "Escape"});
        QVERIFY(waitFor([&] { return !atspi::find(pid, "Save Completed", "notification", "Save Completed"); }, 5000));
        QVERIFY(waitFor([&] { focused = atspi::focus(pid); return focused && focused->window == MainWindow; }, 5000));
    }
};

// "tst_a11y CLASS [test arguments]" runs one class.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestScreenReader screenReader;
    TestDialogsOnTheBus dialogs;
    TestKeyboardOnly keyboard;
    int failed = 0;
    for (QObject *test : {static_cast<QObject *>(&screenReader), static_cast<QObject *>(&dialogs),
                          static_cast<QObject *>(&keyboard)}) {
        const bool chosen = argc > 1 && qstrcmp(argv[1], test->metaObject()->className()) == 0;
        if (argc > 1 && !chosen)
            continue;
        QStringList args{QString::fromLocal8Bit(argv[0])};
        for (int i = chosen ? 2 : 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        failed += QTest::qExec(test, args);
    }
    return failed;
}
#include "tst_a11y.moc"
