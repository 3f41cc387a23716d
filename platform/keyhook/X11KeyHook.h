#pragma once
#include "platform/keyhook/KeyHook.h"

#include <memory>

// Hotkeys watched on an X server without taking them: the XInput 2 raw key events of the root
// window tell every press and release of the keyboard, whichever window has the focus, and that
// window still gets its key. The X connection is the hook's own, read through a socket notifier.
// Without an X server (a Wayland session without XWayland), or when the program is drawn
// offscreen (tests), nothing is watched, nothing is delivered, and that is logged once per
// process.
namespace keyhook {

class X11KeyHook : public KeyHook {
    Q_OBJECT
public:
    explicit X11KeyHook(QObject *parent = nullptr);
    ~X11KeyHook() override;

    // True when an X server with the XInput 2 and keyboard extensions answers (the connection is
    // opened at the first call).
    bool available() override;

    void SetHook(QObject *receiver) override;
    // Watches the combinations in place of the previous ones; CapsLock and NumLock don't change a
    // combination. Refused, at once, is only a combination whose key this keyboard lacks: nothing
    // is taken from other programs, so nothing can be held by one.
    QList<Refusal> SetList(const QList<Combination> &combinations) override;
    void RemoveHook() override;

private:
    struct X;
    std::unique_ptr<X> x;
    void readEvents();
    void keyboardChanged();
    void repeatHeldKey();
};

} // namespace keyhook
