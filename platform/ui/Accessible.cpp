#include "platform/ui/Accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>
#include <QRegularExpression>
#include <QWidget>

namespace ui {

namespace {

const char RoleProperty[] = "orvintaAccessibleRole";

class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
    {
        if (role == QAccessible::Button)
            addControllingSignal(QStringLiteral("clicked()"));
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (role() == QAccessible::Button && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    // Later, from the event loop: the caller on the bus has its answer before a dialog the press
    // opens waits for the user.
    void doAction(const QString &name) override
    {
        if (name != pressAction() || role() != QAccessible::Button) {
            QAccessibleWidget::doAction(name);
            return;
        }
        QWidget *w = widget();
        const bool button = w->metaObject()->indexOfSlot("click()") >= 0;
        QMetaObject::invokeMethod(w, button ? "click" : "clicked", Qt::QueuedConnection);
    }

    // A button is named by its caption without the mnemonic and blanks. A status label's name
    // says the status; what it shows (a time, a count) is its description.
    QString text(QAccessible::Text t) const override
    {
        QString own = QAccessibleWidget::text(t);
        if (!own.isEmpty())
            return own;
        if (t == QAccessible::Name)
            if (auto *button = qobject_cast<QAbstractButton *>(widget()))
                return QString(button->text()).remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed();
        if (t == QAccessible::Description)
            if (auto *label = qobject_cast<QLabel *>(widget()))
                return label->text();
        return own;
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }
};

QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new RoleAccessible(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = (QAccessible::installFactory(roleFactory), true);
    Q_UNUSED(installed);
    widget->setProperty(RoleProperty, int(role));
    // Qt may have described the widget already (a button as its action is set): that
    // description goes, the next one asked for is made with the role.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<RoleAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

StatusLabel::StatusLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAccessibleRole(this, QAccessible::StatusBar);
}

void StatusLabel::setStatus(const QString &status) { setAccessibleName(status); }

} // namespace ui
