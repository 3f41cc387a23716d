/*
 * Builds the dialog that sets the program's own version beside the one read from the web, and the
 * link label it uses. The constructor lays out captions, empty value labels and the OK button;
 * Fill() then supplies the values, chooses the message and fixes the window's size, so it has to
 * run before the dialog is shown. A mouse release or a key on the link ends in TWebLabel::click(),
 * which opens whatever address Fill() stored there.
 */
#include "update/CheckUpdateResultForm.h"
#include "update/PageScan.h"
#include "update/Placement.h"
#include "platform/desktop/ProgramTexts.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/ui/Accessible.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Values come from a web page: shown as plain text and kept to a sensible length, so a broken or
// hostile page can neither inject markup nor stretch the window.
QString shownValue(const QString &text)
{
    // The ellipsis counts towards the limit: 40 characters are shown whole, while 41 become the
    // first 39 plus the ellipsis, again 40.
    constexpr qsizetype MaxShown = 40;
    return text.size() <= MaxShown ? text : text.left(MaxShown - 1) + QChar(0x2026);
}

QLabel *valueLabel(QWidget *parent, bool bold)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        // font() gives no writable access to the label's font, so a copy is changed and set again.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

TWebLabel::TWebLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    // A QLabel takes no focus by default, and without focus keyPressEvent() would never be
    // reached.
    setFocusPolicy(Qt::StrongFocus);
    ui::setAccessibleRole(this, QAccessible::Link);
    // A style sheet of its own, so that the program's skin, which colours every label, leaves
    // the link blue, and red while the pointer is over it; a dotted frame while it has the focus.
    setStyleSheet(QStringLiteral("TWebLabel { color: #3d8bff; text-decoration: underline; border: 1px solid transparent; }"
                                 "TWebLabel:hover { color: #ff4040; }"
                                 "TWebLabel:focus { border: 1px dotted #3d8bff; }"));
}

// The signal goes out before the browser is asked for. Until setUrl() has been given a valid
// address, a click only emits the signal.
void TWebLabel::click()
{
    Q_EMIT clicked();
    if (m_url.isValid())
        desktop::openUrl(m_url.toString());
}

void TWebLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The label that was pressed also gets the release, wherever the pointer is by then, so
    // dragging off the link before letting go opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    QLabel::mouseReleaseEvent(event);
}

void TWebLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        click();
        // An accepted key stops here. Passed on to the dialog, Enter would also press the default
        // OK button and close the window.
        event->accept();
        break;
    default:
        // QLabel leaves unused keys to its parents, so Escape still reaches the dialog and closes
        // it.
        QLabel::keyPressEvent(event);
    }
}

TCheckUpdateResultForm::TCheckUpdateResultForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Check for Update"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    sPanel1 = new QFrame(this);
    sPanel1->setFrameShape(QFrame::StyledPanel);
    sLabelFX1 = new QLabel(tr("Current Version:"), sPanel1);
    sLabelFX2 = new QLabel(tr("Lastest Version:"), sPanel1);
    sLabelFX1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sLabelFX2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sLabelFX3 = valueLabel(sPanel1, true);
    sLabelFX4 = valueLabel(sPanel1, true);
    sLabelFX5 = valueLabel(sPanel1, false);
    sLabelFX6 = valueLabel(sPanel1, false);
    sLabel2 = valueLabel(sPanel1, false);
    sWebLabel1 = new TWebLabel(tr("View Version History"), sPanel1);

    auto *grid = new QGridLayout(sPanel1);
    grid->addWidget(sLabelFX1, 0, 0);
    grid->addWidget(sLabelFX3, 0, 1);
    grid->addWidget(sLabelFX5, 0, 2);
    grid->addWidget(sLabelFX2, 1, 0);
    grid->addWidget(sLabelFX4, 1, 1);
    grid->addWidget(sLabelFX6, 1, 2);
    // The date column takes all spare width, which keeps the versions close to their captions.
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(1, 60);
    grid->addItem(new QSpacerItem(1, 8), 2, 0);
    grid->addWidget(sLabel2, 3, 0, 1, 3);
    grid->addWidget(sWebLabel1, 4, 0, 1, 3, Qt::AlignLeft);

    sBitBtn1 = new QPushButton(tr("OK"), this);
    sBitBtn1->setDefault(true);
    connect(sBitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sBitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sPanel1);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    // Enter closes the answer, as before the link took the focus too; Tab goes to the link.
    sBitBtn1->setFocus();
}

// The full texts are kept for LatestVersion() and LatestDate(); only the labels get the shortened
// form.
void TCheckUpdateResultForm::Fill(const QString &latestVersion, const QString &latestDate)
{
    m_latestVersion = latestVersion;
    m_latestDate = latestDate;
    sLabelFX3->setText(program::VersionText);
    sLabelFX5->setText(program::ReleaseDateText);
    sWebLabel1->setUrl(QUrl(program::VersionHistoryUrl));
    sLabelFX6->setText(shownValue(latestDate));
    sLabelFX4->setText(shownValue(latestVersion));
    // Compares the full text, not the shortened one on the label. The link's address is the same
    // in both cases; only its caption changes, and otherwise the constructor's caption stays.
    if (update::isNewVersion(latestVersion)) {
        sLabel2->setText(tr("A new version is available.\nPlease go to the following link and download the latest version!"));
        sWebLabel1->setText(tr("View the New Version"));
    } else {
        sLabel2->setText(tr("You are running the latest version."));
    }
    // Comes last because it freezes the window at the size the current texts need; a longer text
    // set afterwards could be cut off.
    update::fixAndCentre(this);
}
