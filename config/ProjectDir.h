#pragma once
#include <QString>

// Where the program's folders are: its data folder (Config.ini's), the default output folder's
// place, and the data it reads at run time. The folders in use are kept by the settings
// (config::Settings::dataFolder, outputFolder).
namespace folders {

enum class Special { LocalAppData, Documents };
// Location of a per-user folder from HOME and the XDG variables, without a trailing "/".
QString special(Special which);

// The path with one "/" at its end, as the folders are kept.
QString withSlash(QString path);

// The program's folder below a per-user folder: "/Vantorel/Orvinta".
extern const QString ProductSuffix;

// "<local app data>/Vantorel/Orvinta/", or the program's own folder when its file is named
// project1.exe (any case).
QString dataFolderFor(const QString &programFilePath);

// A file of the data the program reads at run time (the shutter sound): in
// "<prefix>/share/vantorel-orvinta/" for the program in "<prefix>/bin/", installed anywhere or
// in the build tree, which has the same layout.
QString programDataFile(const QString &name);

} // namespace folders
