#pragma once
#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

// The one place that shows message boxes and the system's file, folder, colour and font dialogs.
// Tests install a responder that answers instead of a person and records what was asked.
namespace ui {

struct DialogRequest {
    enum Kind { Message, OpenFile, SaveFile, Folder, Color, Font };
    Kind kind = Message;
    QString caption;
    QString text;       // message text; for file dialogs the start folder or file
    QString filter;     // file dialogs
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QVariant initial;   // colour shown first; for Font a list [font, colour]
};

// Answer by kind: Message → QMessageBox::StandardButton as int; OpenFile/SaveFile/Folder →
// QString (empty = cancelled); Color → QColor (invalid = cancelled); Font → a list [QFont, QColor]
// (anything else = cancelled).
using Responder = std::function<QVariant(const DialogRequest &)>;
void setResponder(Responder responder); // empty: real dialogs again

QMessageBox::StandardButton message(QWidget *parent, const QString &text, const QString &caption,
                                    QMessageBox::Icon icon = QMessageBox::Information,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok);
QString openFile(QWidget *parent, const QString &caption, const QString &startIn, const QString &filter);
QString saveFile(QWidget *parent, const QString &caption, const QString &startIn, const QString &filter);
QString folder(QWidget *parent, const QString &caption, const QString &startIn);
// A save dialog with a list of filters ("*.jpg (*.jpg)"), starting on `startIn` with the filter
// at `filterIndex`. `followFilter`, when given, rewrites the typed name when the user picks another
// filter. An empty fileName means cancelled. The dialog asks before replacing an existing file.
// A responder answers a SaveFile request whose filter holds the filters joined by ";;" with the
// name (first filter) or with a list [name, filter index].
struct SaveChoice {
    QString fileName;
    int filterIndex = 0;
};
SaveChoice saveFileFiltered(QWidget *parent, const QString &caption, const QString &startIn,
                            const QStringList &filters, int filterIndex,
                            const std::function<QString(const QString &name, int filterIndex)> &followFilter = {});
std::optional<QColor> color(QWidget *parent, const QColor &initial);
// A text's font and colour, chosen together.
struct FontChoice {
    QFont font;
    QColor color;
};
// Qt's font dialog with a colour choice in it: a swatch below the font's boxes that opens the
// colour dialog. Preset with `initial`; gives both on OK, nothing on Cancel.
std::optional<FontChoice> font(QWidget *parent, const FontChoice &initial);

// The application's standard error display: the error's text in a message box; the program goes on.
void showError(const QString &message);

} // namespace ui
