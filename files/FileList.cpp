/*
 * Holds the saved pictures and videos as rows of texts for the views and fills them from the
 * output folder. A rescan empties the list, reads the folder on a pool thread and appends the
 * result back on the model's own thread. Inserting, removing and clearing rows go through the
 * model's begin/end calls, so that views and their stored indexes stay in step, and finish with a
 * recount that sends countsChanged. The recording row carries no mark of its own; it is recognised
 * by its caption whenever a view asks for the text colour.
 */
#include "files/FileList.h"
#include "files/FileTexts.h"
#include "engine/MediaInfo.h"

#include <QBrush>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <algorithm>

namespace files {

QString FileRow::text(int column) const
{
    switch (column) {
    case ColFileName: return caption;
    case ColDate: return date;
    case ColSize: return size;
    case ColType: return type;
    case ColState: return state;
    }
    return {};
}

void FileRow::setText(int column, const QString &value)
{
    switch (column) {
    case ColFileName: caption = value; break;
    case ColDate: date = value; break;
    case ColSize: size = value; break;
    case ColType: type = value; break;
    case ColState: state = value; break;
    }
}

// Counting the empty list gives countsText() its zero text from the start; nothing can be
// connected yet to receive the signal.
FileListModel::FileListModel(QObject *parent) : QAbstractTableModel(parent) { UpdateFileCounts(); }

// A valid parent means a row of this table; rows have no children, and answering 0 there keeps the
// model flat for tree views.
int FileListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int FileListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const FileRow &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.text(index.column());
    case Qt::ForegroundRole:
        // The empty test matters when nothing is being recorded: without it a row with an empty
        // caption would match and turn red.
        if (!m_recordingCaption.isEmpty() && r.caption == m_recordingCaption)
            return QBrush(Qt::red);
        // Black is stated rather than left to the palette because TFileListView paints a white
        // background whatever the desktop's colours are.
        return QBrush(Qt::black);
    }
    return {};
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    //: File list column headers
    static const char *const captions[] = {QT_TR_NOOP("FileName"), QT_TR_NOOP("Date"), QT_TR_NOOP("Size"),
                                           QT_TR_NOOP("Type"), QT_TR_NOOP("State")};
    // The captions stand in the order of Column, so a new column needs its header at the same
    // position. The range test keeps section inside the array, and tr() runs per request.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return tr(captions[section]);
    return {};
}

// Existing rows move down by one, so a row number kept from before this call then points one row
// too high.
void FileListModel::insertTop(const FileRow &row)
{
    beginInsertRows({}, 0, 0);
    m_rows.prepend(row);
    endInsertRows();
    UpdateFileCounts();
}

void FileListModel::setText(int row, int column, const QString &text)
{
    // Row numbers out of range are ignored, so a -1 from findCaption or findState can be passed
    // straight in.
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].setText(column, text);
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

void FileListModel::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    UpdateFileCounts();
}

// The recording caption survives a clear, so the row turns red again if a rescan brings the same
// file back.
void FileListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
    UpdateFileCounts();
}

int FileListModel::findCaption(const QString &caption) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].caption == caption)
            return i;
    return -1;
}

int FileListModel::findState(const QString &state) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].state == state)
            return i;
    return -1;
}

// Only the caption is stored, so the call may come before the row exists; the row is red as soon
// as it is inserted.
void FileListModel::setRecordingFile(const QString &path)
{
    const QString caption = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    if (caption == m_recordingCaption)
        return;
    m_recordingCaption = caption;
    // The old and the new recording row can be anywhere, so the whole table is announced, limited
    // to the colour role. An empty list has no valid corner indexes to announce.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1), {Qt::ForegroundRole});
}

