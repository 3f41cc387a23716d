/*
 * Starts the built program as a child process with each row's arguments and compares its exit
 * status and its two output streams. run() gives the child an environment without a display, so a
 * command line that passes the option checks ends at the refusal with status 1. Status 0 stands
 * for a printed answer and 2 for a wrong command line.
 */
#include "platform/desktop/ProgramTexts.h"
#include "tests/support/TestSupport.h"

#include <QProcess>

#include <algorithm>
#include <QTest>

// The real program's command line, without any display: read before the GUI exists.
class TestCommandLine : public QObject {
    Q_OBJECT

    struct Run {
        // Stays -1 when the program does not start, hangs or crashes; no row expects that value.
        int status = -1;
        QString out, err;
    };
    // Whether one of the text's lines begins with the given start.
    static bool hasLine(const QString &text, const QString &start)
    {
        const QStringList lines = text.split('\n');
        return std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.startsWith(start); });
    }

    static Run run(const QStringList &args)
    {
        TempHome home;
        QProcess p;
        // The copy also carries the LANGUAGE=en that main() sets, on which the English texts in
        // the rows depend.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        env.insert("HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", home.runtimeDir());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORVINTA_BINARY), args);
        // False after ten seconds, but also when the program could not be started. The kill and
        // second wait end the child before QProcess is destroyed.
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        // The exit code means something only after a normal exit.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
    }

private Q_SLOTS:
    void options_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // a line standard output holds
        QTest::addColumn<QString>("err"); // a line standard error holds
        const QString version = program::ProductName + ' ' + program::VersionText;
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
        // The match is at the start of a line, so the leading spaces of the option list belong to
        // the expected text.
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "  --test-devices  " << QString();
        // Help is answered even though another option comes first and there is no display.
        QTest::newRow("-h with others") << QStringList{"--test-devices", "-h"} << 0 << "  -v, --version" << QString();
        QTest::newRow("unknown option") << QStringList{"--record-now"} << 2 << QString() << "Unknown option 'record-now'.";
        QTest::newRow("stray argument") << QStringList{"clip.avi"} << 2 << QString() << "Unexpected argument 'clip.avi'.";
        QTest::newRow("no display") << QStringList{"--test-devices"} << 1 << QString()
                                    << "Vantorel Orvinta needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set.";
        // A toolkit option has to get past the option check: were it taken for an unknown one, the
        // status would be 2.
        QTest::newRow("toolkit option, no display") << QStringList{"-style", "fusion"} << 1 << QString()
                                                    << "Vantorel Orvinta needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set.";
    }
    void options()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run r = run(args);
        QCOMPARE(r.status, status);
        // An empty column means that the row makes no demand on this stream here.
        if (!out.isEmpty())
            QVERIFY2(hasLine(r.out, out), qPrintable(r.out));
        if (!err.isEmpty())
            QVERIFY2(hasLine(r.err, err), qPrintable(r.err));
        // A wrong option shows the usage; the refusal without a display is one line.
        if (status == 2)
            QVERIFY2(r.err.contains("Usage: ") && r.err.contains("--test-devices"), qPrintable(r.err));
        // One line break means one line: no toolkit messages may be mixed in.
        if (status == 1)
            QCOMPARE(r.err.count('\n'), 1);
        // Errors go to standard error only, so a script reading the output gets nothing from a
        // failed call.
        if (status != 0)
            QVERIFY(r.out.isEmpty());
    }
};
ORVINTA_TEST(TestCommandLine)
#include "tst_commandline.moc"
