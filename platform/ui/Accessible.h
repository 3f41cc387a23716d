#pragma once
#include <QAccessible>
#include <QLabel>

class QAbstractSlider;

// What a screen reader is told about widgets that Qt describes only as plain widgets.
namespace ui {

// The role a widget of the program's own class is announced by (a window as a frame, a notice as
// a notification); Qt's own widget classes keep Qt's description. A widget given the Button or
// Link role also offers the press action, which clicks it (or emits its clicked() signal) once the
// caller has had its answer (a press may open a modal dialog), and is named by its caption where
// it has no name of its own. A label given a role of its own is described by the text it shows
// (a link label is named by it).
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

// A slider whose position counts down what the user sets (a volume track bar whose top, position
// 0, is the loudest): a screen reader is told, and sets, maximum + minimum - position, the volume.
void setAccessibleValueReversed(QAbstractSlider *slider);

// A caption for a field beside it, made its label: a screen reader says the caption with the field
// (a drop-down list alone is heard as its value), and a mnemonic in it moves the focus there.
QLabel *captionFor(QWidget *field, const QString &text);

// A label that shows one thing (a time) and tells a screen reader another, the status: it is a
// status bar whose name is the status and whose description is its text. A new status reaches
// the screen reader as a name change, which it announces.
class StatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit StatusLabel(const QString &text, QWidget *parent = nullptr);
    void setStatus(const QString &status);
};

} // namespace ui
