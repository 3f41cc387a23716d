/*
 * Holds the settings as integers in an array indexed by Key, with a constant table supplying each
 * key's section, name, kind and limits. Changes to these values pass through set(), which
 * normalises them and signals real differences, so loading, resetting and dialog edits reach
 * observers the same way. The output folder is kept apart as a string with its own signal.
 * settleFolders() has to run before Config.ini is used, because the file's path is built from the
 * data folder.
 */
#include "config/Settings.h"
#include "config/ProjectDir.h"
#include "platform/ini/Ini.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <climits>

namespace config {

namespace {
constexpr const char *Other = "Other", *Audio = "audio", *Compression = "compression";

// One row per key, in the order of Key. The initial values are those the program runs with
// until Config.ini is first fully loaded (the main window's creation applies FrameRate 20).
constexpr KeySpec Table[KeyCount] = {
    {Key::VideoDir, Other, "VideoDir", Kind::Path, 0, 0, 0},
    {Key::ViewStyle, Other, "ViewStyle", Kind::Flag, 0, 0, 1},
    {Key::Device, Other, "Device", Kind::Number, 0, 0, 0},
    {Key::PlaySound, Other, "PlaySound", Kind::Flag, 0, 0, 1},
    {Key::AutoConnect, Other, "AutoConnect", Kind::Flag, 0, 0, 1},
    {Key::FrameRate, Other, "FrameRate", Kind::Range, 20, MinFrameRate, MaxFrameRate},
    {Key::OutputFormat, Other, "OutputFormat", Kind::Number, 0, 0, 0},
    {Key::CheckUpdateOnStart, Other, "CheckUpdateOnStart", Kind::Flag, 1, 0, 1},
    {Key::ShowSaveMessage, Other, "ShowSaveMessage", Kind::Flag, 1, 0, 1},
    {Key::NotCloseAsk, Other, "NotCloseAsk", Kind::Flag, 0, 0, 1},
    {Key::MinitoTray, Other, "MinitoTray", Kind::Flag, 1, 0, 1},
    {Key::AudioCapture, Audio, "capture", Kind::Flag, 1, 0, 1},
    {Key::AudioDevice, Audio, "device", Kind::Number, -1, 0, 0},
    {Key::AudioInput, Audio, "input", Kind::Number, -1, 0, 0},
    {Key::AudioFormat, Audio, "format", Kind::Number, -1, 0, 0},
    {Key::AudioBalance, Audio, "balance", Kind::Range, 0, -32768, 32767},
    {Key::AudioVolume, Audio, "volume", Kind::Range, 0, 0, MaxLevel},
    {Key::VideoCompressor, Compression, "video", Kind::Number, -1, 0, 0},
    {Key::AudioCompressor, Compression, "audio", Kind::Number, -1, 0, 0},
};

} // namespace

// VideoDir and ViewStyle are in neither order: 17 of the 19 keys take part, so a new key must be
// added to both lists, and their sizes raised, to be loaded and saved.
const std::array<Key, 17> Settings::fullLoadOrder = {
    Key::AudioCapture, Key::Device, Key::AudioDevice, Key::AudioInput, Key::AudioFormat, Key::AudioBalance,
    Key::AudioVolume, Key::VideoCompressor, Key::AudioCompressor, Key::PlaySound, Key::AutoConnect, Key::FrameRate,
    Key::OutputFormat, Key::CheckUpdateOnStart, Key::ShowSaveMessage, Key::NotCloseAsk, Key::MinitoTray};
const std::array<Key, 17> Settings::fullSaveOrder = {
    Key::Device, Key::AudioCapture, Key::AudioDevice, Key::AudioInput, Key::AudioFormat, Key::AudioBalance,
    Key::AudioVolume, Key::VideoCompressor, Key::AudioCompressor, Key::PlaySound, Key::AutoConnect, Key::FrameRate,
    Key::OutputFormat, Key::CheckUpdateOnStart, Key::ShowSaveMessage, Key::NotCloseAsk, Key::MinitoTray};

// Indexes by the enum's number without comparing the row's key, so table rows and enum must stay
// in the same order.
const KeySpec &spec(Key key) { return Table[int(key)]; }

Settings::Settings() { reset(); }

int Settings::kept(Key key, int value)
{
    // For example, FrameRate 45 becomes 30 and 5 becomes 10, while a flag of 7 becomes 1.
    const KeySpec &s = spec(key);
    switch (s.kind) {
    case Kind::Flag:
        return value != 0 ? 1 : 0;
    case Kind::Range:
        return std::clamp(value, s.min, s.max);
    case Kind::Number:
    case Kind::Path:
        break;
    }
    return value;
}

void Settings::set(Key key, int value)
{
    // Normalised before the comparison: with FrameRate at 30, a request for 45 also ends as 30 and
    // signals nothing.
    value = kept(key, value);
    int &slot = m_values[size_t(key)];
    if (slot == value)
        return;
    // Stored before the signal, so a slot that calls value() already sees the new number.
    slot = value;
    Q_EMIT changed(key, value);
}

void Settings::reset()
{
    // Going through set() means observers hear of each value that changes; the two folders are
    // left alone.
    for (const KeySpec &s : Table)
        set(s.key, s.initial);
    m_exitRequested = false;
}

void Settings::setDataFolder(const QString &path) { m_dataFolder = folders::withSlash(path); }

void Settings::setOutputFolder(const QString &path)
{
    // A relative path is resolved against the current directory at this moment, so later directory
    // changes don't move the folder.
    const QString absolute = QDir(path).absolutePath();
    if (!QFileInfo(absolute).isDir())
        QDir().mkpath(absolute);
    const QString folder = folders::withSlash(absolute);
    if (folder == m_outputFolder)
        return;
    m_outputFolder = folder;
    Q_EMIT outputFolderChanged(m_outputFolder);
}

void Settings::storeOutputFolder(const QString &path)
{
    const QString folder = folders::withSlash(QDir(path).absolutePath());
    // The write comes first because it can throw; the folder in use changes only once the file has
    // accepted the new one.
    ini::writeString(configIni(), QString::fromLatin1(spec(Key::VideoDir).section),
                     QString::fromLatin1(spec(Key::VideoDir).name), folder);
    setOutputFolder(folder);
}

int Settings::readStored(Key key) const
{
    const KeySpec &s = spec(key);
    // The fallback is 0, not the table's initial value. The number is returned raw; limits apply
    // only when it is passed to set(), where a FrameRate of 0 becomes 10.
    return ini::readInteger(configIni(), QString::fromLatin1(s.section), QString::fromLatin1(s.name), 0);
}

void Settings::store(Key key)
{
    const KeySpec &s = spec(key);
    ini::writeInteger(configIni(), QString::fromLatin1(s.section), QString::fromLatin1(s.name), value(key));
}

void Settings::assignMinitoTray(bool minimizeToTray)
{
    set(Key::MinitoTray, minimizeToTray);
    m_exitRequested = false;
}

QString Settings::load()
{
    QString firstError;
    for (Key key : fullLoadOrder) {
        // The try block sits inside the loop so that one bad value costs only its own key.
        try {
            const int stored = readStored(key);
            // MinitoTray takes the route that also ends an Exit request; if reading it throws, the
            // request stays.
            if (key == Key::MinitoTray)
                assignMinitoTray(stored != 0);
            else
                set(key, stored);
        } catch (const AppError &e) {
            if (firstError.isEmpty())
                firstError = e.message();
        }
    }
    return firstError;
}

void Settings::save(const std::function<void()> &betweenFormatAndOptions)
{
    for (Key key : fullSaveOrder) {
        store(key);
        // The callback runs after OutputFormat is written and before CheckUpdateOnStart. An
        // exception from it ends the save just as a refused write does.
        if (key == Key::OutputFormat && betweenFormatAndOptions)
            betweenFormatAndOptions();
    }
    // Reached only when all writes succeeded. The value is the one already held, so no signal
    // follows and the effect is to clear the Exit request.
    assignMinitoTray(flag(Key::MinitoTray));
}

Settings &settings()
{
    // Constructed on the first call, so its initial values are in place before any caller can read
    // them.
    static Settings instance;
    return instance;
}

void settleFolders(const QString &programFilePath)
{
    Settings &s = settings();
    // Must come first: configIni(), used by the read and the write below, is derived from this
    // folder.
    s.setDataFolder(folders::dataFolderFor(programFilePath));
    // Created here so that the first write of Config.ini on a fresh machine succeeds.
    QDir().mkpath(s.dataFolder());

    const KeySpec &dir = spec(Key::VideoDir);
    // The "0" fallback is itself a relative path, so it fails the test below and leads to the
    // documents folder.
    QString videoDir = ini::readString(s.configIni(), QString::fromLatin1(dir.section), QString::fromLatin1(dir.name),
                                       QStringLiteral("0"));
    // Only an absolute path is taken: a relative one would name another folder whenever the
    // program starts in another directory.
    if (videoDir.isEmpty() || QDir::isRelativePath(videoDir) || !QFileInfo(videoDir).isDir())
        videoDir = folders::special(folders::Special::Documents) + folders::ProductSuffix;
    // Taken even when Config.ini refuses it: the program needs an output folder either way.
    s.setOutputFolder(videoDir);
    // The folder was already taken above, so this call's own setOutputFolder() normally finds no
    // difference and does not signal again.
    s.storeOutputFolder(videoDir);
}

} // namespace config
