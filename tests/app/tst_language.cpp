#include "app/Translations.h"
#include "capture/RecordingSession.h"
#include "platform/ini/Ini.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XTools.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <csignal>

// The real program speaks its user's language as the environment names it (LANGUAGE first, then
// LC_ALL, LC_MESSAGES, LANG), chosen at start before any window: its title while it records (from
// the Record hotkey) is the translation's.
class TestLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordingTitleInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("language");
        QTest::newRow("LANGUAGE list") << "LANGUAGE" << "fr:en" << "fr";
        QTest::newRow("LANG") << "LANG" << "de_DE.UTF-8" << "de";
        QTest::newRow("English first") << "LANGUAGE" << "en:de" << "";
    }
    void recordingTitleInTheUsersLanguage()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, language);
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the X server of the test services (scripts/run-tests.sh)");
        // What the title ends with while recording, in that language.
        QString recording;
        {
            app::Translations translations;
            QCOMPARE(translations.install({language.isEmpty() ? QStringLiteral("en") : language}), language);
            recording = capture::RecordingSession::tr("%1 Recording").arg(QString());
        }
        QVERIFY(language.isEmpty() == (recording == QLatin1String(" Recording")));

        TempHome home;
        // Connected at start, so that the Record hotkey records; no update check.
        ini::writeString(home.configIni(), "Other", "AutoConnect", "1");
        ini::writeString(home.configIni(), "Other", "CheckUpdateOnStart", "0");
        ini::writeString(home.configIni(), "audio", "capture", "0");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", home.runtimeDir());
        env.insert("ORVINTA_TESTING", "1");
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "LANGUAGE", "LC_ALL",
                                 "LC_MESSAGES", "LANG"})
            env.remove(name);
        env.insert(variable, value);
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(ORVINTA_BINARY), {QStringLiteral("--test-devices")});
        QVERIFY(program.waitForStarted());
        QString window;
        QVERIFY(waitFor([&] { return !(window = programWindow()).isEmpty(); }, 20000));
        // F9, the default Record hotkey, once the program has taken it and the camera is open.
        bool titled = false;
        for (int attempt = 0; attempt < 10 && !titled; ++attempt) {
            tool("xdotool", {"key", "F9"});
            titled = waitFor([&] { return iconName(window).endsWith(recording); }, 2000);
        }
        QVERIFY2(titled, qPrintable(iconName(window) + u'\n' + QString::fromLocal8Bit(program.readAll())));

        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(10000));
    }
};

ORVINTA_DISPLAY_TEST(TestLanguage)
#include "tst_language.moc"
