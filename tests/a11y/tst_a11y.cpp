#include "tests/a11y/AccessibleTree.h"
#include "platform/ini/Ini.h"
#include "tests/support/RealProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XTools.h"

#include <QFileInfo>
#include <QTest>

namespace {
const QString MainWindow = QStringLiteral("Vantorel Orvinta");
const QString Button = QStringLiteral("push button");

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
        Run run;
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

// Each dialog the toolbar opens, walked through the bus: every control a user reaches with Tab
// has a role and a name, on every page; Escape closes it.
class TestDialogsOnTheBus : public QObject {
    Q_OBJECT
    TestScreenReader::Run *m_run = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        m_run = new TestScreenReader::Run;
        QVERIFY(TestScreenReader::startProgram(*m_run));
        QVERIFY(atspi::act(m_run->pid(), MainWindow, Button, "Connect"));
        QVERIFY(TestScreenReader::statusIs(*m_run, "Connected"));
    }
    void cleanupTestCase() { delete m_run; }

    void everyControlNamed_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("boxes"); // checked first, to show and open what they hold
        QTest::newRow("settings") << "Settings" << "Settings" << 3 << QStringList{"Recording Audio"};
        QTest::newRow("hotkeys") << "Keybord" << "Keyboard Option" << 1 << QStringList();
        QTest::newRow("schedule") << "Schedule" << "Schedule" << 1
                                  << QStringList{"Set Recording Start", "Set Recording Stop"};
        QTest::newRow("watermark") << "Mark" << "Water Mark" << 1
                                   << QStringList{"Add Water Mark to video", "Text", "Image", "Frame"};
    }
    void everyControlNamed()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(int, pages);
        QFETCH(QStringList, boxes);
        const qint64 pid = m_run->pid();
        QVERIFY(atspi::act(pid, MainWindow, Button, button));
        QList<AccessibleNode> nodes;
        QVERIFY(waitFor([&] {
            nodes = atspi::tree(pid);
            return std::any_of(nodes.cbegin(), nodes.cend(), [&](const AccessibleNode &n) {
                return n.window == title && n.name == title && n.role == "dialog";
            });
        }, 10000));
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
            missing << atspi::unnamed(nodes, title);
        }
        tool("xdotool", {"key", "Escape"});
        QVERIFY(waitFor([&] { return !atspi::find(pid, title, "dialog", title); }, 10000));
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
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
        for (int i = 0; i < 30; ++i) {
            const auto focused = atspi::focus(pid);
            if (focused && focused->name == name)
                return true;
            tool("xdotool", {"key", "Tab"});
            QTest::qWait(100);
        }
        return false;
    }

    // One key at a time, each given the time to open what it opens (a menu, a dialog).
    static void press(qint64 pid, const Keys &keys)
    {
        for (const QString &key : keys) {
            if (key.startsWith("Tab:")) {
                QVERIFY2(tabTo(pid, key.mid(4)), qPrintable(key));
                continue;
            }
            tool("xdotool", {"key", key});
            QTest::qWait(400);
        }
    }

private Q_SLOTS:
    // Keys are xdotool's names; "Tab:NAME" presses Tab until the element of that name has the focus.
    void dialogFilledWithKeys_data()
    {
        QTest::addColumn<Keys>("open");         // from the main window
        QTest::addColumn<QString>("title");
        QTest::addColumn<Keys>("fill");         // in the dialog, closing it at the end
        QTest::addColumn<QString>("file");      // in the data folder
        QTest::addColumn<QStringList>("entry"); // section, key, value
        QTest::newRow("settings, by the Options menu")
            << Keys{"alt+o", "g"} << "Settings" << Keys{"Tab:Play Sound after capture", "space", "Escape"}
            << "Config.ini" << QStringList{"Other", "PlaySound", "1"};
        QTest::newRow("watermark, by the toolbar: the position grid with the arrows and Space")
            << Keys{"Tab:Mark", "space"} << "Water Mark"
            << Keys{"Tab:Add Water Mark to video", "space", "Tab:Top left", "Right", "Down", "space", "Tab:OK", "space"}
            << "Mark.ini" << QStringList{"Position", "Position", "4"};
        QTest::newRow("hotkeys, a combination taken, Tab leaves the field")
            << Keys{"alt+o", "k"} << "Keyboard Option" << Keys{"Tab:Record Key", "ctrl+shift+r", "Tab:OK", "space"}
            << "HotKey.ini" << QStringList{"HotKey", "CASKey0", "5"};
    }
    void dialogFilledWithKeys()
    {
        QFETCH(Keys, open);
        QFETCH(QString, title);
        QFETCH(Keys, fill);
        QFETCH(QString, file);
        QFETCH(QStringList, entry);
        TestScreenReader::Run run;
        QVERIFY(TestScreenReader::startProgram(run));
        const qint64 pid = run.pid();
        QVERIFY(waitFor([] { return !programWindow().isEmpty(); }, 10000));
        tool("xdotool", {"windowfocus", "--sync", programWindow()});
        // Connected with the keyboard: the settings commands are open only then.
        press(pid, {"alt+f", "c"});
        QVERIFY(TestScreenReader::statusIs(run, "Connected"));

        press(pid, open);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitFor([&] { return atspi::find(pid, title, "dialog", title).has_value(); }, 10000));
        press(pid, fill);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitFor([&] { return !atspi::find(pid, title, "dialog", title); }, 10000));
        QCOMPARE(ini::readString(run.home.dataFolder() + file, entry.at(0), entry.at(1), QString()), entry.at(2));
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
