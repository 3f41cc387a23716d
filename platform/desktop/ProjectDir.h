#pragma once
#include <QString>

// The data folder (settings files, imagetmp.png) and the output folder (recordings, snapshots).
// Both are full paths ending in "/". One object for the whole program.
class TProjectDir {
public:
    static TProjectDir &instance();

    const QString &dataFolder() const { return m_dataFolder; }
    const QString &outputFolder() const { return m_outputFolder; }
    QString configIni() const { return m_dataFolder + QStringLiteral("Config.ini"); }

    // Stores the path with a trailing "/"; does not create the folder.
    void setDataFolder(const QString &path);
    // Creates the folder and its parents when missing (silently), then stores its absolute path
    // with "/".
    void setOutputFolder(const QString &path);

private:
    QString m_dataFolder;
    QString m_outputFolder;
};

namespace folders {

enum class Special { LocalAppData, Documents, Autostart };
// Location of a per-user folder from HOME and the XDG variables, without a trailing "/".
QString special(Special which);

// "<local app data>/Vantorel/Orvinta/", or the program's own folder when its file is named
// project1.exe (any case).
QString dataFolderFor(const QString &programFilePath);

// A file of the data the program reads at run time (the shutter sound): in
// "<prefix>/share/vantorel-orvinta/" for the program in "<prefix>/bin/", installed anywhere or
// in the build tree, which has the same layout.
QString programDataFile(const QString &name);

// Start-up: settles the data folder (creating it), then reads VideoDir from Config.ini, falls
// back to "<documents>/Vantorel/Orvinta" when it names no existing folder, creates it and writes
// it back with its trailing "/". Throws AppError when Config.ini cannot be written.
void settleFolders(const QString &programFilePath);

} // namespace folders
