#pragma once
#include <QString>

// Hands web and mail addresses to the desktop. Three attempts, each with an argument list (an
// address never passes through a shell): the desktop services of Qt, then `xdg-open`, then each
// program of $BROWSER (colon-separated; "%s" in an entry stands for the address). Returns whether
// the last attempt made succeeded. Nothing is shown on failure.
namespace desktop {

bool openUrl(const QString &address);

// The three link commands of the Help and title menus.
bool openHomePage();
bool openProductPage();
bool openSupportMail();

// "mailto:<support address>?subject=<product name>", not encoded further.
QString supportMailAddress();

} // namespace desktop
