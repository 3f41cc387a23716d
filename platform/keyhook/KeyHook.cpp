#include "platform/keyhook/KeyHook.h"
#include "platform/keyhook/PortalKeyHook.h"
#include "platform/keyhook/X11KeyHook.h"

#include <QGuiApplication>

namespace keyhook {

QEvent::Type HookKeyEvent::eventType()
{
    // 1124 when free: the number the hook key message always had, handy when reading traces.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType(QEvent::User + 124));
    return type;
}

namespace {
// A Wayland session, also for a program drawn through XWayland: there the X server tells keys only
// while an X window has the focus, and the desktop portal is the way to global shortcuts.
bool waylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || QGuiApplication::platformName() == QLatin1String("wayland");
}
} // namespace

std::unique_ptr<KeyHook> createKeyHook()
{
    if (waylandSession())
        return std::make_unique<PortalKeyHook>(std::make_unique<X11KeyHook>());
    return std::make_unique<X11KeyHook>();
}

} // namespace keyhook
