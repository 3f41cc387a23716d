/*
 * Checks the text, icon and sorting rules of the file list, then the list model and its view. The
 * first tests are table-driven and call plain functions on literal values; the later ones build a
 * FileListModel, change its rows and read back texts, colours and counts. The rescan test makes
 * real media files with ffmpeg in a temporary folder and lets the model read them on its worker
 * thread. The last test shows a view on a model and drives it with key and mouse events.
 */
#include "files/FileList.h"
#include "files/FileListView.h"
#include "files/FileTexts.h"

#include <QBrush>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace files;

namespace {

// Fills in just the texts a test cares about; every other field keeps the value a default FileRow
// has.
FileRow row(const QString &caption, const QString &size = {}, const QString &state = {})
{
    FileRow r;
    r.caption = caption;
    r.size = size;
    r.state = state;
    return r;
}

// Reads one column from top to bottom in the model's current row order, so comparing the result
// with a list checks both the texts and the sorting.
QStringList column(const FileListModel &m, int col)
{
    QStringList out;
    for (const FileRow &r : m.rows())
        out << r.text(col);
    return out;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // The file is closed, and its bytes flushed, when f goes out of scope, so it is complete once
    // the helper returns. A failed open records a test failure and leaves this helper only, not
    // the test that called it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs a function ending in _data first and then the function of the same name once
    // per row; QTEST compares a result with the named column of the current row.
    void durationText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00:00";
        QTest::newRow("two minutes fifteen") << qint64(135) << "00:02:15";
        QTest::newRow("25 hours are not wrapped") << qint64(25 * 3600) << "25:00:00";
        // 360005 is 100 * 3600 + 5, so the hours grow to three digits instead of being cut to two.
        QTest::newRow("100 hours in full") << qint64(360005) << "100:00:05";
        QTest::newRow("negative reads as zero") << qint64(-4) << "00:00:00";
    }
    void durationText()
    {
        QFETCH(qint64, seconds);
        QTEST(DurationText(seconds), "text");
    }

