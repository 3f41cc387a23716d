#include "files/FileCommands.h"
#include "platform/ui/AppError.h"
#include "platform/ui/Dialogs.h"
#include "files/FileList.h"
#include "files/FileListView.h"
#include "files/FileOperations.h"
#include "files/FilesPanel.h"
#include "config/Settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QListView>
#include <QTreeView>
#include <QMenu>
#include <QTemporaryFile>
#include <QToolButton>

#include <cstdio>

namespace files {

namespace {
const QStringList PictureFilters{QStringLiteral("*.jpg (*.jpg)"), QStringLiteral("*.bmp (*.bmp)")};
const QString VideoFilter = QStringLiteral("*.avi (*.avi)");
const char *const PictureTypes[] = {"jpg", "bmp"};

// The last three characters, lower-cased: the type the commands go by.
QString typeOf(const QString &name) { return name.right(3).toLower(); }

// The name with its extension (after the last "." of the file name) replaced; a name without one
// gets the extension appended.
QString withExtension(const QString &name, const QString &extension)
{
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? name.left(dot) : name;
    return stem + QLatin1Char('.') + extension;
}

// Writes the target through a temporary file beside it and puts it in place at the end, so that a
// failed copy leaves an existing target as it was. `write` fills the temporary file.
bool replaceFile(const QString &target, const std::function<bool(const QString &temporary)> &write)
{
    QTemporaryFile temporary(QFileInfo(target).absolutePath() + QStringLiteral("/.orvinta-save-XXXXXX"));
    if (!temporary.open())
        return false;
    temporary.close();
    if (!write(temporary.fileName()))
        return false;
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    temporary.setAutoRemove(false);
    return true;
}

bool copyInto(const QString &source, const QString &temporary)
{
    QFile::remove(temporary);
    return QFile::copy(source, temporary);
}

bool convertInto(const QString &source, const QString &temporary, const char *format)
{
    QImageReader reader(source);
    const QImage picture = reader.read();
    return !picture.isNull() && picture.save(temporary, format);
}
} // namespace

TFileCommands::TFileCommands(TFilesPanel *panel, QWidget *owner) : QObject(panel), m_panel(panel), m_owner(owner)
{
    TFileListView *list = panel->ListView1;
    PopupMenu5 = new QMenu(list);
    PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
    auto item = [this](const char *name, const QString &caption, void (TFileCommands::*handler)()) {
        QAction *a = PopupMenu5->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    OpenFolder2 = item("OpenFolder2", tr("Open Folder"), &TFileCommands::OpenFolder2Click);
    Openwith2 = item("Openwith2", tr("Open With..."), &TFileCommands::Openwith2Click);
    OpenFile1 = item("OpenFile1", tr("Open File"), &TFileCommands::OpenFile1Click);
    PopupMenu5->addSeparator()->setObjectName(QStringLiteral("N6"));
    Saveas1 = item("Saveas1", tr("Save as..."), &TFileCommands::Saveas1Click);
    mailto1 = item("mailto1", tr("Mail to..."), nullptr); // offered, does nothing
    PopupMenu5->addSeparator()->setObjectName(QStringLiteral("N7"));
    Delete1 = item("Delete1", tr("Delete"), &TFileCommands::Delete1Click);

    for (QWidget *view : {static_cast<QWidget *>(list->details()), static_cast<QWidget *>(list->icons())}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &at) { PopupMenu5->popup(view->mapToGlobal(at)); });
    }
    connect(panel->sSpeedButton1, &QToolButton::clicked, this, &TFileCommands::OpenFile1Click);
    connect(panel->SpeedButton2, &QToolButton::clicked, this, &TFileCommands::Delete1Click);
    connect(panel->SpeedButton3, &QToolButton::clicked, this, &TFileCommands::Saveas1Click);
    connect(list, &TFileListView::rowActivated, this, &TFileCommands::OpenFile1Click);
    connect(list, &TFileListView::deletePressed, this, &TFileCommands::Delete1Click);
}

QString TFileCommands::pathOf(int row) const
{
    return config::settings().outputFolder() + m_panel->FileList->row(row).caption;
}

QString TFileCommands::selectedPath() const
{
    const int row = m_panel->ListView1->selectedRow();
    return row < 0 ? QString() : pathOf(row);
}

