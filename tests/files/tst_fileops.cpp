/*
 * Runs the file list's commands through the real panel and command objects, then compares the
 * rows, the files on disk and the dialogs that were asked. A responder plays the user: it logs
 * each request it gets in asked and takes the reply from the front of answers. So a test makes
 * files and rows, queues its replies in the order the dialogs will come, triggers a command and
 * checks. Everything on disk lies below one temporary home, and init() gives each run an emptied
 * output folder, an empty trash and a fresh panel. Fakes that record their calls stand in for the
 * desktop.
 */
#include "tests/support/DesktopServices.h"
#include "platform/ui/Dialogs.h"
#include "files/FileCommands.h"
#include "files/FileList.h"
#include "files/FileListView.h"
#include "files/FileOperations.h"
#include "files/FilesPanel.h"
#include "platform/ini/Ini.h"
#include "config/Settings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

namespace {
// Fully encoded, because the openers are compared by exact text: "Snap shot #1.jpg" has to arrive
// as "Snap%20shot%20%231.jpg", or the "#" would start a fragment.
QString urlOf(const QString &path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

// A file that cannot be opened gives an empty array, which never equals the 20-byte digest of a
// readable one. Two unreadable files would compare equal, so one side must be known to exist.
QByteArray digest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

QByteArray formatOf(const QString &path)
{
    QImageReader r(path);
    // The bytes decide, not the extension: a JPEG merely renamed to .bmp reports "jpeg" and fails
    // the conversion rows of saveAs.
    r.setDecideFormatFromContent(true);
    return r.canRead() ? r.format() : QByteArray();
}
} // namespace

// The commands on the list's files and on the output folder, against a real trash in a private
// HOME, a file manager and a portal of the test's own on a private session bus, and an xdg-open
// that writes down what it got.
class TestFileOperations : public QObject {
    Q_OBJECT
    PrivateSessionBus bus; // before anything touches the session bus
    QTemporaryDir home;
    // Ends in "/", so file names are appended to it directly.
    QString output;
    // Requests in the order they came; a test that runs a second command clears it first or looks
    // at the last entry.
    QList<ui::DialogRequest> asked;
    // Used up from the front, and an empty list yields an invalid QVariant. The type must suit the
    // dialog: a string for a folder or a video's name, a list of name and filter index for a
    // picture, a button value for a question.
    QList<QVariant> answers;
    std::unique_ptr<files::TFilesPanel> panel;
    // Built on a raw pointer to the panel, so it is declared after it and destroyed before it;
    // cleanup() keeps the same order.
    std::unique_ptr<files::TFileCommands> commands;

    // The trash below XDG_DATA_HOME as initTestCase sets it; the two paths must be changed
    // together.
    QString trash() const { return home.filePath(QStringLiteral(".local/share/Trash")); }

    // Rows for files made in the output folder, the first name at the top.
    void makeRows(const QStringList &names)
    {
        // Backwards, because each insertTop pushes the earlier rows down: for {"a", "b"} first b
        // goes in, then a, which leaves a at row 0.
        for (auto it = names.crbegin(); it != names.crend(); ++it) {
            QFile f(output + *it);
            // A file that is already there keeps its contents, which lets saveAs put a real
            // picture in place first. A new file holds its own name as text, so two files differ
            // in their digests. The folder has to exist, as opening a file does not create it.
            if (!f.exists()) {
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(it->toUtf8());
            }
            files::FileRow row;
            row.caption = *it;
            panel->FileList->insertTop(row);
        }
    }
    QStringList captions() const
    {
        QStringList list;
        for (const files::FileRow &r : panel->FileList->rows())
            list << r.caption;
        return list;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!bus.address().isEmpty(), "dbus-daemon gave no address");
        // Set before any command runs, so that the trash is looked up in the temporary home and
        // not in the real one.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")).toUtf8());
        QDir().mkpath(home.filePath(QStringLiteral(".local/share/Vantorel/Orvinta")));
        config::settings().setDataFolder(home.filePath(QStringLiteral(".local/share/Vantorel/Orvinta")));
        // The request is logged before it is answered, so unanswered dialogs show up in asked too.
        // The lambda holds this, which is why cleanupTestCase takes it out again.
        ui::setResponder([this](const ui::DialogRequest &r) {
            asked << r;
            return answers.isEmpty() ? QVariant() : answers.takeFirst();
        });
    }
    void cleanupTestCase() { ui::setResponder({}); }