    void megabyteText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << qint64(0) << "en_US" << "0.00";
        // Half a hundredth of a megabyte is 5242.88 bytes, so 5242 and 5243 lie on either side of
        // the rounding limit.
        QTest::newRow("just below half a hundredth") << qint64(5242) << "en_US" << "0.00";
        QTest::newRow("just above half a hundredth") << qint64(5243) << "en_US" << "0.01";
        // 131072 / 1048576 is exactly 0.125, which a double holds without error. Rounding halves
        // to the even digit would give 0.12 here.
        QTest::newRow("exact half rounds up") << qint64(131072) << "en_US" << "0.13";
        QTest::newRow("one megabyte") << qint64(1048576) << "en_US" << "1.00";
        // 524288 is half of 1048576, giving 2000.50; the locale's usual grouping would turn it
        // into 2,000.50.
        QTest::newRow("no group separator") << qint64(2000) * 1048576 + 524288 << "en_US" << "2000.50";
        // 13002342 / 1048576 is just under 12.4 and rounds to 12.40, written with the German
        // comma.
        QTest::newRow("user's decimal comma") << qint64(13002342) << "de_DE" << "12,40";
    }
    void megabyteText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, locale);
        QTEST(MegabyteText(bytes, QLocale(locale)), "text");
    }

    void dateTimeText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("text");
        // A day above 12 cannot be taken for a month, so swapping the two would show in the
        // expected texts.
        const QDate day(2026, 12, 13);
        QTest::newRow("date and time") << "en_US" << QDateTime(day, QTime(14, 5, 9)) << "12/13/26 2:05:09 PM";
        QTest::newRow("midnight: date alone") << "en_US" << QDateTime(day, QTime(0, 0)) << "12/13/26";
        QTest::newRow("german") << "de_DE" << QDateTime(day, QTime(14, 5, 9)) << "13.12.26 14:05:09";
    }
    void dateTimeText()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, value);
        QTEST(DateTimeText(value, QLocale(locale)), "text");
        // A time of day alone gives the long time alone, without a time zone.
        QCOMPARE(DateTimeText(QTime(14, 5, 9), QLocale(QStringLiteral("en_US"))), QStringLiteral("2:05:09 PM"));
    }

    // Milliseconds are dropped and the seconds go down to an even number: 5.678 becomes 4, not 6.
    void fileDateHasTwoSecondSteps()
    {
        const QDateTime odd(QDate(2026, 1, 2), QTime(3, 4, 5, 678));
        QCOMPARE(fileDate(odd), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 4)));
    }

    // The suffix decides both results, whatever its case, and only the suffix of the file name
    // counts, not a dot in a folder name. Icons run from 0 to 5 in the order of the first six
    // rows; -1 stands for a name that is neither picture nor video.
    void iconsAndKinds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("kind");
        QTest::newRow("bmp") << "/x/Snapshot1.bmp" << 0 << int(FileKind::Picture);
        QTest::newRow("upper-case JPG") << "/x/a.JPG" << 1 << int(FileKind::Picture);
        QTest::newRow("mixed-case Avi") << "/x/b.Avi" << 2 << int(FileKind::Video);
        QTest::newRow("wmv") << "/x/Videoclip3.wmv" << 3 << int(FileKind::Video);
        QTest::newRow("mp4") << "/x/Videoclip4.mp4" << 4 << int(FileKind::Video);
        QTest::newRow("upper-case MKV") << "/x/Videoclip5.MKV" << 5 << int(FileKind::Video);
        QTest::newRow("asf is no recording's name") << "/x/a.asf" << -1 << int(FileKind::Other);
        QTest::newRow("jpeg is not jpg") << "/x/c.jpeg" << -1 << int(FileKind::Other);
        QTest::newRow("dot in the folder only") << "/x.avi/noext" << -1 << int(FileKind::Other);
    }
    void iconsAndKinds()
    {
        QFETCH(QString, path);
        FileRow r;
        SetFileIcon(path, r);
        QTEST(r.icon, "icon");
        QTEST(int(kindOf(path)), "kind");
    }

    // Texts compare case-insensitively for ASCII letters only, byte by byte otherwise; the first
    // click on a column sorts it descending, the next ascending, each column with its own flag.
    void sortByColumnText()
    {
        FileListModel m;
        m.insertTop(row("b.avi", "10.00 MB"));
        m.insertTop(row("A.jpg", "9.00 MB"));
        m.insertTop(row("\u00e9.bmp", "1.50 MB", "Done"));
        m.insertTop(row("c.wmv", "9.00 mb"));
        m.sortByColumn(ColSize);
        // Sizes sort as text, not as numbers: "9" is above "1", and "10.00" is above "1.50"
        // because '0' comes after '.'. "9.00 mb" and "9.00 MB" compare equal and keep the order
        // they had.
        QCOMPARE(column(m, ColSize), QStringList({"9.00 mb", "9.00 MB", "10.00 MB", "1.50 MB"}));
        m.sortByColumn(ColSize);
        // The equal pair still has "mb" first, so the ascending sort is a stable sort of its own
        // and not the descending list turned round.
        QCOMPARE(column(m, ColSize), QStringList({"1.50 MB", "10.00 MB", "9.00 mb", "9.00 MB"}));
        m.sortByColumn(ColFileName); // its own first click: descending
        QCOMPARE(column(m, ColFileName), QStringList({"\u00e9.bmp", "c.wmv", "b.avi", "A.jpg"}));
        m.sortByColumn(ColState); // does nothing
        QCOMPARE(column(m, ColFileName), QStringList({"\u00e9.bmp", "c.wmv", "b.avi", "A.jpg"}));
        QCOMPARE(m.sortColumn(), int(ColFileName));
    }

    void countsAndRecordingRow()
    {
        FileListModel m;
        QSignalSpy counts(&m, &FileListModel::countsChanged);
        QCOMPARE(m.countsText(), QStringLiteral("0 Images, 0 Videos"));
        // Two pictures, two videos and a text file that belongs to neither count; the mixed case
        // shows that suffixes are counted without regard to case.
        for (const char *name : {"a.JPG", "b.Avi", "c.txt", "Videoclip1.avi", "d.bmp"})
            m.insertTop(row(QString::fromLatin1(name)));
        QCOMPARE(m.countsText(), QStringLiteral("2 Images, 2 Videos"));
        QCOMPARE(counts.last().first().toString(), m.countsText());
        m.removeRowAt(m.findCaption("a.JPG"));
        QCOMPARE(m.countsText(), QStringLiteral("1 Images, 2 Videos"));

        // Looks the row up by caption on every call, so it stays right when rows move. A role
        // without a value converts to a default QBrush, whose colour is black, so an unmarked row
        // reads as black either way.
        const auto colour = [&m](const QString &caption) {
            return m.data(m.index(m.findCaption(caption), ColSize), Qt::ForegroundRole).value<QBrush>().color();
        };
        // The model gets a full path while rows hold bare captions, so the match is on the file
        // name part.
        m.setRecordingFile(QStringLiteral("/out/Videoclip1.avi"));
        QCOMPARE(colour("Videoclip1.avi"), QColor(Qt::red));
        QCOMPARE(colour("b.Avi"), QColor(Qt::black));
        m.setRecordingFile(QStringLiteral("/out/videoclip1.avi")); // case-sensitive
        QCOMPARE(colour("Videoclip1.avi"), QColor(Qt::black));
        // The row is made red again first, so that the empty name that follows has a mark to take
        // away.
        m.setRecordingFile(QStringLiteral("/out/Videoclip1.avi"));
        m.setRecordingFile(QString());
        QCOMPARE(colour("Videoclip1.avi"), QColor(Qt::black));
    }

    // A folder with pictures of any case, real recordings of three formats, an unreadable video, a
    // hidden file and a folder named like a picture: pictures first, then videos, with their texts.
    void rescan()
    {
        QTemporaryDir dir;
        // File names are appended directly to this string, so it needs the closing slash.
        const QString folder = dir.path() + QLatin1Char('/');
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(folder + "a.JPG", "JPG"));
        QVERIFY(picture.save(folder + "b.bmp", "BMP"));
        QVERIFY(picture.save(folder + ".hidden.jpg", "JPG"));
        QVERIFY(QDir(folder).mkdir("folder.jpg"));
        writeBytes(folder + "broken.avi", QByteArray(4096, 'x'));
        writeBytes(folder + "notes.txt", "text");
        QProcess ffmpeg;
        // ffmpeg picks the container from the output file's suffix. This clip lasts 3 seconds at
        // 176 x 144 and the later two last 2 seconds at 160 x 120, so a row that got another
        // clip's details would fail.
        ffmpeg.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=176x144:rate=10", "-t", "3",
                                "-c:v", "msmpeg4v2", folder + "clip.Avi"});
        QVERIFY(ffmpeg.waitForFinished(30000));
        QCOMPARE(ffmpeg.exitCode(), 0);
        for (const char *name : {"clip.mp4", "clip.mkv"}) {
            ffmpeg.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10", "-t", "2",
                                    "-c:v", "libx264", "-preset", "ultrafast", folder + name});
            // The same QProcess is started again for the next clip, which works only after the
            // previous run has ended.
            QVERIFY(ffmpeg.waitForFinished(30000));
            QCOMPARE(ffmpeg.exitCode(), 0);
        }

        FileListModel m;
        m.insertTop(row("old.avi", {}, "Done"));
        // The spy is connected before the scan starts, so the signal cannot be missed.
        QSignalSpy finished(&m, &FileListModel::rescanFinished);
        m.RescanOutputFolder(folder);
        QCOMPARE(m.rowCount(), 0); // cleared at once; the folder is read on a worker thread
        QVERIFY(finished.wait(20000));

        // Six of the nine entries count: the hidden picture, the folder named like a picture and
        // the text file are left out.
        QCOMPARE(m.rowCount(), 6);
        QStringList pictures = {m.row(0).caption, m.row(1).caption};
        QCOMPARE(pictures, QStringList({"a.JPG", "b.bmp"}));
        QStringList videos = {m.row(2).caption, m.row(3).caption};
        // The order of the two AVI files is left open, so their names are sorted before the
        // comparison; the MP4 and MKV rows have fixed places after them.
        videos.sort();
        QCOMPARE(videos, QStringList({"broken.avi", "clip.Avi"}));
        QCOMPARE(m.row(4).caption, QStringLiteral("clip.mp4"));
        QCOMPARE(m.row(5).caption, QStringLiteral("clip.mkv"));
        for (int i : {4, 5}) {
            const QString ext = m.row(i).caption.right(3).toUpper();
            QCOMPARE(m.row(i).type, "160 x 120 " + ext);
            QCOMPARE(m.row(i).size, MegabyteText(QFileInfo(folder + m.row(i).caption).size()) + " MB - 00:00:02");
            // The icon numbers of mp4 and mkv, 4 and 5, happen to equal the rows these files land
            // in.
            QCOMPARE(m.row(i).icon, i);
        }
        const FileRow &jpg = m.row(0);
        QCOMPARE(jpg.type, QStringLiteral("640 x 480 JPG"));
        QCOMPARE(jpg.size, MegabyteText(QFileInfo(folder + "a.JPG").size()) + " MB");
        // The expected date is built with the same functions from the file's own time, so the
        // check holds in any locale or time zone.
        QCOMPARE(jpg.date, DateTimeText(fileDate(QFileInfo(folder + "a.JPG").lastModified())));
        QCOMPARE(jpg.icon, 1);
        QCOMPARE(jpg.state, QString());
        const FileRow &clip = m.row(m.findCaption("clip.Avi"));
        QCOMPARE(clip.type, QStringLiteral("176 x 144 AVI"));
        QCOMPARE(clip.size, MegabyteText(QFileInfo(folder + "clip.Avi").size()) + " MB - 00:00:03");
        QCOMPARE(clip.icon, 2);
        const FileRow &broken = m.row(m.findCaption("broken.avi"));
        QCOMPARE(broken.type, QStringLiteral("0 x 0 AVI"));
        // The 4096 bytes are about 0.004 MB, which rounds to 0.00; a video that cannot be read
        // still gets a row, with zero dimensions and duration.
        QCOMPARE(broken.size, QStringLiteral("0.00 MB - 00:00:00"));
        QCOMPARE(m.countsText(), QStringLiteral("2 Images, 4 Videos"));

        // A folder that is gone leaves an empty list; an older scan's late result is dropped.
        m.RescanOutputFolder(folder);
        // The second call follows without a return to the event loop, so the first scan's six rows
        // must not turn up in the list afterwards.
        m.RescanOutputFolder(folder + "missing/");
        QTRY_VERIFY(!m.rescanning());
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.countsText(), QStringLiteral("0 Images, 0 Videos"));
    }

    void viewFollowsRows()
    {
        FileListModel m;
        TFileListView view(&m);
        view.resize(560, 120);
        view.show();
        // The header's geometry is used for a mouse click below, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy selection(&view, &TFileListView::selectionChanged);
        QSignalSpy deletes(&view, &TFileListView::deletePressed);
        // Inserting at the top leaves a.jpg in row 0 and b.avi in row 1, the reverse of the
        // descending order expected after the header click.
        for (const char *name : {"b.avi", "a.jpg"})
            m.insertTop(row(QString::fromLatin1(name), QString::fromLatin1(name)));
        view.selectRow(0);
        QCOMPARE(view.selectedRow(), 0);
        QVERIFY(selection.last().first().toBool());
        QTest::keyClick(view.details(), Qt::Key_Delete);
        QCOMPARE(deletes.count(), 1);

        // A click on the "FileName" header sorts descending.
        QHeaderView *header = view.details()->header();
        // Ten pixels into the section keeps the click off its border, where a press would start
        // resizing the column.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 10, 5));
        QCOMPARE(column(m, ColFileName), QStringList({"b.avi", "a.jpg"}));

        view.setViewStyle(TFileListView::Thumbnails);
        // QCOMPARE needs both sides to have the same type, hence the cast to QWidget.
        QCOMPARE(view.currentWidget(), static_cast<QWidget *>(view.icons()));
        view.setViewStyle(TFileListView::Details);
        QCOMPARE(view.currentWidget(), static_cast<QWidget *>(view.details()));
        // Emptying the model takes the selected row away, and the view has to report that nothing
        // is selected any more.
        m.clear();
        QVERIFY(!selection.last().first().toBool());
    }
};

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
