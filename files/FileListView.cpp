/*
 * Shows the file rows in two stacked views, a details tree and an icon list, over one model and
 * one selection model, so the selected row survives a change of view. Selection is read and set
 * through the details view even while the icons show. Double clicks, the Delete key and selection
 * changes leave as signals; acting on the file is left to the receivers.
 */
#include "files/FileListView.h"
#include "files/FileList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QTreeView>

namespace files {

TFileListView::TFileListView(FileListModel *model, QWidget *parent)
    : QStackedWidget(parent), m_model(model), m_details(new QTreeView(this)), m_icons(new QListView(this))
{
    setObjectName(QStringLiteral("ListView1"));
    m_details->setObjectName(QStringLiteral("ListView1Details"));
    m_icons->setObjectName(QStringLiteral("ListView1Icons"));
    // setModel gives the view a new selection model, so it has to come before the column widths
    // and before the selection is shared or connected below.
    m_details->setModel(model);
    m_details->setRootIsDecorated(false);
    m_details->setUniformRowHeights(true);
    m_details->setItemsExpandable(false);
    m_details->setAllColumnsShowFocus(true);
    // The view's own sorting stays off; header clicks go to the model, which keeps the direction
    // per column.
    m_details->setSortingEnabled(false);
    QHeaderView *header = m_details->header();
    header->setSectionsClickable(true);
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    m_details->setColumnWidth(ColFileName, 120);
    m_details->setColumnWidth(ColDate, 120);
    m_details->setColumnWidth(ColSize, 120);
    m_details->setColumnWidth(ColType, 100);
    connect(header, &QHeaderView::sectionClicked, model, &FileListModel::sortByColumn);

    m_icons->setModel(model);
    m_icons->setModelColumn(ColFileName);
    m_icons->setViewMode(QListView::IconMode);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setMovement(QListView::Static);
    m_icons->setGridSize(QSize(96, 48));
    // Must follow m_icons->setModel, which would otherwise replace the shared selection model with
    // a separate one.
    m_icons->setSelectionModel(m_details->selectionModel());

    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(m_details), static_cast<QAbstractItemView *>(m_icons)}) {
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The views hold the keyboard focus, not the stack around them, so key presses have to be
        // caught there.
        v->installEventFilter(this);
        connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { Q_EMIT rowActivated(i.row()); });
    }
    // One connection covers both views because they share this selection model.
    connect(m_details->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Q_EMIT selectionChanged(selectedRow() >= 0); });
    // A rescan or a removal drops the selection without a selection change of its own.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { Q_EMIT selectionChanged(selectedRow() >= 0); });
    addWidget(m_details);
    addWidget(m_icons);
    setStyleSheet(QStringLiteral("QAbstractItemView { background: white; color: black; }"));
}

void TFileListView::setViewStyle(ViewStyle style)
{
    m_style = style;
    setCurrentWidget(style == Details ? static_cast<QWidget *>(m_details) : m_icons);
}

void TFileListView::selectRow(int row)
{
    QItemSelectionModel *sel = m_details->selectionModel();
    if (row < 0 || row >= m_model->rowCount()) {
        sel->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    // Sets the current index along with the selection, so keyboard movement continues from this
    // row.
    sel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_details->scrollTo(index, QAbstractItemView::EnsureVisible);
    // The hidden view is scrolled as well, so the row is in place when the style changes.
    m_icons->scrollTo(index, QAbstractItemView::EnsureVisible);
}

int TFileListView::selectedRow() const
{
    const QModelIndexList rows = m_details->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

bool TFileListView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the key is tested, so Delete with a modifier such as Shift counts too. Returning true
    // keeps the key from the view.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        Q_EMIT deletePressed();
        return true;
    }
    return QStackedWidget::eventFilter(watched, event);
}

} // namespace files