int TFileCommands::guardedRow()
{
    const int row = m_panel->ListView1->selectedRow();
    if (row < 0)
        return -1;
    const QString recording = m_panel->FileList->recordingCaption();
    if (!recording.isEmpty() && m_panel->FileList->row(row).caption == recording) {
        ui::message(m_owner, tr("The file is recording."),
                    //: Message box title: something went wrong
                    tr("Wrong"), QMessageBox::Warning);
        return -1;
    }
    return row;
}

void TFileCommands::OpenFile1Click()
{
    const int row = guardedRow();
    if (row >= 0)
        openFile(pathOf(row));
}

// No guard: choosing a program for the file being recorded is allowed.
void TFileCommands::Openwith2Click()
{
    const QString path = selectedPath();
    if (!path.isEmpty())
        openFileWith(path);
}

void TFileCommands::OpenFolder2Click()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        openFolder(config::settings().outputFolder());
    else
        showInFolder(path);
}

void TFileCommands::Delete1Click()
{
    const int row = guardedRow();
    if (row < 0)
        return;
    const QString path = pathOf(row);
    const QFileInfo info(path);
    // A file that is gone already only loses its row; one the trash refuses keeps it, so the list
    // goes on showing what is on disk.
    if ((info.exists() || info.isSymLink()) && !QFile::moveToTrash(path)) {
        ui::message(m_owner, tr("The file could not be moved to the trash; it is still there.\n\n%1").arg(path),
                    //: Message box title: something went wrong
                    tr("Wrong"), QMessageBox::Warning);
        return;
    }
    FileListModel *model = m_panel->FileList;
    model->removeRowAt(row);
    m_panel->ListView1->selectRow(model->rowCount() == 0 ? -1 : qMin(row, model->rowCount() - 1));
}

QString TFileCommands::followExtension(const QString &name, int filterIndex)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return name;
    return name.left(dot + 1) + QLatin1String(PictureTypes[filterIndex == 1 ? 1 : 0]);
}

void TFileCommands::Saveas1Click()
{
    const int row = guardedRow();
    if (row < 0)
        return;
    const QString source = pathOf(row);
    const QString sourceType = typeOf(source);

    QString target;
    std::function<bool(const QString &)> write;
    QString confirmed; // the name the dialog itself asked about replacing
    if (sourceType == QLatin1String("avi") || sourceType == QLatin1String("wmv")) {
        const ui::SaveChoice choice = ui::saveFileFiltered(m_owner, tr("Save as"), m_lastVideoName,
                                                           {VideoFilter}, 0);
        if (choice.fileName.isEmpty())
            return;
        m_lastVideoName = choice.fileName;
        confirmed = choice.fileName;
        // A WMV copy keeps ".wmv" although the dialog offers "*.avi" only.
        target = withExtension(choice.fileName, sourceType);
        write = [source](const QString &t) { return copyInto(source, t); };
    } else {
        const ui::SaveChoice choice = ui::saveFileFiltered(m_owner, tr("Save as"), m_lastPictureName,
                                                           PictureFilters, 0, &TFileCommands::followExtension);
        if (choice.fileName.isEmpty())
            return;
        confirmed = choice.fileName;
        const QString targetType = QLatin1String(PictureTypes[choice.filterIndex == 1 ? 1 : 0]);
        target = withExtension(choice.fileName, targetType);
        m_lastPictureName = target;
        if (targetType == sourceType)
            write = [source](const QString &t) { return copyInto(source, t); };
        else
            write = [source, targetType](const QString &t) {
                return convertInto(source, t, targetType == QLatin1String("bmp") ? "BMP" : "JPG");
            };
    }

    // The dialog asked before replacing the name it returned; a target whose name was changed
    // afterwards is asked about here.
    if (QFileInfo::exists(target) && QFileInfo(target) != QFileInfo(confirmed)
        && ui::message(m_owner, tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(target).fileName()),
                       tr("Save as"), QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    if (QFileInfo(target) == QFileInfo(source))
        return; // a file saved onto itself is already there
    if (!replaceFile(target, write))
        ui::message(m_owner, tr("The file could not be saved as\n%1").arg(target),
                    //: Message box title: something went wrong
                    tr("Wrong"), QMessageBox::Warning);
}

QString TFileCommands::chooseOutputFolder()
{
    config::Settings &settings = config::settings();
    const QString chosen = ui::folder(m_owner, tr("Please choose directory"), settings.outputFolder());
    if (chosen.isEmpty())
        return {};
    try {
        settings.storeOutputFolder(QDir(chosen).absolutePath());
        m_panel->FileList->RescanOutputFolder(settings.outputFolder());
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
    return QDir::cleanPath(chosen);
}

} // namespace files
