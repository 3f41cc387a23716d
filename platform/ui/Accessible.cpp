/*
 * Decides how assistive technology sees marked widgets. The public setters store a dynamic
 * property on the widget, and a factory registered with Qt reads it when an interface is asked
 * for, building a description by role or one for a reversed slider. For an unmarked object the
 * factory returns null, which leaves the description to Qt. Since the property stays on the
 * widget, it can be marked before or after Qt first describes it.
 */
#include "platform/ui/Accessible.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>
#include <QRegularExpression>
#include <QWidget>

namespace ui {

namespace {

const char RoleProperty[] = "orvintaAccessibleRole";
const char ReversedProperty[] = "orvintaValueReversed";

class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
    {
        if (pressable())
            addControllingSignal(QStringLiteral("clicked()"));
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable() && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    // Later, from the event loop: the caller on the bus has its answer before a dialog the press
    // opens waits for the user.
    void doAction(const QString &name) override
    {
        if (name != pressAction() || !pressable()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        QWidget *w = widget();
        // QAbstractButton has a click() slot, which performs a whole press; a widget without one
        // needs a clicked signal that takes no arguments, emitted here by name.
        const bool button = w->metaObject()->indexOfSlot("click()") >= 0;
        QMetaObject::invokeMethod(w, button ? "click" : "clicked", Qt::QueuedConnection);
    }

    // A button is named by its caption without the mnemonic and blanks, a link by its text. A
    // status label's name says the status; what it shows (a time, a count) is its description.
    QString text(QAccessible::Text t) const override
    {
        // The base answer comes first, so a name set with setAccessibleName() wins over the
        // caption.
        QString own = QAccessibleWidget::text(t);
        if (!own.isEmpty())
            return own;
        // Drops each ampersand not followed by another: "&Save" becomes "Save", and "Cut && Paste"
        // keeps one, as the button draws it.
        if (t == QAccessible::Name)
            if (auto *button = qobject_cast<QAbstractButton *>(widget()))
                return QString(button->text()).remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed();
        auto *label = qobject_cast<QLabel *>(widget());
        if (label && t == (role() == QAccessible::Link ? QAccessible::Name : QAccessible::Description))
            return label->text();
        return own;
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    bool pressable() const { return role() == QAccessible::Button || role() == QAccessible::Link; }
};

class ReversedSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ReversedSliderAccessible(QAbstractSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The base class offers no value interface, so without this a client would find no value.
        // The cast is needed because the second base lies at another address, which a void pointer
        // can't adjust later.
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return reversed(slider()->value()); }
    void setCurrentValue(const QVariant &value) override { slider()->setValue(reversed(value.toInt())); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QAbstractSlider *slider() const { return static_cast<QAbstractSlider *>(widget()); }
    // Its own inverse, so reading and setting share it: in a range of 0 to 100, position 20 reads
    // as 80, and setting 80 gives position 20.
    int reversed(int v) const { return slider()->maximum() + slider()->minimum() - v; }
};

QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // The reversed mark is looked at first, so on a slider it wins over a role; on other widgets
    // it has no effect.
    if (object->property(ReversedProperty).toBool())
        if (auto *slider = qobject_cast<QAbstractSlider *>(object))
            return new ReversedSliderAccessible(slider);
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new RoleAccessible(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

} // namespace

namespace {
// Marks a widget for the factory. Qt may have described the widget already (a button as its
// action is set): that description goes, the next one asked for is made by the factory.
void describeByFactory(QWidget *widget, const char *property, const QVariant &value)
{
    static const bool installed = (QAccessible::installFactory(roleFactory), true);
    Q_UNUSED(installed);
    widget->setProperty(property, value);
    // Qt caches one interface per object, so a plain one made earlier would go on answering. The
    // query returns that one or makes one by the factory, which is why the property is set first.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<RoleAccessible *>(made) && !dynamic_cast<ReversedSliderAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role) { describeByFactory(widget, RoleProperty, int(role)); }

void setAccessibleValueReversed(QAbstractSlider *slider) { describeByFactory(slider, ReversedProperty, true); }

QLabel *captionFor(QWidget *field, const QString &text)
{
    // The label becomes a sibling of the field, so the field needs its parent before this call.
    auto *label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    return label;
}

StatusLabel::StatusLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAccessibleRole(this, QAccessible::StatusBar);
}

void StatusLabel::setStatus(const QString &status) { setAccessibleName(status); }

} // namespace ui
