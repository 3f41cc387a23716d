/*
 * Builds the collapsible files panel: a header strip with the toggle button, and below it the list
 * with its column of buttons. The toggle hides the body, shrinks the panel to the strip and
 * reports through liftChanged how much height is in use above it. The list's selection decides
 * which buttons are enabled. A view style picked in the menu is written to the settings, and the
 * panel switches its view when the settings report the change, so a change made elsewhere shows
 * here as well.
 */
#include "files/FilesPanel.h"
#include "platform/ui/Dialogs.h"
#include "files/FileList.h"
#include "files/FileListView.h"
#include "config/Settings.h"
#include "platform/ui/AppError.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace files {

namespace {
QToolButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}
} // namespace

// The model is created in the initialiser list because the list view built below needs it; as a
// child of the panel it is deleted with it.
TFilesPanel::TFilesPanel(QWidget *parent) : QFrame(parent), FileList(new FileListModel(this))
{
    setObjectName(QStringLiteral("Panel6"));
    setFixedHeight(DesignedHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel10 = new QFrame(this);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setFixedHeight(CollapsedHeight);
    auto *header = new QHBoxLayout(Panel10);
    header->setContentsMargins(4, 2, 4, 2);
    SpeedButton1 = button(Panel10, "SpeedButton1", QStringLiteral("   ") + tr("Files Manager"));
    SpeedButton1->setCheckable(true);
    //: File list button: change the list's view
    SpeedButton10 = button(Panel10, "SpeedButton10", tr("View"));
    SpeedButton10->setVisible(false);
    header->addWidget(SpeedButton1);
    header->addStretch(1);
    header->addWidget(SpeedButton10);
    layout->addWidget(Panel10);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    ListView1 = new TFileListView(FileList, this);
    body->addWidget(ListView1, 1);
    Panel9 = new QFrame(this);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    auto *column = new QVBoxLayout(Panel9);
    column->setContentsMargins(2, 2, 2, 2);
    SpeedButton2 = button(Panel9, "SpeedButton2", tr("Delete"));
    //: Button: open the selected file
    sSpeedButton1 = button(Panel9, "sSpeedButton1", tr("Run"));
    SpeedButton3 = button(Panel9, "SpeedButton3", tr("Save as..."));
    SpeedButton4 = button(Panel9, "SpeedButton4", tr("Rename..."));
    for (QToolButton *b : {SpeedButton2, sSpeedButton1, SpeedButton3, SpeedButton4})
        column->addWidget(b);
    column->addStretch(1);
    SpeedButton3->setVisible(false);
    SpeedButton4->setVisible(false);
    body->addWidget(Panel9);
    layout->addLayout(body, 1);
    // Nothing is selected yet and no selectionChanged has been sent, so the initial disabled state
    // has to be set by hand.
    updateButtons(false);

    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    // An action group is exclusive by default: checking one style unchecks the other, which is why
    // showViewStyle only ever checks.
    auto *group = new QActionGroup(PopupMenu4);
    //: File list view with columns
    Details1 = PopupMenu4->addAction(tr("Details"));
    Details1->setObjectName(QStringLiteral("Details1"));
    //: File list view with pictures
    Thumbnails1 = PopupMenu4->addAction(tr("Thumbnails"));
    Thumbnails1->setObjectName(QStringLiteral("Thumbnails1"));
    for (QAction *a : {Details1, Thumbnails1}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    // triggered comes from a user's choice, not from setChecked. With toggled instead,
    // showViewStyle would cause the setting to be written again.
    connect(Details1, &QAction::triggered, this, [this] { chooseViewStyle(0); });
    connect(Thumbnails1, &QAction::triggered, this, [this] { chooseViewStyle(1); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] {
        const QWidget *w = window();
        // popup() expects screen coordinates, so the sum starts from the window's position; the
        // button's own position is relative to Panel10, and y() adds the panel's place in its
        // parent.
        PopupMenu4->popup(QPoint(w->x() + SpeedButton10->x(), w->y() + SpeedButton10->y() + y() + 65));
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFilesPanel::SpeedButton1Click);
    connect(ListView1, &TFileListView::selectionChanged, this, &TFilesPanel::updateButtons);

    config::Settings &settings = config::settings();
    // Needs ListView1 and both menu actions, so it has to stay after their creation. The changed
    // signal reports later changes only, hence this first call.
    showViewStyle(settings.value(config::Key::ViewStyle));
    // Passing the panel as context ends the connection when the panel is destroyed. The signal
    // arrives for other keys too, so the key is tested.
    connect(&settings, &config::Settings::changed, this, [this](config::Key key, int value) {
        if (key == config::Key::ViewStyle)
            showViewStyle(value);
    });
}

void TFilesPanel::SpeedButton1Click()
{
    m_expanded = !m_expanded;
    // The check mark is set from m_expanded, so the two agree however the button's own toggling
    // left it.
    SpeedButton1->setChecked(m_expanded);
    ListView1->setVisible(m_expanded);
    Panel9->setVisible(m_expanded);
    if (m_expanded) {
        setFixedHeight(m_rememberedHeight);
    } else {
        // The height has to be read before setFixedHeight replaces it. A panel no taller than the
        // strip is remembered with the designed height instead, otherwise expanding would bring
        // back only the strip.
        m_rememberedHeight = height() > CollapsedHeight ? height() : DesignedHeight;
        setFixedHeight(CollapsedHeight);
    }
    // The value is the height gained over the collapsed strip, 0 when collapsed; it is sent after
    // the new height is set.
    Q_EMIT liftChanged(m_expanded ? m_rememberedHeight - CollapsedHeight : 0);
}

// Value 0 means details; any other value, including an unexpected one from the settings, shows the
// thumbnails.
void TFilesPanel::showViewStyle(int viewStyle)
{
    const bool details = viewStyle == 0;
    (details ? Details1 : Thumbnails1)->setChecked(true);
    ListView1->setViewStyle(details ? TFileListView::Details : TFileListView::Thumbnails);
}

void TFilesPanel::chooseViewStyle(int viewStyle)
{
    // An AppError from set or store is shown here because exceptions must not travel through Qt's
    // signal delivery. If set throws, store is skipped.
    try {
        config::settings().set(config::Key::ViewStyle, viewStyle);
        config::settings().store(config::Key::ViewStyle);
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
}

// These three buttons act on the selected row, so they are usable only while there is one;
// SpeedButton4 is not switched here.
void TFilesPanel::updateButtons(bool anySelected)
{
    for (QToolButton *b : {SpeedButton2, sSpeedButton1, SpeedButton3})
        b->setEnabled(anySelected);
}

} // namespace files
