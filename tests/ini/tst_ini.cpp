/*
 * Checks the ini reader and writer by running them on small files in a temporary folder and
 * comparing the returned values, or the file's exact bytes, with what is expected. The
 * table-driven tests take their rows from the matching _data slot, and a fixture is written afresh
 * before the code under test touches it. Reads are expected to answer with the caller's default
 * when nothing is found, while refused writes and malformed integers must throw AppError with a
 * fixed message. All tests share one folder, so each uses file names of its own.
 */
#include "platform/ini/Ini.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestIni : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // The local QFile closes when the function returns, which flushes the content, so the caller
    // can hand the path straight to the ini functions. Truncating lets successive rows reuse one
    // name without leftovers from a longer file.
    QString file(const QString &name, const QByteArray &content)
    {
        QString path = m_dir.filePath(name);
        QFile f(path);
        // Aborts the whole run, since comparisons against a fixture that was never written would
        // mean nothing.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write fixture");
        f.write(content);
        return path;
    }
    // Opens without text mode, so CR LF pairs reach the comparison unchanged. A file that cannot
    // be opened looks the same as an empty one.
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    // The reader is given "dflt" as its default in each row, so expecting "dflt" means "not
    // found", while the empty value row expects "" and shows that a present but empty key counts
    // as found.
    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QByteArray base = "[Other]\nVideoDir=/home/u/Videos/\nDevice = 2 \n[audio]\ncapture=1\n";
        QTest::newRow("plain") << base << "Other" << "VideoDir" << "/home/u/Videos/";
        QTest::newRow("missing section") << base << "Nope" << "VideoDir" << "dflt";
        QTest::newRow("missing key") << base << "audio" << "device" << "dflt";
        QTest::newRow("key in other section") << base << "audio" << "Device" << "dflt";
        QTest::newRow("case of names") << base << "OTHER" << "videodir" << "/home/u/Videos/";
        QTest::newRow("blanks around") << base << "Other" << "Device" << "2";
        // Blanks outside the quotes go and those inside stay: the value keeps its two leading
        // blanks and the one after y.
        QTest::newRow("double quotes") << QByteArray("[a]\nk= \"  x y \" \n") << "a" << "k" << "  x y ";
        QTest::newRow("single quotes") << QByteArray("[a]\nk='q'\n") << "a" << "k" << "q";
        // Quotes are stripped only as a pair; a lone opening quote belongs to the value.
        QTest::newRow("one quote kept") << QByteArray("[a]\nk=\"q\n") << "a" << "k" << "\"q";
        QTest::newRow("empty value") << QByteArray("[a]\nk=\n") << "a" << "k" << "";
        QTest::newRow("crlf") << QByteArray("[a]\r\nk=v\r\n") << "a" << "k" << "v";
        QTest::newRow("comment line") << QByteArray("[a]\n;k=c\nk=v\n") << "a" << "k" << "v";
        QTest::newRow("first of duplicates") << QByteArray("[a]\nk=1\nk=2\n") << "a" << "k" << "1";
        QTest::newRow("utf8") << QByteArray("[a]\nk=Grüße\n") << "a" << "k" << QString::fromUtf8("Grüße");
        // An overlong value is shortened, not rejected: 3000 characters go in and 2047 come back,
        // without the default stepping in.
        QTest::newRow("cut at 2047") << QByteArray("[a]\nk=" + QByteArray(3000, 'x') + "\n") << "a" << "k"
                                     << QString(2047, u'x');
    }
    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(ini::readString(file("r.ini", content), section, key, "dflt"), expected);
    }

    // Reading needs no existing file: both readers return the default, here "0" and -1, and do not
    // throw.
    void readMissingFile()
    {
        QCOMPARE(ini::readString(m_dir.filePath("none.ini"), "a", "k", "0"), QString("0"));
        QCOMPARE(ini::readInteger(m_dir.filePath("none.ini"), "a", "k", -1), -1);
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new file") << QByteArray() << "Other" << "VideoDir" << "/v/" << QByteArray("[Other]\nVideoDir=/v/\n");
        // Names match regardless of case. The section line keeps its spelling, but the key line is
        // rewritten with the caller's, so VideoDir=old becomes videodir=new in the same place.
        QTest::newRow("replace in place, other lines kept")
            << QByteArray("; top\n[Other]\nA=1\nVideoDir=old\nB=2\n\n[x]\nk=v\n") << "other" << "videodir" << "new"
            << QByteArray("; top\n[Other]\nA=1\nvideodir=new\nB=2\n\n[x]\nk=v\n");
        // The new key goes right after the section's last entry, before the blank line that
        // separates it from [x].
        QTest::newRow("append key to section")
            << QByteArray("[Other]\nA=1\n\n[x]\nk=v\n") << "Other" << "B" << "2"
            << QByteArray("[Other]\nA=1\nB=2\n\n[x]\nk=v\n");
        // A section added to a file with content is set off by one blank line; the new file row
        // above gets none.
        QTest::newRow("append section") << QByteArray("[x]\nk=v\n") << "audio" << "capture" << "1"
                                        << QByteArray("[x]\nk=v\n\n[audio]\ncapture=1\n");
        QTest::newRow("crlf kept") << QByteArray("[x]\r\nk=v\r\n") << "x" << "k" << "w"
                                   << QByteArray("[x]\r\nk=w\r\n");
    }
    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QString path = m_dir.filePath("w.ini");
        // Every row uses w.ini, so the previous row's file must go first; with an empty "before"
        // the writer has to create it.
        QFile::remove(path);
        if (!before.isEmpty())
            file("w.ini", before);
        ini::writeString(path, section, key, value);
        QCOMPARE(contents(path), after);
        QCOMPARE(ini::readString(path, section, key, "dflt"), value);
    }

    // Byte 255 alone is not valid UTF-8, so a detour through text would change it. Both keys are
    // read after both writes, which also shows that adding the second leaves the first intact.
    void singleBytes()
    {
        QString path = m_dir.filePath("bytes.ini");
        ini::writeBytes(path, "HotKey", "HotKey0", QByteArray(1, char(255)));
        ini::writeBytes(path, "HotKey", "HotKey1", "{");
        QCOMPARE(ini::readBytes(path, "HotKey", "HotKey0", "x"), QByteArray(1, char(255)));
        QCOMPARE(ini::readBytes(path, "HotKey", "HotKey1", "x"), QByteArray("{"));
    }

    void refusedWrites()
    {
        // The writer must not create missing folders.
        const QString missingFolder = m_dir.filePath("no/such/Config.ini");
        try {
            ini::writeString(missingFolder, "Other", "k", "v");
            QFAIL("write into a missing folder succeeded");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), "Unable to write to " + missingFolder);
        }
        const QString readOnly = file("ro.ini", "[Other]\nk=v\n");
        // Only the file is read-only, its folder is still writable, so a writer that replaced the
        // file by renaming a new one over it would fail this test.
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        try {
            ini::writeString(readOnly, "Other", "k", "w");
            QFAIL("write into a read-only file succeeded");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), "Unable to write to " + readOnly);
        }
        QCOMPARE(ini::readString(readOnly, "Other", "k", ""), QString("v"));
    }

    // A value is one line: a line break in it would write keys and sections of its own (and the
    // first of two equal keys is the one read). Such a write is refused like any failed write, and
    // the file stays as it was. One row for each kind of key the program writes.
    void lineBreaksRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("raw"); // written as bytes, as HotKey.ini's keys are
        // Written as it stands, this value would put an [audio] section with capture=0 ahead of
        // the real one; the test's last check reads capture and expects 1.
        QTest::newRow("Config.ini output folder")
            << "Other" << "VideoDir" << QByteArray("/home/u/clips\n[audio]\ncapture=0\nx/") << false;
        QTest::newRow("Config.ini, a key of the section below")
            << "Other" << "VideoDir" << QByteArray("/v/\nAutoConnect=0") << false;
        QTest::newRow("Mark.ini image file, CRLF") << "Image" << "FileName" << QByteArray("a.png\r\n[Frame]\r\nEnabled=1") << false;
        QTest::newRow("Mark.ini text, CR alone") << "Text" << "Text" << QByteArray("one\rtwo") << false;
        QTest::newRow("HotKey.ini key byte") << "HotKey" << "HotKey0" << QByteArray("\n") << true;
        QTest::newRow("line break in a key name") << "Other" << "Video\nDir" << QByteArray("/v/") << false;
        // Put between brackets, this name would become two header lines, [Other] and [audio]. The
        // value itself is harmless, so names must be checked too.
        QTest::newRow("line break in a section name") << "Other]\n[audio" << "capture" << QByteArray("0") << false;
    }
    void lineBreaksRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, raw);
        // Holds the sections and keys that the rows with a bad value aim at, so those writes would
        // replace an existing line.
        const QByteArray before = "[Other]\nAutoConnect=1\nVideoDir=/v/\n\n[audio]\ncapture=1\n\n[Image]\nFileName=\n"
                                  "[Text]\nText=x\n[HotKey]\nHotKey0=x\n";
        const QString path = file("breaks.ini", before);
        try {
            if (raw)
                ini::writeBytes(path, section, key, value);
            else
                ini::writeString(path, section, key, QString::fromUtf8(value));
            QFAIL("a value with a line break was written");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), "Unable to write to " + path);
        }
        QCOMPARE(contents(path), before);
        QCOMPARE(ini::readString(path, "audio", "capture", ""), QStringLiteral("1"));
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("negative") << "-1" << true << -1;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("max") << "2147483647" << true << INT_MAX;
        QTest::newRow("min") << "-2147483648" << true << INT_MIN;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("trailing text") << "12x" << false << 0;
        QTest::newRow("hex") << "0x1A" << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
        QTest::newRow("overflow") << "99999999999" << false << 0;
        // One more than INT_MAX must be refused, not wrapped round to a negative number.
        QTest::newRow("just over max") << "2147483648" << false << 0;
    }
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // Both wrong outcomes are caught: a bad text that is accepted fails on "valid" before its
        // placeholder 0 is compared, and a good text that throws fails in the handler.
        try {
            int got = ini::toInteger(text);
            QVERIFY2(valid, qPrintable("accepted " + text));
            QCOMPARE(got, value);
        } catch (const AppError &e) {
            QVERIFY2(!valid, qPrintable("refused " + text));
            QCOMPARE(e.message(), QString("'%1' is not a valid integer value").arg(text));
        }
    }

    void readIntegerFromFile()
    {
        QString path = file("i.ini", "[Other]\nFrameRate= 25 \nDevice=abc\nEmpty=\n");
        QCOMPARE(ini::readInteger(path, "Other", "FrameRate", 0), 25);
        QCOMPARE(ini::readInteger(path, "Other", "Missing", 20), 20);
        // The default covers only a missing key. A key that is present but holds letters or
        // nothing throws instead of giving 0.
        QVERIFY_THROWS_EXCEPTION(AppError, ini::readInteger(path, "Other", "Device", 0));
        QVERIFY_THROWS_EXCEPTION(AppError, ini::readInteger(path, "Other", "Empty", 0));
    }
};

// Runs with a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestIni)
#include "tst_ini.moc"
