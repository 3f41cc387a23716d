/*
 * Checks how watermark settings travel between an INI file, a WatermarkSettings value and an
 * on/off switch that lives outside that value, plus the picture, colour and font helpers around
 * them. Qt Test calls the private slots one by one; a slot with a twin ending in _data runs once
 * per row of that twin. Most cases write an INI file, load it into a settings value and compare
 * fields, or save a value and inspect the bytes. Failures are expected as AppError, and the tests
 * pin down what was already read or written at that moment. The cases share one temporary folder
 * and the switch, so init() resets the INI file and the switch before each run.
 */
#include "tests/watermark/Fixtures.h"
#include "watermark/WatermarkSettings.h"

#include "config/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace fixtures;

class TestSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the INI file inside m_dir. It is empty until init() has run, so code using it
    // belongs in test slots.
    QString m_ini;

    WatermarkSettings loadFrom(const QByteArray &content, int fontCount = 10)
    {
        writeFile(m_ini, content);
        WatermarkSettings s;
        QImage image = watermark::placeholderImage();
        watermark::loadSettings(m_ini, s, fontCount, image);
        return s;
    }

private Q_SLOTS:
    // Qt Test runs this before every test slot and before every data row, so no row sees the INI
    // file or the switch left by the previous one. Other files put into m_dir stay until the
    // fixture is destroyed.
    void init()
    {
        QFile::remove(m_dir.filePath("Mark.ini"));
        m_ini = m_dir.filePath("Mark.ini");
        // The switch is reached through free functions and outlives any WatermarkSettings object,
        // so without this reset an earlier save or load could decide a later check.
        watermark::setWatermarkEnabled(false);
    }

    void paths()
    {
        config::settings().setDataFolder(m_dir.path());
        QCOMPARE(watermark::markIniPath(), m_dir.path() + "/Mark.ini");
        QCOMPARE(watermark::overlayImagePath(), m_dir.path() + "/imagetmp.png");
    }

    void builtInPictures()
    {
        QCOMPARE(watermark::samplePicture().size(), QSize(320, 240));
        const QImage logo = watermark::placeholderImage();
        QCOMPARE(logo.size(), QSize(330, 50));
        QVERIFY(logo.hasAlphaChannel());
        QCOMPARE(qAlpha(logo.pixel(0, 0)), 0);     // rounded corner
        // The picture is 330 by 50, so (165, 25) is its centre.
        QVERIFY(qAlpha(logo.pixel(165, 25)) > 100); // the badge
    }

    // With no file, every key reads as 0, and each field then applies its own rule to that 0:
    // flags turn off, text fields become the string "0", and a value with a lower limit is raised
    // to it.
    void missingFileGivesZeros()
    {
        WatermarkSettings s;
        s.fontAlign = 2;  // a choice made before the load: a stored 0 does not undo it
        QImage image = watermark::placeholderImage();
        // Turned on beforehand so that the false expected below can only come from the load.
        watermark::setWatermarkEnabled(true);
        watermark::loadSettings(m_ini, s, 5, image);
        QCOMPARE(s.enabled, false);
        QCOMPARE(watermark::WatermarkEnabled(), false);
        QCOMPARE(s.position, 0);
        QCOMPARE(s.single, false);
        QCOMPARE(s.xStep, QString("0"));
        QCOMPARE(s.yStep, QString("0"));
        QCOMPARE(s.textOn, false);
        QCOMPARE(s.text, QString("0"));
        QCOMPARE(s.fontIndex, 0);
        QCOMPARE(s.fontSize, QString("0"));
        QCOMPARE(s.fontStyle, 0);
        QCOMPARE(s.fontAlign, 2);
        QCOMPARE(s.fontColor, 0);
        QCOMPARE(s.textOpacity, 0);
        QCOMPARE(s.imageOn, false);
        QCOMPARE(s.imageFile, QString("0"));
        // The missing size reads as 0 and is raised to the lower limit of 10.
        QCOMPARE(s.imageSize, 10);
        QCOMPARE(s.textPlacement, 0);
        QCOMPARE(s.imageOpacity, 0);
        QCOMPARE(s.frameOn, false);
        QCOMPARE(s.borderSize, QString("0"));
        QCOMPARE(s.borderColor, 0);
        QCOMPARE(s.background, 0);
        QCOMPARE(s.frameOpacity, 0);
        // "0" is kept as the file name, but no picture is loaded from it, so the caller's image
        // stays as passed in.
        QCOMPARE(image, watermark::placeholderImage());
        // Loading must not create the file as a side effect.
        QVERIFY(!QFile::exists(m_ini));
    }

    // The load fills the caller's object field by field and does not roll back. When Y=12px
    // throws, the switch and the fields up to X already hold the new values, while Y and
    // everything after it keep the old ones.
    void badIntegerStopsTheLoad()
    {
        writeFile(m_ini, "[Other]\nWaterMark=1\n[Position]\nPosition=5\nSingle=1\nX=-7\nY=12px\n"
                         "[Text]\nEnabled=1\nText=never read\n");
        WatermarkSettings s;
        // Set to the opposite of Single=1 in the file, so the true expected below proves that the
        // key was read.
        s.single = false;
        QImage image;
        try {
            watermark::loadSettings(m_ini, s, 3, image);
            QFAIL("the load went past a bad integer");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), QString("'12px' is not a valid integer value"));
        }
        QVERIFY(watermark::WatermarkEnabled());
        QCOMPARE(s.enabled, true);
        QCOMPARE(s.position, 5);
        QCOMPARE(s.single, true);
        QCOMPARE(s.xStep, QString("-7"));
        // the rest keeps the values held before
        const WatermarkSettings design;
        QCOMPARE(s.yStep, design.yStep);
        QCOMPARE(s.textOn, design.textOn);
        QCOMPARE(s.text, design.text);
    }

    void valuesAsTheProfileReaderGivesThem_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        // The enclosing quotes and the blanks outside them are dropped, while the blanks inside
        // survive.
        QTest::newRow("quoted text") << QByteArray("[Text]\nText= \"  hi there \" \n") << "text" << QVariant("  hi there ");
        QTest::newRow("blank-padded size") << QByteArray("[Image]\nSize=   250   \n") << "imageSize" << QVariant(250);
        QTest::newRow("size 5 clamps to 10") << QByteArray("[Image]\nSize=5\n") << "imageSize" << QVariant(10);
        QTest::newRow("size 400 clamps to 300") << QByteArray("[Image]\nSize=400\n") << "imageSize" << QVariant(300);
        QTest::newRow("opacity 150 is 100") << QByteArray("[Text]\nOpacity=150\n") << "textOpacity" << QVariant(100);
        QTest::newRow("negative opacity is 0") << QByteArray("[Frame]\nOpacity=-3\n") << "frameOpacity" << QVariant(0);
        QTest::newRow("font size 200 is 100") << QByteArray("[Text]\nFontSize=200\n") << "fontSize" << QVariant("100");
        // X is parsed as a number and turned back into text, so the sign and leading zeros vanish:
        // "+007" becomes "7".
        QTest::newRow("X written back as number") << QByteArray("[Position]\nX=+007\n") << "xStep" << QVariant("7");
        // Unlike the font size, which is limited to 100, the step is not clamped on load.
        QTest::newRow("X beyond the spin range") << QByteArray("[Position]\nX=-250\n") << "xStep" << QVariant("-250");
        // An out-of-range choice leaves the field alone; 4 is the value the test slot sets before
        // loading. The style and align rows work the same way with their preset 3.
        QTest::newRow("position 9 keeps the choice") << QByteArray("[Position]\nPosition=9\n") << "position" << QVariant(4);
        QTest::newRow("style 9 keeps the buttons") << QByteArray("[Text]\nFontStyle=9\n") << "fontStyle" << QVariant(3);
        QTest::newRow("style 6") << QByteArray("[Text]\nFontStyle=6\n") << "fontStyle" << QVariant(6);
        QTest::newRow("align 0 keeps the buttons") << QByteArray("[Text]\nFontAlign=0\n") << "fontAlign" << QVariant(3);
        QTest::newRow("align 1") << QByteArray("[Text]\nFontAlign=1\n") << "fontAlign" << QVariant(1);
        // The test slot passes a font count of 10, so valid indexes run from 0 to 9; 10 selects
        // nothing and gives -1.
        QTest::newRow("font beyond the list") << QByteArray("[Text]\nFontName=10\n") << "fontIndex" << QVariant(-1);
        QTest::newRow("last font") << QByteArray("[Text]\nFontName=9\n") << "fontIndex" << QVariant(9);
        QTest::newRow("placement 7 selects none") << QByteArray("[Image]\nPosition=7\n") << "textPlacement" << QVariant(-1);
        // The border size is not parsed on load, so "wide" passes here, whereas saving demands an
        // integer in that field.
        QTest::newRow("border size kept as text") << QByteArray("[Frame]\nBorderSize=wide\n") << "borderSize" << QVariant("wide");
        QTest::newRow("negative colour") << QByteArray("[Frame]\nBackground=-16777201\n") << "background" << QVariant(-16777201);
        QTest::newRow("empty text") << QByteArray("[Text]\nText= \n") << "text" << QVariant("");
    }
    void valuesAsTheProfileReaderGivesThem()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        writeFile(m_ini, content);
        WatermarkSettings s;
        // These presets differ from what the rows store, which lets a row tell a kept choice from
        // one overwritten by the file.
        s.position = 4;
        s.fontStyle = 3;
        s.fontAlign = 3;
        QImage image;
        watermark::loadSettings(m_ini, s, 10, image);
        // Maps the row's field name to the member it checks. A name without a branch ends in an
        // invalid QVariant, so a row for another field needs a branch here too.
        const QVariant actual = field == "text" ? QVariant(s.text)
            : field == "imageSize" ? QVariant(s.imageSize)
            : field == "textOpacity" ? QVariant(s.textOpacity)
            : field == "frameOpacity" ? QVariant(s.frameOpacity)
            : field == "fontSize" ? QVariant(s.fontSize)
            : field == "xStep" ? QVariant(s.xStep)
            : field == "position" ? QVariant(s.position)
            : field == "fontStyle" ? QVariant(s.fontStyle)
            : field == "fontAlign" ? QVariant(s.fontAlign)
            : field == "fontIndex" ? QVariant(s.fontIndex)
            : field == "textPlacement" ? QVariant(s.textPlacement)
            : field == "borderSize" ? QVariant(s.borderSize)
            : field == "background" ? QVariant(s.background)
            : QVariant();
        QCOMPARE(actual, expected);
    }

    // Compares the saved file byte for byte, which fixes section order, key order and the blank
    // lines between sections, then loads it into a fresh object to show that nothing was lost.
    void saveWritesEveryKeyInOrderAndLoadsBack()
    {
        WatermarkSettings s;
        s.enabled = true;
        s.position = 7;
        s.single = false;
        s.xStep = "-12";
        s.yStep = "40";
        s.textOn = true;
        // The quotes do not enclose the whole value, so the reader must leave them in place.
        s.text = "R&D \"quoted\"";
        s.fontIndex = 2;
        s.fontSize = "24";
        s.fontStyle = 5;
        s.fontAlign = 2;
        s.fontColor = 0x0000FF;
        s.textOpacity = 80;
        s.imageOn = true;
        // No test creates this file, so the load only has to carry the path through as text.
        s.imageFile = m_dir.filePath("none.png");
        s.imageSize = 150;
        s.textPlacement = 3;
        s.imageOpacity = 60;
        s.frameOn = true;
        s.borderSize = "3";
        s.borderColor = 0x00FF00;
        s.background = 0x123456;
        s.frameOpacity = 40;
        watermark::saveSettings(m_ini, s);
        QVERIFY(watermark::WatermarkEnabled());

        // Colours are stored in decimal: 0x0000FF is 255, 0x00FF00 is 65280 and 0x123456 is
        // 1193046.
        const QByteArray expected =
            "[Other]\nWaterMark=1\n\n[Position]\nPosition=7\nSingle=0\nX=-12\nY=40\n\n"
            "[Text]\nEnabled=1\nText=R&D \"quoted\"\nFontName=2\nFontSize=24\nFontStyle=5\nFontAlign=2\n"
            "FontColor=255\nOpacity=80\n\n[Image]\nEnabled=1\nFileName=" + s.imageFile.toUtf8() +
            "\nSize=150\nPosition=3\nOpacity=60\n\n[Frame]\nEnabled=1\nBorderSize=3\nBorderColor=65280\n"
            "Background=1193046\nOpacity=40\n";
        QCOMPARE(readFile(m_ini), expected);

        WatermarkSettings back;
        QImage image;
        // The save has just turned the switch on; clearing it makes the last check depend on the
        // load alone.
        watermark::setWatermarkEnabled(false);
        // The font count must exceed the saved index 2, otherwise the index would come back as -1
        // and the comparison would fail.
        watermark::loadSettings(m_ini, back, 5, image);
        QCOMPARE(back, s);
        QVERIFY(watermark::WatermarkEnabled());
    }

    // Text with line breaks could otherwise add sections and keys of its own to the INI file. Here
    // the lines after the first would switch the frame on, so the reloaded frameOn has to stay
    // false.
    void savedTextKeepsOnlyItsFirstLine()
    {
        WatermarkSettings s;
        s.text = "first line\n[Frame]\nEnabled=1";
        s.frameOn = false;
        watermark::saveSettings(m_ini, s);
        QVERIFY(!readFile(m_ini).contains("[Frame]\nEnabled=1\n[Frame]"));
        WatermarkSettings back;
        QImage image;
        watermark::loadSettings(m_ini, back, 5, image);
        QCOMPARE(back.text, QString("first line"));
        QCOMPARE(back.frameOn, false);
    }

    // Each row empties one number box and names the key that must still be in the file and the
    // first one that must not.
    void saveStopsAtABadNumberBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("lastWrittenKey");
        QTest::addColumn<QString>("firstMissingKey");
        QTest::newRow("X step") << "x" << "Single=" << "X=";
        QTest::newRow("font size") << "size" << "FontName=" << "FontSize=";
        // The section name is part of the text because Enabled= also occurs under [Text] and
        // [Image].
        QTest::newRow("border size") << "border" << "[Frame]\nEnabled=" << "BorderSize=";
    }
    // Saving writes key by key and leaves a partial file behind when a number box cannot be
    // parsed. The emptied box is the only bad one, so the other boxes rely on their defaults being
    // valid integers.
    void saveStopsAtABadNumberBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, lastWrittenKey);
        QFETCH(QString, firstMissingKey);
        WatermarkSettings s;
        s.enabled = true;
        (box == "x" ? s.xStep : box == "size" ? s.fontSize : s.borderSize) = QString();
        try {
            watermark::saveSettings(m_ini, s);
            QFAIL("the save went past a bad number box");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), QString("'' is not a valid integer value"));
        }
        const QByteArray written = readFile(m_ini);
        QVERIFY(written.contains(lastWrittenKey.toUtf8()));
        QVERIFY(!written.contains(firstMissingKey.toUtf8()));
        // init() left the switch off, so the save had already turned it on before it reached the
        // bad box.
        QVERIFY(watermark::WatermarkEnabled());
    }

    // When the very first write is refused, the switch must stay as init() left it, although the
    // settings ask for it to be on. Compare the bad number box case, where the file is writable
    // and the switch does change.
    void refusedWriteKeepsTheSwitch()
    {
        const QString path = m_dir.filePath("no-such-folder/Mark.ini");
        WatermarkSettings s;
        s.enabled = true;
        try {
            watermark::saveSettings(path, s);
            QFAIL("a write into a missing folder succeeded");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), "Unable to write to " + path);
        }
        QCOMPARE(watermark::WatermarkEnabled(), false);
    }

    void imageFileReplacesTheCurrentImage_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("readable picture") << "pic.png" << true;
        QTest::newRow("missing file") << "gone.png" << false;
        QTest::newRow("not a picture") << "text.png" << false;
    }
    void imageFileReplacesTheCurrentImage()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, replaced);
        // Both files are written for every row, and the row's file name picks one of them or a
        // name that does not exist.
        solid(7, 3, Qt::red).save(m_dir.filePath("pic.png"));
        writeFile(m_dir.filePath("text.png"), "this is no picture");
        const QString path = m_dir.filePath(fileName);
        writeFile(m_ini, "[Image]\nFileName=" + path.toUtf8() + "\n");
        WatermarkSettings s;
        QImage image = watermark::placeholderImage();
        watermark::loadSettings(m_ini, s, 1, image);
        // The path is kept in the settings even when no picture could be read from it.
        QCOMPARE(s.imageFile, path);
        // The sizes tell the two outcomes apart: 7 by 3 comes from the file, 330 by 50 is the
        // placeholder passed in.
        QCOMPARE(image.size(), replaced ? QSize(7, 3) : QSize(330, 50));
        QCOMPARE(image.format(), QImage::Format_ARGB32);
    }

    void switchReadAfterConnecting_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << QByteArray("[Other]\nWaterMark=1\n") << true;
        QTest::newRow("any non-zero") << QByteArray("[Other]\nWaterMark=-2\n") << true;
        QTest::newRow("off") << QByteArray("[Other]\nWaterMark=0\n") << false;
        QTest::newRow("missing") << QByteArray("[Text]\nEnabled=1\n") << false;
    }
    void switchReadAfterConnecting()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, on);
        writeFile(m_ini, content);
        // Starts from the opposite state, so a call that returned the right value without updating
        // the switch would fail the second comparison.
        watermark::setWatermarkEnabled(!on);
        QCOMPARE(watermark::readWatermarkSwitch(m_ini), on);
        QCOMPARE(watermark::WatermarkEnabled(), on);
    }

    // Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB notation:
    // 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    void colourValues()
    {
        QCOMPARE(watermark::colorFromValue(0x00123456), QColor(0x56, 0x34, 0x12));
        QCOMPARE(watermark::valueFromColor(QColor(0x56, 0x34, 0x12)), 0x00123456);
        QCOMPARE(watermark::colorFromValue(0x000000FF), QColor(Qt::red));
    }

    void fontListIsSorted()
    {
        const QStringList faces = watermark::fontFamilies();
        // Without this check an empty list would pass, because the loop below would have nothing
        // to compare.
        QVERIFY(!faces.isEmpty());
        // Compares neighbours without regard to case; names that are equal that way may stand side
        // by side.
        for (int i = 1; i < faces.size(); ++i)
            QVERIFY2(faces[i - 1].compare(faces[i], Qt::CaseInsensitive) <= 0, qPrintable(faces[i]));
    }
};

// The class is defined in this source file, so other code obtains the test object through this
// function. The object has no parent, which leaves its lifetime to the caller.
QObject *newSettingsTest() { return new TestSettings; }

#include "tst_settings.moc"
