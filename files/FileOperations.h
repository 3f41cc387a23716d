#pragma once
#include <QString>

// What the desktop does with a saved file or the output folder. Every call returns at once; the
// desktop's answer comes later on the UI thread, and a path always travels as one argument or one
// D-Bus value, never through a shell.
namespace files {

// The desktop's default application for the file (the URL opener: the desktop services, then
// xdg-open, then $BROWSER).
void openFile(const QString &path);

// Asks the user which application to open the file with: the desktop portal's OpenFile with the
// chooser; when no portal answers, the default application.
void openFileWith(const QString &path);

// A file manager window on the file's folder with the file selected
// (org.freedesktop.FileManager1.ShowItems); the folder itself when no file manager answers.
void showInFolder(const QString &path);

// The folder in the desktop's file manager.
void openFolder(const QString &folder);

// D-Bus names used above, for the services tests put in their place.
inline constexpr char FileManagerService[] = "org.freedesktop.FileManager1";
inline constexpr char FileManagerPath[] = "/org/freedesktop/FileManager1";
inline constexpr char PortalService[] = "org.freedesktop.portal.Desktop";
inline constexpr char PortalPath[] = "/org/freedesktop/portal/desktop";
inline constexpr char OpenUriInterface[] = "org.freedesktop.portal.OpenURI";

} // namespace files
