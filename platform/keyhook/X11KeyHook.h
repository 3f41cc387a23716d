#pragma once
#include "platform/keyhook/KeyHook.h"

#include <memory>

// Hotkeys as passive grabs on an X server's root window. The X connection is read through a
// socket notifier. Without an X server (a Wayland session without XWayland), or when the program
// is drawn offscreen (tests), nothing is grabbed, nothing is delivered, and that is logged once
// per process.
namespace keyhook {

class X11KeyHook : public KeyHook {
    Q_OBJECT
public:
    explicit X11KeyHook(QObject *parent = nullptr);
    ~X11KeyHook() override;

    // True when an X server answers (the connection is opened at the first call).
    bool available() override;

    void SetHook(QObject *receiver) override;
    // Releases the previous grabs and grabs each combination (also with CapsLock and NumLock
    // held, which must not break a hotkey). The refusals come back at once: an X server answers
    // a grab before this returns.
    QList<Refusal> SetList(const QList<Combination> &combinations) override;
    void RemoveHook() override;

private:
    struct X;
    std::unique_ptr<X> x;
    void readEvents();
};

} // namespace keyhook
