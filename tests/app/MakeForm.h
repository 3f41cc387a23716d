#pragma once
#include "app/TForm1.h"

#include <memory>

// A main window without the start-up splash and without a tray icon, as the window tests use it.
inline std::unique_ptr<TForm1> makeForm()
{
    TForm1::Options options;
    options.splash = false;
    options.trayIcon = false;
    return std::make_unique<TForm1>(options);
}
