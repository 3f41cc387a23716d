#include "Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPointer>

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
    const int answer = box->exec();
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
