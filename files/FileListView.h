#pragma once
#include <QStackedWidget>

class QListView;
class QTreeView;

namespace files {
class FileListModel;

// The file list control: a details table and an icon view over the same rows and the same
// selection; the view style picks which one shows. Read-only, single selection, whole rows.
class TFileListView : public QStackedWidget {
    Q_OBJECT
public:
    enum ViewStyle { Details = 0, Thumbnails = 1 };
    explicit TFileListView(FileListModel *model, QWidget *parent = nullptr);

    FileListModel *model() const { return m_model; }
    QTreeView *details() const { return m_details; }
    QListView *icons() const { return m_icons; }

    void setViewStyle(ViewStyle style);
    ViewStyle viewStyle() const { return m_style; }

    // Marks the row selected and focused and scrolls it fully into view; -1 clears the selection.
    void selectRow(int row);
    int selectedRow() const;

Q_SIGNALS:
    void selectionChanged(bool anySelected);
    void deletePressed();
    void rowActivated(int row); // double click

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FileListModel *m_model;
    QTreeView *m_details;
    QListView *m_icons;
    ViewStyle m_style = Details;
};

} // namespace files
