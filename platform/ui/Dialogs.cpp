/*
 * Asks the user something in a modal dialog and hands back a plain value. Each asking function
 * first looks at the one responder kept for the process: if set, it gets a DialogRequest and its
 * QVariant answer is converted, with no widget made. Otherwise Qt's static functions or a dialog
 * built here do the asking. Dialogs built here are held by a QPointer, because exec() runs an
 * event loop in which the parent can be destroyed; file name, font and colour are read only if the
 * dialog still exists.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Every message box shown, for the log (on with QT_LOGGING_RULES="orvinta.ui.info=true"): what
// the user was told, and when the box was closed.
Q_LOGGING_CATEGORY(lcDialogs, "orvinta.ui", QtWarningMsg)

namespace ui {
namespace {
Responder &responder()
{
    static Responder r;
    return r;
}
} // namespace

void setResponder(Responder r) { responder() = std::move(r); }

QMessageBox::StandardButton message(QWidget *parent, const QString &text, const QString &caption,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)
{
    if (responder()) {
        DialogRequest req;
        req.kind = DialogRequest::Message;
        req.caption = caption;
        req.text = text;
        req.icon = icon;
        req.buttons = buttons;
        return QMessageBox::StandardButton(responder()(req).toInt());
    }
    // On the heap: the parent may be destroyed while the box waits (the program is closed
    // meanwhile), taking its children with it.
    QPointer<QMessageBox> box = new QMessageBox(icon, caption, text, buttons, parent);
    // Line breaks become blanks, so one box gives one line in the log.
    qCInfo(lcDialogs).noquote() << "message box shown:" << caption << "|" << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int answer = box->exec();
    qCInfo(lcDialogs).noquote() << "message box closed:" << caption;
    // The QPointer is null if the parent took the box along, and deleting null does nothing; a raw
    // pointer would be deleted twice.
    delete box.data();
    return QMessageBox::StandardButton(answer);
}

// Needs a responder: calling an empty std::function throws. An invalid answer converts to an empty
// string, which means cancelled.
static QString fileRequest(DialogRequest::Kind kind, const QString &caption, const QString &startIn,
                           const QString &filter)
{
    DialogRequest req;
    req.kind = kind;
    req.caption = caption;
    req.text = startIn;
    req.filter = filter;
    return responder()(req).toString();
}

QString openFile(QWidget *parent, const QString &caption, const QString &startIn, const QString &filter)
{
    if (responder())
        return fileRequest(DialogRequest::OpenFile, caption, startIn, filter);
    return QFileDialog::getOpenFileName(parent, caption, startIn, filter);
}

QString saveFile(QWidget *parent, const QString &caption, const QString &startIn, const QString &filter)
{
    if (responder())
        return fileRequest(DialogRequest::SaveFile, caption, startIn, filter);
    return QFileDialog::getSaveFileName(parent, caption, startIn, filter);
}

SaveChoice saveFileFiltered(QWidget *parent, const QString &caption, const QString &startIn,
                            const QStringList &filters, int filterIndex,
                            const std::function<QString(const QString &, int)> &followFilter)
{
    if (responder()) {
        DialogRequest req;
        req.kind = DialogRequest::SaveFile;
        req.caption = caption;
        req.text = startIn;
        req.filter = filters.join(QStringLiteral(";;"));
        req.initial = filterIndex;
        const QVariant answer = responder()(req);
        // value() allows a short list: a name alone gets index 0, and an empty list gives an empty
        // name, so it counts as cancelled.
        if (answer.typeId() == QMetaType::QVariantList) {
            const QVariantList list = answer.toList();
            return {list.value(0).toString(), list.value(1).toInt()};
        }
        // A plain name keeps the preselected filter: asked with filterIndex 2, the choice says 2.
        return {answer.toString(), filterIndex};
    }
    // Qt's own dialog, so that the typed name can follow a change of filter.
    QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, startIn);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A native dialog has no Qt line edit to be found below, so the typed name couldn't follow the
    // filter.
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(filters);
    // Comes after setNameFilters(), as only a filter in the dialog's list can be selected.
    dialog->selectNameFilter(filters.value(filterIndex));
    dialog->setSizeGripEnabled(true);
    if (followFilter) {
        // The name field is found by the object name Qt gives it; if it isn't found, the typed
        // name stays. The callback gets at most 260 characters and the position in the caller's
        // list, 1 for the second filter.
        QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [d = dialog.data(), filters, followFilter](const QString &f) {
            if (auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(followFilter(edit->text().left(260), int(filters.indexOf(f))));
        });
    }
    SaveChoice choice;
    // The dialog must be tested after exec() and before it is used, so the order of the conditions
    // matters. If one fails, the empty name stands for cancelled.
    if (dialog->exec() == QDialog::Accepted && dialog && !dialog->selectedFiles().isEmpty()) {
        choice.fileName = dialog->selectedFiles().constFirst();
        choice.filterIndex = int(filters.indexOf(dialog->selectedNameFilter()));
    }
    delete dialog.data();
    return choice;
}

QString folder(QWidget *parent, const QString &caption, const QString &startIn)
{
    if (responder())
        return fileRequest(DialogRequest::Folder, caption, startIn, QString());
    return QFileDialog::getExistingDirectory(parent, caption, startIn);
}

std::optional<QColor> color(QWidget *parent, const QColor &initial)
{
    QColor c;
    if (responder()) {
        DialogRequest req;
        req.kind = DialogRequest::Color;
        req.initial = initial;
        // An invalid answer converts to an invalid colour, just what Qt's dialog returns on
        // Cancel, so one test below serves both.
        c = responder()(req).value<QColor>();
    } else {
        c = QColorDialog::getColor(initial, parent);
    }
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

std::optional<FontChoice> font(QWidget *parent, const FontChoice &initial)
{
    if (responder()) {
        DialogRequest req;
        req.kind = DialogRequest::Font;
        req.initial = QVariantList{initial.font, initial.color};
        const QVariantList answer = responder()(req).toList();
        // An invalid answer converts to an empty list and so counts as cancelled.
        if (answer.size() != 2)
            return std::nullopt;
        return FontChoice{answer[0].value<QFont>(), answer[1].value<QColor>()};
    }
    // Qt's font dialog has no colour: its widgets without their buttons, in a dialog of our own
    // with the colour and the buttons below them. On the heap, as the message box is.
    QPointer<QDialog> dialog = new QDialog(parent);
    //: Window title of the font and colour dialog
    dialog->setWindowTitle(QCoreApplication::translate("ui", "Font"));
    auto *fonts = new QFontDialog(initial.font, dialog);
    fonts->setObjectName(QStringLiteral("fonts"));
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // A QFontDialog is a window of its own even with a parent; this makes it a plain child that
    // the layout can hold.
    fonts->setWindowFlags(Qt::Widget);
    fonts->setSizeGripEnabled(false);
    if (fonts->layout())
        fonts->layout()->setContentsMargins(0, 0, 0, 0);
    auto *swatch = new QPushButton(dialog);
    swatch->setObjectName(QStringLiteral("color"));
    QColor chosen = initial.color;
    // Holds the local colour by reference, which works because the dialog, and the connection with
    // it, is gone before the function returns.
    const auto showColor = [swatch, &chosen] {
        QPixmap sample(swatch->fontMetrics().height() * 3, swatch->fontMetrics().height());
        sample.fill(chosen);
        swatch->setIcon(sample);
        // Without this the button would shrink the sample to its default icon size; at a font
        // height of 16 the sample is 48 by 16.
        swatch->setIconSize(sample.size());
        swatch->setToolTip(chosen.name());
    };
    showColor();
    QObject::connect(swatch, &QPushButton::clicked, dialog, [d = dialog.data(), &chosen, showColor] {
        // Cancel gives no value, so the colour chosen before stays.
        if (const std::optional<QColor> c = color(d, chosen)) {
            chosen = *c;
            showColor();
        }
    });
    //: Label of the colour swatch in the font dialog; the accelerator must not clash with the font dialog's own
    auto *label = new QLabel(QCoreApplication::translate("ui", "&Color:"), dialog);
    label->setBuddy(swatch);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(label);
    colorRow->addWidget(swatch);
    colorRow->addStretch();
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);

    std::optional<FontChoice> choice;
    // The font widget is a child of the dialog and dies with it, so it is read only while the
    // dialog exists, before the delete.
    if (dialog->exec() == QDialog::Accepted && dialog)
        choice = FontChoice{fonts->currentFont(), chosen};
    delete dialog.data();
    return choice;
}

void showError(const QString &text)
{
    // Goes through message(), so a responder gets errors too. Without an active window the box has
    // no parent.
    message(QApplication::activeWindow(), text, QApplication::applicationDisplayName(), QMessageBox::Critical);
}

} // namespace ui
