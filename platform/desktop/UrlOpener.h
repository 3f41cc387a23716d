#pragma once
#include <QString>
#include <functional>

// Hands web and mail addresses to the desktop. Three attempts, each with an argument list (an
// address never passes through a shell): the desktop services of Qt, then `xdg-open`, then each
// program of $BROWSER (colon-separated; "%s" in an entry stands for the address). Every call
// returns at once: xdg-open's answer is its exit, which comes later, and the next attempt follows
// it then. Nothing is shown on failure; it is logged.
namespace desktop {

// Told on the calling thread, once it is known, whether an attempt took the address. A handler
// that xdg-open starts and that keeps it running (a terminal browser) tells it only at its end.
using OpenFinished = std::function<void(bool opened)>;

void openUrl(const QString &address, OpenFinished finished = {});

// The three link commands of the Help and title menus.
void openHomePage();
void openProductPage();
void openSupportMail();

// "mailto:<support address>?subject=<product name>", not encoded further.
QString supportMailAddress();

} // namespace desktop
