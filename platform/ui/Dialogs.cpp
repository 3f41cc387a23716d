#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>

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
    qCInfo(lcDialogs).noquote() << "message box shown:" << caption << "|" << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int answer = box->exec();
    qCInfo(lcDialogs).noquote() << "message box closed:" << caption;
    delete box.data();
    return QMessageBox::StandardButton(answer);
}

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
        if (answer.typeId() == QMetaType::QVariantList) {
            const QVariantList list = answer.toList();
            return {list.value(0).toString(), list.value(1).toInt()};
        }
        return {answer.toString(), filterIndex};
    }
    // Qt's own dialog, so that the typed name can follow a change of filter.
    QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, startIn);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.value(filterIndex));
    dialog->setSizeGripEnabled(true);
    if (followFilter) {
        QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [d = dialog.data(), filters, followFilter](const QString &f) {
            if (auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(followFilter(edit->text().left(260), int(filters.indexOf(f))));
        });
    }
    SaveChoice choice;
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
        c = responder()(req).value<QColor>();
    } else {
        c = QColorDialog::getColor(initial, parent);
    }
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

std::optional<QFont> font(QWidget *parent, const QFont &initial)
{
    if (responder()) {
        DialogRequest req;
        req.kind = DialogRequest::Font;
        req.initial = initial;
        QVariant v = responder()(req);
        return v.isValid() && !v.isNull() ? std::optional<QFont>(v.value<QFont>()) : std::nullopt;
    }
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, initial, parent);
    return ok ? std::optional<QFont>(f) : std::nullopt;
}

void showError(const QString &text)
{
    message(QApplication::activeWindow(), text, QApplication::applicationDisplayName(), QMessageBox::Critical);
}

} // namespace ui