void FileListModel::sortByColumn(int column)
{
    // m_ascending has one flag for each of the four columns before ColState; a larger column would
    // index past its end.
    if (column < 0 || column >= ColState)
        return;
    m_sortColumn = column;
    const bool ascending = m_ascending[size_t(column)];
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after layoutAboutToBeChanged because selection models turn their selection into
    // persistent indexes in answer to that signal; gathered earlier, the list would miss them.
    const QModelIndexList before = persistentIndexList();
    QList<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Row numbers are sorted, not rows, so the old positions remain known. Equal texts are neither
    // smaller nor greater, so they keep their current order in both directions. Texts are
    // compared, not values: ascending, "10.00 MB" comes before "9.50 MB".
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = compareTextAscii(m_rows[a].text(column), m_rows[b].text(column));
        return ascending ? c < 0 : c > 0;
    });
    QList<FileRow> sorted;
    sorted.reserve(m_rows.size());
    QList<int> newPos(m_rows.size());
    // order gives the old row for each new place, newPos the reverse. For the captions b, c, a
    // sorted ascending, order is 2, 0, 1 and newPos is 1, 2, 0. The persistent indexes need newPos
    // to follow their rows.
    for (int i = 0; i < order.size(); ++i) {
        sorted.append(m_rows[order[i]]);
        newPos[order[i]] = i;
    }
    m_rows = sorted;
    QModelIndexList after;
    for (const QModelIndex &i : before)
        after.append(index(newPos[i.row()], i.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    m_ascending[size_t(column)] = !ascending;
}

// Counts all rows afresh instead of adjusting totals, and sends the signal even when the text is
// unchanged.
void FileListModel::UpdateFileCounts()
{
    int pictures = 0, videos = 0;
    for (const FileRow &r : m_rows) {
        switch (kindOf(r.caption)) {
        case FileKind::Picture: ++pictures; break;
        case FileKind::Video: ++videos; break;
        case FileKind::Other: break;
        }
    }
    //: Status bar: how many pictures and videos the output folder holds
    m_countsText = tr("%1 Images, %2 Videos").arg(pictures).arg(videos);
    Q_EMIT countsChanged(m_countsText);
}

void FileListModel::RescanOutputFolder(const QString &folder)
{
    clear();
    // Each rescan keeps its own number in the callback. If rescan 2 starts while 1 is reading, 1
    // finishes with 1 against a counter of 2 and its rows are dropped.
    const quint64 generation = ++m_rescanGeneration;
    ++m_rescanRunning;
    // As a child of the model the watcher dies with it, so the callback cannot run on a destroyed
    // model.
    auto *watcher = new QFutureWatcher<QList<FileRow>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        // Lowered before the generation test, so outdated scans are counted off too and
        // rescanning() turns false once the last one ends.
        --m_rescanRunning;
        if (generation != m_rescanGeneration)
            return;
        const QList<FileRow> found = watcher->result();
        QList<FileRow> fresh;
        // A recording or snapshot made while the folder was read is listed already.
        for (const FileRow &r : found)
            if (findCaption(r.caption) < 0)
                fresh.append(r);
        if (!fresh.isEmpty()) {
            // The last row is inclusive: 2 rows present and 3 fresh ones give the range 2 to 4. An
            // empty fresh list would put the end before the start, hence the test above.
            beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + fresh.size()) - 1);
            m_rows.append(fresh);
            endInsertRows();
        }
        UpdateFileCounts();
        Q_EMIT rescanFinished();
    });
    // Set after connecting, so that even a scan that ends at once is reported through finished.
    watcher->setFuture(QtConcurrent::run(scanFolder, folder));
}

void SetFileIcon(const QString &path, FileRow &row) { row.icon = fileIconIndex(path); }

QList<FileRow> scanFolder(const QString &folder)
{
    QList<FileRow> rows;
    const QDir dir(folder);
    // The empty text is tested separately because QDir takes it as the current directory, which
    // would exist and be listed.
    if (folder.isEmpty() || !dir.exists())
        return rows;
    const auto list = [&dir](const char *pattern) {
        // Name filters ignore case unless QDir::CaseSensitive is given, so "*.jpg" also finds
        // "A.JPG".
        return dir.entryInfoList({QString::fromLatin1(pattern)}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    };
    for (const char *pattern : {"*.jpg", "*.bmp"}) {
        for (const QFileInfo &fi : list(pattern)) {
            FileRow r;
            r.caption = fi.fileName();
            SetFileIcon(fi.filePath(), r);
            r.date = DateTimeText(fileDate(fi.lastModified()));
            r.size = sizeText(MegabyteText(fi.size()));
            r.type = QStringLiteral("640 x 480 ") + extensionText(fi.filePath());
            rows.append(r);
        }
    }
    for (const char *pattern : {"*.avi", "*.wmv"}) {
        for (const QFileInfo &fi : list(pattern)) {
            engine::MediaInfo info;
            engine::probeMediaFile(fi.filePath(), &info);
            FileRow r;
            r.caption = fi.fileName();
            SetFileIcon(fi.filePath(), r);
            r.date = DateTimeText(fileDate(fi.lastModified()));
            // The duration counts units of 100 ns, ten million to a second, and the division drops
            // the fraction: 629999999 becomes 62, shown as 00:01:02.
            r.size = sizeText(MegabyteText(fi.size()), DurationText(info.durationHns / 10000000));
            r.type = QStringLiteral("%1 x %2 ").arg(info.width).arg(info.height) + extensionText(fi.filePath());
            rows.append(r);
        }
    }
    return rows;
}

} // namespace files
