/*
 * Checks where the data folder lies for a given program path, and which output folder start-up
 * settles on from the stored VideoDir. Each test makes a temporary home and calls setEnv() before
 * the code under test, so that the user's real folders stay out of it. The start-up tests also
 * prepare Config.ini and then compare the settings, the folders on disk and the value written
 * back.
 */
#include "platform/ini/Ini.h"
#include "config/ProjectDir.h"
#include "config/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

// Folder rules with HOME and XDG_* pointed at a temporary folder.
class TestFolders : public QObject {
    Q_OBJECT

    static void setEnv(const QTemporaryDir &home, const QString &xdgData)
    {
        // The environment belongs to the whole process and is not put back, so each test sets it
        // anew. The XDG variables take precedence over HOME and have to be cleared; an empty
        // xdgData leaves the default below HOME in force.
        qputenv("HOME", home.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        if (xdgData.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", xdgData.toUtf8());
    }

private Q_SLOTS:
    void dataFolder_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("ownFolder");
        QTest::newRow("installed name") << "/opt/vo/bin/vantorel-orvinta" << false;
        // This file name alone, in upper or lower case, keeps the data beside the program. The
        // paths are only compared as text and need not exist.
        QTest::newRow("project1.exe") << "/opt/vo/project1.exe" << true;
        QTest::newRow("mixed case") << "/opt/vo/PrOjEcT1.EXE" << true;
        QTest::newRow("similar name") << "/opt/vo/project1.exe.bak" << false;
    }
    void dataFolder()
    {
        QFETCH(QString, program);
        QFETCH(bool, ownFolder);
        QTemporaryDir home;
        setEnv(home, QString());
        const QString expected = ownFolder ? QStringLiteral("/opt/vo/")
                                           : home.path() + QStringLiteral("/.local/share/Vantorel/Orvinta/");
        QCOMPARE(folders::dataFolderFor(program), expected);
    }

    void xdgDataHome()
    {
        QTemporaryDir home, data;
        // The variable replaces .local/share, and the same subfolders follow it.
        setEnv(home, data.path());
        QCOMPARE(folders::dataFolderFor("/usr/bin/vantorel-orvinta"), data.path() + "/Vantorel/Orvinta/");
    }

    void settle_data()
    {
        QTest::addColumn<QString>("stored");       // VideoDir before start-up; "<none>" = no Config.ini
        QTest::addColumn<QString>("expected");     // output folder; "<default>" = documents/Vantorel/Orvinta/
        QTest::addColumn<bool>("storedCreated");   // whether the stored path exists afterwards
        QTest::newRow("no Config.ini") << "<none>" << "<default>" << false;
        // The tests run in HOME, which holds a folder "0" and "Videos": relative names are never taken.
        QTest::newRow("key 0, a folder 0 in the current directory") << "0" << "<default>" << true;
        QTest::newRow("relative folder") << "Videos" << "<default>" << true;
        QTest::newRow("empty") << "" << "<default>" << false;
        // The missing slash is added, and the value is stored again in that form.
        QTest::newRow("existing without slash") << "<home>/Videos" << "<home>/Videos/" << true;
        QTest::newRow("existing with slash") << "<home>/Videos/" << "<home>/Videos/" << true;
        // A stored folder that has gone is not made again; the default takes its place.
        QTest::newRow("vanished folder") << "<home>/Gone/Away" << "<default>" << false;
        QTest::newRow("names a file") << "<home>/afile" << "<default>" << true;
    }
    void settle()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QFETCH(bool, storedCreated);
        QTemporaryDir home;
        setEnv(home, QString());
        // These exist so that the relative entries "Videos" and "0" are turned down for being
        // relative and not for being absent.
        QDir(home.path()).mkpath("Videos");
        QDir(home.path()).mkpath("0");
        QFile(home.filePath("afile")).open(QIODevice::WriteOnly);
        const QString savedCurrent = QDir::currentPath();
        QDir::setCurrent(home.path());
        // Also runs when a failed check returns early. Declared after home, it leaves the
        // temporary folder before that is deleted.
        auto restoreCurrent = qScopeGuard([&] { QDir::setCurrent(savedCurrent); });
        // The table is filled before the temporary folder exists, so its rows hold placeholders.
        stored.replace("<home>", home.path());
        expected.replace("<home>", home.path());
        expected.replace("<default>", home.path() + "/Documents/Vantorel/Orvinta/");

        const QString dataFolder = home.path() + "/.local/share/Vantorel/Orvinta/";
        // Without an ini file the data folder is missing as well, and start-up has to create it.
        if (stored != "<none>") {
            QDir().mkpath(dataFolder);
            ini::writeString(dataFolder + "Config.ini", "Other", "VideoDir", stored);
        }

        config::settleFolders("/usr/bin/vantorel-orvinta");
        config::Settings &dirs = config::settings();
        QCOMPARE(dirs.dataFolder(), dataFolder);
        QVERIFY(QFileInfo(dataFolder).isDir());
        QCOMPARE(dirs.outputFolder(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        // The settled folder is written back, including the default; "?" would show that the key
        // is missing.
        QCOMPARE(ini::readString(dataFolder + "Config.ini", "Other", "VideoDir", "?"), expected);
        // Relative names are resolved against the current folder, which is still home here.
        if (stored != "<none>" && !stored.isEmpty())
            QCOMPARE(QFileInfo::exists(stored), storedCreated);
    }

    void unwritableConfig()
    {
        QTemporaryDir home;
        setEnv(home, QString());
        const QString dataFolder = home.path() + "/.local/share/Vantorel/Orvinta/";
        QDir().mkpath(dataFolder);
        // "0" is not accepted, so start-up has a new value to store and runs into the read-only
        // file.
        ini::writeString(dataFolder + "Config.ini", "Other", "VideoDir", "0");
        QFile::setPermissions(dataFolder + "Config.ini", QFileDevice::ReadOwner);
        QVERIFY_THROWS_EXCEPTION(AppError, config::settleFolders("/usr/bin/vantorel-orvinta"));
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