    void init()
    {
        // The data tag keeps the rows of a test apart. "confirmed in the dialog: replaced" becomes
        // "Videos confirmed in the dialog_ replaced/"; a test without data has an empty tag and
        // uses "Videos /", which is why the folder is emptied next.
        output = home.filePath(QStringLiteral("Videos %1/").arg(QTest::currentDataTag()).replace(QLatin1Char(':'), QLatin1Char('_')));
        QDir(output).removeRecursively();
        config::settings().setOutputFolder(output);
        // Read back, so that the tests compare with the path in the form the settings hand out.
        output = config::settings().outputFolder();
        // A file left from an earlier run could satisfy the checks for a trashed name, or make the
        // new one land under another name. The two calls cover a folder and a plain file at this
        // path.
        QDir(trash()).removeRecursively();
        QFile::remove(trash());
        asked.clear();
        // A reply left over would go to the first dialog of the next test.
        answers.clear();
        panel = std::make_unique<files::TFilesPanel>();
        commands = std::make_unique<files::TFileCommands>(panel.get(), nullptr);
    }
    void cleanup()
    {
        commands.reset();
        panel.reset();
    }

    void popupMenu()
    {
        QStringList items;
        for (QAction *a : commands->PopupMenu5->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // Pins the texts, their order and the places of the separators, which the loop above
        // writes as "-".
        QCOMPARE(items, (QStringList{"Open Folder", "Open With...", "Open File", "-", "Save as...", "Mail to...", "-",
                                     "Delete"}));
    }

    // Delete: to the trash, then the row goes and the selection stays at the same place or moves
    // to the new last row. The recording row and an empty selection delete nothing.
    void deleteSelection_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("recording");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QString>("trashed");
        const QStringList all{"Videoclip3.avi", "Snapshot2.jpg", "Videoclip1.wmv"};
        // Row -1 stands for no selection, both when selecting and when reading the selection back.
        QTest::newRow("nothing selected") << -1 << "" << all << -1 << "";
        // Three rows, row 1 goes: the old row 2 moves up and is now selected as row 1.
        QTest::newRow("middle row") << 1 << "" << QStringList{"Videoclip3.avi", "Videoclip1.wmv"} << 1 << "Snapshot2.jpg";
        // Row 2 goes and two rows are left, so the selection falls back to row 1.
        QTest::newRow("last row") << 2 << "" << QStringList{"Videoclip3.avi", "Snapshot2.jpg"} << 1 << "Videoclip1.wmv";
        QTest::newRow("recording row") << 0 << "Videoclip3.avi" << all << 0 << "";
    }
    void deleteSelection()
    {
        QFETCH(int, selected);
        QFETCH(QString, recording);
        QFETCH(QStringList, rowsAfter);
        QFETCH(int, selectedAfter);
        QFETCH(QString, trashed);
        makeRows({"Videoclip3.avi", "Snapshot2.jpg", "Videoclip1.wmv"});
        // The recording is named by its full path while the rows carry only the caption, so the
        // match depends on the output folder in front of it.
        panel->FileList->setRecordingFile(recording.isEmpty() ? QString() : output + recording);
        panel->ListView1->selectRow(selected);

        // The Delete key in the list runs the command.
        QTest::keyClick(panel->ListView1->details(), Qt::Key_Delete);
        QCOMPARE(captions(), rowsAfter);
        QCOMPARE(panel->ListView1->selectedRow(), selectedAfter);
        if (!recording.isEmpty()) {
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0].text, QStringLiteral("The file is recording."));
            QCOMPARE(asked[0].caption, QStringLiteral("Wrong"));
            QCOMPARE(asked[0].icon, QMessageBox::Warning);
        } else {
            // With nothing selected the key does nothing at all, not even a message.
            QVERIFY(asked.isEmpty());
        }
        if (!trashed.isEmpty()) {
            QVERIFY(!QFile::exists(output + trashed));
            // A trashed file is a pair: the data under files/ and, under the same name, a
            // .trashinfo under info/ that tells where it came from.
            QVERIFY(QFile::exists(trash() + "/files/" + trashed));
            QVERIFY(QFile::exists(trash() + "/info/" + trashed + ".trashinfo"));
        }
        // Counts what is left, so a delete that took more than the one file would be noticed: 3 -
        // 1 = 2, or 3 where nothing may go.
        QCOMPARE(QDir(output).entryList(QDir::Files).size(), 3 - (trashed.isEmpty() ? 0 : 1));
    }

    void deleteOnlyRowAndLongPath()
    {
        // Any path length works: far beyond the 254 characters of the old buffer.
        const QString deep = QString(120, QLatin1Char('d')) + "/" + QString(120, QLatin1Char('e')) + "/";
        // The path below the output folder has 121 + 121 + 104 = 346 characters, yet no single
        // part is longer than 120, so each stays within the usual 255 for one name. The folders
        // are made here because makeRows only creates files.
        QDir().mkpath(output + deep);
        const QString name = deep + QString(100, QLatin1Char('f')) + ".avi";
        QVERIFY((output + name).size() > 300);
        // The caption carries the folders too, so the command has to join it to the output folder
        // as a relative path.
        makeRows({name});
        panel->ListView1->selectRow(0);
        // The panel's button is another way into the same delete command, next to the key and the
        // direct call used by the other tests.
        panel->SpeedButton2->click();
        QVERIFY(captions().isEmpty());
        QCOMPARE(panel->ListView1->selectedRow(), -1);
        QVERIFY(!QFile::exists(output + name));
        // Only the last part of the name is kept in the trash; the folders above it are not
        // rebuilt there.
        QVERIFY(QFile::exists(trash() + "/files/" + QFileInfo(name).fileName()));
    }

    // A trash that refuses keeps the row and says so; a file that is gone already just loses its row.
    void deleteRefusedOrGone()
    {
        makeRows({"kept.avi", "gone.avi"});
        // Has to come before the folder is made read-only, which would stop this removal as well.
        QFile::remove(output + "gone.avi");
        // The file cannot leave its folder: a read-only folder, or for root (who writes anyway)
        // the immutable attribute.
        QFile::setPermissions(output, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        bool immutable = false;
        // Creating a file in the read-only folder works only for a user whom permissions do not
        // bind. Only then is the immutable attribute tried, and immutable records whether chattr
        // really set it.
        if (QFile probe(output + "probe"); probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            immutable = QProcess::execute("chattr", {"+i", output + "kept.avi"}) == 0;
        }
        // Runs on every way out, including a failed check or the skip. Left locked, the folder
        // could not be emptied by the next init() nor removed with the temporary home.
        auto restore = qScopeGuard([&] {
            if (immutable)
                QProcess::execute("chattr", {"-i", output + "kept.avi"});
            QFile::setPermissions(output, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        // Tries the very thing the trash would have to do. If the move succeeds in spite of the
        // locks, a refusal cannot be provoked here, so the file is put back and the test skipped.
        if (QFile::rename(output + "kept.avi", output + "moved.avi")) {
            QFile::rename(output + "moved.avi", output + "kept.avi");
            QSKIP("nothing here keeps a file from being moved");
        }

        panel->ListView1->selectRow(0);
        commands->Delete1Click();
        // Both rows are still there, also "gone.avi": the command touches only the selected row.
        QCOMPARE(captions(), (QStringList{"kept.avi", "gone.avi"}));
        QVERIFY(QFile::exists(output + "kept.avi"));
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].text.contains(output + "kept.avi"));
        QVERIFY(asked[0].text.contains("still there"));

        // Emptied so that the last check speaks for the second delete alone. The folder is still
        // locked then, but a missing file needs no move.
        asked.clear();
        panel->ListView1->selectRow(1);
        commands->Delete1Click();
        QCOMPARE(captions(), QStringList{"kept.avi"});
        QVERIFY(asked.isEmpty());
    }

    void followExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("followed");
        // The number is the index in the dialog's filter list: 0 is *.jpg, 1 is *.bmp.
        QTest::newRow("jpg to bmp") << "clip.jpg" << 1 << "clip.bmp";
        QTest::newRow("last dot only") << "my.pic.jpeg" << 1 << "my.pic.bmp";
        QTest::newRow("bmp to jpg") << "clip.bmp" << 0 << "clip.jpg";
        // Without a dot there is no extension to swap, and none is added.
        QTest::newRow("no dot") << "clip" << 1 << "clip";
    }
    void followExtension()
    {
        QFETCH(QString, name);
        QFETCH(int, filter);
        QTEST(files::TFileCommands::followExtension(name, filter), "followed");
    }

    // In the real save dialog, picking the other filter rewrites the typed name's extension.
    void followExtensionInTheDialog()
    {
        // Without a responder saveFileFiltered opens a real dialog, which this test needs.
        ui::setResponder({});
        // The responder is installed only once, in initTestCase, so it must be put back here;
        // otherwise the following tests would open real dialogs and wait for a user. Keep the two
        // lambdas alike.
        auto responderBack = qScopeGuard([this] {
            ui::setResponder([this](const ui::DialogRequest &r) {
                asked << r;
                return answers.isEmpty() ? QVariant() : answers.takeFirst();
            });
        });
        QString typed, followed;
        // Queued before the call below, which does not return until the dialog closes; the lambda
        // runs inside the dialog's own event loop.
        QTimer::singleShot(200, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // These object names belong to the widgets of Qt's own file dialog; a native dialog
            // would not have them.
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            QVERIFY(edit && types);
            edit->setText(QStringLiteral("my.pic.jpeg"));
            types->setCurrentIndex(1);
            // A change of index made by code does not emit activated, which Qt keeps for choices
            // by the user, so the signal is sent by hand.
            Q_EMIT types->activated(1);
            // Read before the dialog is rejected, since the cancelled choice returns an empty
            // name.
            followed = edit->text();
            dialog->reject();
        });
        const ui::SaveChoice choice = ui::saveFileFiltered(nullptr, "Save as", output, {"*.jpg (*.jpg)", "*.bmp (*.bmp)"}, 0,
                                                           &files::TFileCommands::followExtension);
        QVERIFY(choice.fileName.isEmpty());
        QCOMPARE(followed, QStringLiteral("my.pic.bmp"));
    }

    // Save as: copies within a type, JPEG/BMP conversion across, a video copy keeping its own
    // extension; a target the dialog confirmed is replaced, one renamed afterwards is asked about.
    void saveAs_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QVariant>("answer");   // the save dialog's answer
        QTest::addColumn<QString>("existing");  // a file there before, "" = none
        QTest::addColumn<int>("replaceAnswer"); // answer to the replace question, 0 = not asked
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("format"); // "copy" = same bytes as the source, "kept" = unchanged
        // The filter supplies the missing extension: "x" with filter 0 becomes "x.jpg", and the
        // bitmap has to be converted to match.
        QTest::newRow("bmp as jpg") << "pic.bmp" << QVariant(QVariantList{"x", 0}) << "" << 0 << "x.jpg" << QByteArray("jpeg");
        QTest::newRow("bmp as bmp") << "pic.bmp" << QVariant(QVariantList{"x", 1}) << "" << 0 << "x.bmp" << QByteArray("copy");
        // The dialog returned "x", which does not exist, so it had nothing to confirm. The command
        // then turns it into "x.bmp", which does exist, and must ask for itself.
        QTest::newRow("bmp as bmp, renamed target exists, kept")
            << "pic.bmp" << QVariant(QVariantList{"x", 1}) << "x.bmp" << int(QMessageBox::No) << "x.bmp" << QByteArray("kept");
        QTest::newRow("bmp as bmp, renamed target exists, replaced")
            << "pic.bmp" << QVariant(QVariantList{"x", 1}) << "x.bmp" << int(QMessageBox::Yes) << "x.bmp" << QByteArray("copy");
        // Here the name comes back unchanged, so the dialog has already confirmed it and a second
        // question would be one too many.
        QTest::newRow("confirmed in the dialog: replaced")
            << "pic.bmp" << QVariant(QVariantList{"x.bmp", 1}) << "x.bmp" << 0 << "x.bmp" << QByteArray("copy");
        QTest::newRow("jpg as bmp") << "pic.jpg" << QVariant(QVariantList{"y.jpg", 1}) << "" << 0 << "y.bmp" << QByteArray("bmp");
        QTest::newRow("jpg converted over a confirmed jpg name")
            << "pic.jpg" << QVariant(QVariantList{"y.bmp", 1}) << "y.bmp" << 0 << "y.bmp" << QByteArray("bmp");
        // The source decides for videos: "y.avi" becomes "y.wmv", because the bytes are copied and
        // not converted.
        QTest::newRow("wmv keeps .wmv") << "Videoclip2.wmv" << QVariant("y.avi") << "" << 0 << "y.wmv" << QByteArray("copy");
        QTest::newRow("avi") << "Videoclip1.avi" << QVariant("clip") << "" << 0 << "clip.avi" << QByteArray("copy");
        QTest::newRow("mp4 keeps .mp4") << "Videoclip3.mp4" << QVariant("y.avi") << "" << 0 << "y.mp4" << QByteArray("copy");
        QTest::newRow("mkv") << "Videoclip4.mkv" << QVariant("clip") << "" << 0 << "clip.mkv" << QByteArray("copy");
        QTest::newRow("cancelled") << "pic.bmp" << QVariant(QString()) << "" << 0 << "" << QByteArray();
    }
    void saveAs()
    {
        QFETCH(QString, source);
        QFETCH(QVariant, answer);
        QFETCH(QString, existing);
        QFETCH(int, replaceAnswer);
        QFETCH(QString, target);
        QFETCH(QByteArray, format);
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        // Written before makeRows, which leaves existing files alone; otherwise the source would
        // hold its name as text and could not be converted.
        if (source.endsWith(".bmp"))
            QVERIFY(picture.save(output + source, "BMP"));
        else if (source.endsWith(".jpg"))
            QVERIFY(picture.save(output + source, "JPG"));
        makeRows({source});
        const QString saveTo = home.filePath("saved/");
        QDir(saveTo).removeRecursively();
        QDir().mkpath(saveTo);
        if (!existing.isEmpty()) {
            QFile f(saveTo + existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older");
        }
        // The data rows carry bare names, so the target folder is put in front here. An empty
        // string is left as it is, because it means cancelled and a folder in front would turn it
        // into a choice.
        if (answer.typeId() == QMetaType::QVariantList) {
            QVariantList list = answer.toList();
            list[0] = saveTo + list[0].toString();
            answer = list;
        } else if (!answer.toString().isEmpty()) {
            answer = saveTo + answer.toString();
        }
        // In the order of the dialogs: first the save dialog, then the question about replacing.
        answers << answer;
        if (replaceAnswer)
            answers << replaceAnswer;

        panel->ListView1->selectRow(0);
        commands->Saveas1Click();
        QCOMPARE(asked.value(0).kind, ui::DialogRequest::SaveFile);
        // A video's own type is offered.
        const QString type = QFileInfo(source).suffix();
        const bool video = type != "jpg" && type != "bmp";
        QCOMPARE(asked.value(0).filter,
                 video ? QStringLiteral("*.%1 (*.%1)").arg(type) : QStringLiteral("*.jpg (*.jpg);;*.bmp (*.bmp)"));
        // One request more exactly where a replace question is expected, so a needless or a
        // missing question fails.
        QCOMPARE(asked.size(), replaceAnswer ? 2 : 1);
        if (target.isEmpty()) {
            QVERIFY(QDir(saveTo).isEmpty());
            return;
        }
        // The whole folder is compared, so a second file under the name before renaming, such as
        // "x" beside "x.bmp", would fail too.
        QCOMPARE(QDir(saveTo).entryList(QDir::Files), QStringList{target});
        if (format == "copy")
            QCOMPARE(digest(saveTo + target), digest(output + source));
        else if (format == "kept")
            QCOMPARE(digest(saveTo + target), QCryptographicHash::hash("older", QCryptographicHash::Sha1));
        else
            QCOMPARE(formatOf(saveTo + target), format);
        // The save dialog starts on the name it was last given.
        commands->Saveas1Click();
        // No answers are left for this second call; it only shows where the dialog starts.
        QCOMPARE(asked.last().kind, ui::DialogRequest::SaveFile);
        QVERIFY(asked.last().text.startsWith(saveTo));
    }

    void saveAsRefusesRecordingRow()
    {
        makeRows({"Videoclip4.avi"});
        panel->FileList->setRecordingFile(output + "Videoclip4.avi");
        panel->ListView1->selectRow(0);
        commands->Saveas1Click();
        // The single request is the warning, so the save dialog did not open.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("The file is recording."));
    }

    // What reaches the desktop: the opener, the portal's chooser and the file manager, each with
    // the one path it is about.
    void openCommands()
    {
        RecordingXdgOpen xdgOpen;
        // The fakes are declared outside the blocks below so that they outlive the bus services
        // that expose them. They can be reached only while such a service exists.
        FakeFileManager manager;
        FakePortal portal;
        makeRows({"Videoclip9.avi", "Snap shot #1.jpg"});
        const QString recordingPath = output + "Videoclip9.avi";
        const QString picture = output + "Snap shot #1.jpg";
        panel->FileList->setRecordingFile(recordingPath);

        // Open is refused on the recording row, Open With is not.
        panel->ListView1->selectRow(0);
        panel->sSpeedButton1->click();
        QCOMPARE(asked.size(), 1);
        // That nothing happens cannot be waited for, so a started xdg-open gets 100 ms to write
        // down its call.
        QTest::qWait(100);
        QVERIFY(xdgOpen.calls().isEmpty());
        {
            // Registered for this block only: when it closes, the portal is off the bus and the
            // next call has to fall back to xdg-open.
            BusService service(bus.address(), QLatin1String(files::PortalService), QLatin1String(files::PortalPath), &portal);
            QVERIFY(service.ok());
            commands->Openwith2->trigger();
            QTRY_COMPARE(portal.files, QStringList{recordingPath});
            QCOMPARE(portal.options[0].value("ask").toBool(), true);
        }
        // No portal: the default application.
        commands->Openwith2Click();
        QTRY_COMPARE(xdgOpen.calls(), QStringList{urlOf(recordingPath)});
        // Each comparison takes the whole list of calls, so earlier ones must go first.
        xdgOpen.clear();

        // Double click opens.
        panel->ListView1->selectRow(1);
        Q_EMIT panel->ListView1->rowActivated(1);
        QTRY_COMPARE(xdgOpen.calls(), QStringList{urlOf(picture)});
        xdgOpen.clear();

        // Open Folder: the selected file shown by the file manager, the folder itself without a
        // selection.
        {
            BusService service(bus.address(), QLatin1String(files::FileManagerService),
                               QLatin1String(files::FileManagerPath), &manager);
            QVERIFY(service.ok());
            commands->OpenFolder2->trigger();
            QTRY_COMPARE(manager.shown.size(), 1);
            QCOMPARE(manager.shown[0], QStringList{urlOf(picture)});
            panel->ListView1->selectRow(-1);
            commands->OpenFolder2Click();
            // The file manager is still on the bus, yet without a selected file the folder goes to
            // xdg-open; the count below stays at 1 to prove it.
            QTRY_COMPARE(xdgOpen.calls(), QStringList{urlOf(output)});
            QCOMPARE(manager.shown.size(), 1);
        }
    }

    // Choosing a folder, even the same one again, writes VideoDir and rescans; cancelling changes
    // nothing.
    void chooseOutputFolder()
    {
        // A row without a file and a file without a row: only a real rescan turns {"inserted.avi"}
        // into {"found.jpg"}.
        makeRows({"inserted.avi"});
        QFile(output + "inserted.avi").remove();
        QImage(8, 8, QImage::Format_RGB32).save(output + "found.jpg");
        const QString config = config::settings().configIni();
        // A marker that differs from the folder in use, so that writing the same folder again can
        // be told from not writing at all.
        ini::writeString(config, "Other", "VideoDir", "stale");

        answers << QString();
        QCOMPARE(commands->chooseOutputFolder(), QString());
        QCOMPARE(asked.value(0).kind, ui::DialogRequest::Folder);
        QCOMPARE(asked.value(0).caption, QStringLiteral("Please choose directory"));
        QCOMPARE(asked.value(0).text, output);
        QCOMPARE(ini::readString(config, "Other", "VideoDir", ""), QStringLiteral("stale"));
        QCOMPARE(captions(), QStringList{"inserted.avi"});

        // Listens before the command runs, so that the end of the rescan cannot be missed.
        QSignalSpy rescanned(panel->FileList, &files::FileListModel::rescanFinished);
        answers << output; // the same folder again
        // The command returns the path without the trailing "/", while the ini file and the
        // settings keep it.
        QCOMPARE(commands->chooseOutputFolder(), QDir::cleanPath(output));
        QCOMPARE(ini::readString(config, "Other", "VideoDir", ""), output);
        QVERIFY(rescanned.wait(5000));
        QCOMPARE(captions(), QStringList{"found.jpg"});

        // A new folder is created and taken with its trailing "/".
        const QString fresh = home.filePath("new/out");
        answers << fresh;
        QCOMPARE(commands->chooseOutputFolder(), fresh);
        QCOMPARE(config::settings().outputFolder(), fresh + "/");
        QVERIFY(QFileInfo(fresh).isDir());
        QCOMPARE(ini::readString(config, "Other", "VideoDir", ""), fresh + "/");
    }
};

// Creates a QApplication, which the panel's widgets need, before the test object with its private
// bus.
QTEST_MAIN(TestFileOperations)
#include "tst_fileops.moc"
