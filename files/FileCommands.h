#pragma once
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace files {
class TFilesPanel;

// The commands on the selected file of the list and on the output folder: open, open with, show
// in the folder, save as (copy, or convert between JPEG and BMP), delete to the trash, and
// choose another output folder. The selected row's file is the output folder + its caption; the
// row being recorded is refused by open, save as and delete. UI thread; nothing waits for the
// programs it starts.
class TFileCommands : public QObject {
    Q_OBJECT
public:
    // The panel's list, buttons, double click and Delete key are wired to the commands; the
    // list gets the context menu PopupMenu5. Message boxes and dialogs go over `owner`.
    TFileCommands(TFilesPanel *panel, QWidget *owner);

    QMenu *PopupMenu5;
    QAction *OpenFolder2, *Openwith2, *OpenFile1, *Saveas1, *mailto1, *Delete1;

    // Full path of the selected row's file; empty when no row is selected.
    QString selectedPath() const;

    void OpenFile1Click();
    void Openwith2Click();
    // With a row selected: the file shown in its folder; otherwise the output folder opened.
    void OpenFolder2Click();
    void Delete1Click();
    void Saveas1Click();
    // Folder dialog on the current output folder; a chosen folder becomes the output folder,
    // VideoDir is written and the list rescanned. Returns the chosen folder as the dialog gave
    // it, or an empty text when cancelled.
    QString chooseOutputFolder();

    // The picture save dialog's extension follow-up: everything after the last "." becomes the
    // chosen filter's extension (0 = "jpg", 1 = "bmp"); a name without "." stays.
    static QString followExtension(const QString &name, int filterIndex);

private:
    // The selected row, or -1; shows the recording guard and gives -1 for the row being recorded.
    int guardedRow();
    QString pathOf(int row) const;

    TFilesPanel *m_panel;
    QWidget *m_owner;
    QString m_lastPictureName; // each save dialog keeps its last name between uses
    QString m_lastVideoName;
};

} // namespace files
