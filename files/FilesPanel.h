#pragma once
#include <QFrame>

class QAction;
class QMenu;
class QToolButton;

namespace files {
class FileListModel;
class TFileListView;

// The main window's files panel: the header bar with the "Files Manager" toggle, the file list and
// its button column. The window creates it hidden and nothing shows it; it is kept up to date all
// the same, because the file operations and the save notice work on its rows. The list's view
// style is the ViewStyle setting (0 details, 1 thumbnails): the panel shows whatever the settings
// hold, and its menu's choice sets the setting and writes it to Config.ini at once.
class TFilesPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int CollapsedHeight = 30;
    static constexpr int DesignedHeight = 126;

    explicit TFilesPanel(QWidget *parent = nullptr);

    FileListModel *FileList;     // the rows
    QFrame *Panel10;             // header bar
    QToolButton *SpeedButton1;   // "   Files Manager" toggle: up = collapsed
    QToolButton *SpeedButton10;  // opens PopupMenu4 (created invisible)
    TFileListView *ListView1;
    QFrame *Panel9;              // button column
    QToolButton *SpeedButton2;   // "Delete"
    QToolButton *sSpeedButton1;  // "Run"
    QToolButton *SpeedButton3;   // "Save as..." (created invisible)
    QToolButton *SpeedButton4;   // "Rename..." (created invisible, does nothing)
    QMenu *PopupMenu4;
    QAction *Details1, *Thumbnails1;

    // Collapsed: the list and the button column hidden, the panel 30 pixels high; expanded: the
    // remembered height. liftChanged tells the window how far the audio panels rise above their
    // collapsed places (0 when collapsed).
    void SpeedButton1Click();
    bool expanded() const { return m_expanded; }

Q_SIGNALS:
    void liftChanged(int pixels);

private:
    void showViewStyle(int viewStyle);
    void chooseViewStyle(int viewStyle);
    void updateButtons(bool anySelected);

    bool m_expanded = true;
    int m_rememberedHeight = DesignedHeight;
};

} // namespace files
