/*
 * Checks where the autostart entry lies, what it holds and when it is written or removed. Each
 * test that touches the entry sets up a TempHome first, since entryPath() follows the environment
 * of the moment. create() and remove() are called directly, apply() goes through a table of
 * starting states, and execValue() is tested on plain strings without a file.
 */
#include "platform/desktop/Autostart.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTest>

// The autostart entry: its place, its contents, and apply() never rewriting an existing entry.
class TestAutostart : public QObject {
    Q_OBJECT

    static QByteArray contents()
    {
        // An entry that cannot be opened reads as empty, so a missing file shows up as a failed
        // comparison.
        QFile f(autostart::entryPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void entryInConfigHome()
    {
        TempHome home;
        QCOMPARE(autostart::entryPath(), home.path() + "/.config/autostart/Vantorel Orvinta.desktop");
        QTemporaryDir config;
        // XDG_CONFIG_HOME wins over ~/.config, and the path must change at once: a value kept from
        // the call above would fail here.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QCOMPARE(autostart::entryPath(), config.path() + "/autostart/Vantorel Orvinta.desktop");
        // The variable belongs to the whole process and names a folder that is deleted when config
        // goes out of scope.
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The entry is the launcher's, line for line, but for the program it runs: this copy, by its
    // full path. desktop-file-validate accepts it.
    void createAndRemove()
    {
        TempHome home;
        QVERIFY(!autostart::exists());
        QVERIFY(autostart::create("/opt/My Apps/vantorel-orvinta"));
        QVERIFY(autostart::exists());
        QFile launcher(ORVINTA_DESKTOP_TEMPLATE);
        QVERIFY(launcher.open(QIODevice::ReadOnly));
        const QList<QByteArray> expected = launcher.readAll().split('\n');
        const QList<QByteArray> lines = contents().split('\n');
        // Equal sizes come first because the loop indexes expected by the positions in lines.
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (expected[i].startsWith("Exec="))
                QCOMPARE(lines[i], QByteArray("Exec=\"/opt/My Apps/vantorel-orvinta\""));
            else if (expected[i].startsWith("Icon="))
                QCOMPARE(lines[i], QByteArray("Icon=vantorel-orvinta"));
            else
                QCOMPARE(lines[i], expected[i]);
        }
        // The loop only shows that the entry agrees with the template; this pins the text itself.
        QVERIFY(lines.contains("Comment=Capture Webcam video to avi, wmv files!"));
        QProcess validate;
        // The validator's messages from both streams end up in the failure text below.
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start("desktop-file-validate", {autostart::entryPath()});
        QVERIFY2(validate.waitForFinished(10000), "desktop-file-validate runs (scripts/install-deps.sh)");
        QVERIFY2(validate.exitCode() == 0, validate.readAll().constData());
        autostart::remove();
        QVERIFY(!autostart::exists());
    }

    void apply_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("presentAfter");
        QTest::addColumn<bool>("untouched");   // an existing entry keeps its old contents
        QTest::newRow("checked, missing: created") << false << true << true << false;
        QTest::newRow("checked, present: not rewritten") << true << true << true << true;
        QTest::newRow("unchecked, present: removed") << true << false << false << false;
        QTest::newRow("unchecked, missing: nothing") << false << false << false << false;
    }
    void apply()
    {
        QFETCH(bool, present);
        QFETCH(bool, checked);
        QFETCH(bool, presentAfter);
        QFETCH(bool, untouched);
        TempHome home;
        // The text differs from what create() writes, so even a rewrite with the same path would
        // be noticed.
        const QByteArray older = "[Desktop Entry]\nType=Application\nName=Vantorel Orvinta\nExec=/old/copy\n";
        if (present) {
            QVERIFY(autostart::create("/old/copy"));
            // create() has made the folder; opening for writing then empties the file. f closes at
            // the end of this block, so the text is on disk before apply() runs.
            QFile f(autostart::entryPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(older);
        }
        autostart::apply(checked, "/new/copy/vantorel-orvinta");
        QCOMPARE(autostart::exists(), presentAfter);
        if (untouched)
            QCOMPARE(contents(), older);
        else if (presentAfter)
            QVERIFY(contents().contains("Exec=/new/copy/vantorel-orvinta\n"));
    }

    void execQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/vantorel-orvinta" << "/usr/bin/vantorel-orvinta";
        QTest::newRow("space") << "/opt/My Apps/vo" << "\"/opt/My Apps/vo\"";
        // Two layers of escaping: quoting turns $ into \$, then the desktop file's string rule
        // doubles that backslash, giving \\$. The quote mark goes the same way.
        QTest::newRow("dollar and quote") << "/opt/a$b\"c/vo" << "\"/opt/a\\\\$b\\\\\"c/vo\"";
        // One backslash becomes two by quoting and four by the string rule.
        QTest::newRow("backslash") << "/opt/a\\b/vo" << "\"/opt/a\\\\\\\\b/vo\"";
        // A single % would start a field code such as %f, so it is doubled; it needs no quotes.
        QTest::newRow("percent") << "/opt/100%/vo" << "/opt/100%%/vo";
        // A raw line break would end the Exec line and let Name=x be read as a key of its own.
        QTest::newRow("line breaks") << "/opt/a\nName=x\r/vo" << "\"/opt/a\\nName=x\\r/vo\"";
    }
    void execQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(autostart::execValue(path), exec);
    }

    void unwritableFolderIsSilent()
    {
        TempHome home;
        // A plain file in the folder's place blocks its creation whatever rights the user has.
        QFile blocker(home.path() + "/.config");
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        QVERIFY(!autostart::create("/usr/bin/vantorel-orvinta"));
        autostart::apply(true, "/usr/bin/vantorel-orvinta");
        QVERIFY(!autostart::exists());
    }
};
ORVINTA_TEST(TestAutostart)
#include "tst_autostart.moc"
