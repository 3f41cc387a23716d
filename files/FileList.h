#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <array>

// The list of saved recordings and snapshots: one row per file, caption = file name without
// folder, then Date, Size, Type and State texts. The full path of a row is always the output
// folder followed by its caption; rows keep no path of their own. Lives on the UI thread.
namespace files {

enum Column { ColFileName, ColDate, ColSize, ColType, ColState, ColumnCount };

struct FileRow {
    QString caption;
    QString date, size, type, state;
    int icon = -1; // index of the row's image by extension (SetFileIcon)
    QString text(int column) const;
    void setText(int column, const QString &value);
};

class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FileListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const FileRow &row(int i) const { return m_rows.at(i); }
    const QList<FileRow> &rows() const { return m_rows; }
    // Inserts at the top (row 0) and recounts.
    void insertTop(const FileRow &row);
    void setText(int row, int column, const QString &text);
    void removeRowAt(int row);
    void clear();
    // First row from the top whose caption (exact, case-sensitive) or State text is the given one;
    // -1 when none.
    int findCaption(const QString &caption) const;
    int findState(const QString &state) const;

    // The recording row is drawn red: the row whose caption is the file name part of the path
    // being recorded; empty: none.
    void setRecordingFile(const QString &path);
    QString recordingCaption() const { return m_recordingCaption; }

    // Click on a column header: sorts by that column's text with its own direction flag (first
    // click descending), then flips the flag. The State column does not sort.
    void sortByColumn(int column);
    int sortColumn() const { return m_sortColumn; }

    // Picture and video rows counted by the last three letters of their caption; the text goes to
    // countsChanged ("3 Images, 2 Videos").
    void UpdateFileCounts();
    QString countsText() const { return m_countsText; }

    // Rebuilds the list from the output folder. The rows go at once; the folder is read and the
    // videos probed on a worker thread, and the rows are appended when all are read. A newer
    // rescan makes an older one's result void.
    void RescanOutputFolder(const QString &folder);
    bool rescanning() const { return m_rescanRunning > 0; }

Q_SIGNALS:
    void countsChanged(const QString &text);
    void rescanFinished();

private:
    QList<FileRow> m_rows;
    QString m_recordingCaption;
    int m_sortColumn = 0;
    std::array<bool, 4> m_ascending{};
    QString m_countsText;
    quint64 m_rescanGeneration = 0;
    int m_rescanRunning = 0;
};

// Sets a row's image index from the lower-cased extension of the full path.
void SetFileIcon(const QString &path, FileRow &row);

// Reads a folder as the rescan does (pictures *.jpg then *.bmp, then videos *.avi, *.wmv, *.mp4, *.mkv,
// regular visible files in the file system's order): blocking, for a worker thread.
QList<FileRow> scanFolder(const QString &folder);

} // namespace files
