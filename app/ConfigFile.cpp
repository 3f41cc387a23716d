/*
 * Moves one set of settings between three places: the INI file, a ConfigValues, and the program's
 * shared AppSettings object. fullLoad() and fullSave() name the same keys, and
 * applyToAppSettings() is a separate step, so a load or save alone does not change the running
 * program's settings. The autostart state goes through its own functions and not through the INI
 * file.
 */
#include "ConfigFile.h"
#include "AppSettings.h"
#include "Autostart.h"
#include "Ini.h"

#include <algorithm>

namespace config {
namespace {
// Section names shared by the load and the save, so both sides address the same keys.
const QString Other = QStringLiteral("Other");
const QString Audio = QStringLiteral("audio");
const QString Compression = QStringLiteral("compression");

int readInt(const QString &path, const QString &section, const char *key)
{
    return ini::readInteger(path, section, QString::fromLatin1(key), 0);
}
bool readFlag(const QString &path, const QString &section, const char *key)
{
    // Anything but 0 counts as set, so a stored 2 or -1 reads as true; a missing key reads as
    // false.
    return readInt(path, section, key) != 0;
}
void writeInt(const QString &path, const QString &section, const char *key, int value)
{
    ini::writeInteger(path, section, QString::fromLatin1(key), value);
}
} // namespace

// A key added here needs its counterpart in fullSave(), and in applyToAppSettings() if the running
// program is to follow it.
void fullLoad(const QString &p, ConfigValues &v)
{
    v.audioCapture = readFlag(p, Audio, "capture");
    v.device = readInt(p, Other, "Device");
    v.audioDevice = readInt(p, Audio, "device");
    v.audioInput = readInt(p, Audio, "input");
    v.audioFormat = readInt(p, Audio, "format");
    v.balance = readInt(p, Audio, "balance");
    v.volume = readInt(p, Audio, "volume");
    v.videoCompressor = readInt(p, Compression, "video");
    v.audioCompressor = readInt(p, Compression, "audio");
    v.playSound = readFlag(p, Other, "PlaySound");
    v.autoConnect = readFlag(p, Other, "AutoConnect");
    v.frameRate = readInt(p, Other, "FrameRate");
    v.outputFormat = readInt(p, Other, "OutputFormat");
    // Asked afresh on each load, so a change made to the entry outside the program shows up.
    v.autoStart = autostart::exists();
    v.checkUpdateOnStart = readFlag(p, Other, "CheckUpdateOnStart");
    v.showSaveMessage = readFlag(p, Other, "ShowSaveMessage");
    v.notCloseAsk = readFlag(p, Other, "NotCloseAsk");
    v.minitoTray = readFlag(p, Other, "MinitoTray");
}

void fullSave(const QString &p, const ConfigValues &v, const QString &programPath)
{
    writeInt(p, Other, "Device", v.device);
    // A bool converts to 0 or 1 here, which readFlag() turns back into the same value.
    writeInt(p, Audio, "capture", v.audioCapture);
    writeInt(p, Audio, "device", v.audioDevice);
    writeInt(p, Audio, "input", v.audioInput);
    writeInt(p, Audio, "format", v.audioFormat);
    writeInt(p, Audio, "balance", v.balance);
    writeInt(p, Audio, "volume", v.volume);
    writeInt(p, Compression, "video", v.videoCompressor);
    writeInt(p, Compression, "audio", v.audioCompressor);
    writeInt(p, Other, "PlaySound", v.playSound);
    writeInt(p, Other, "AutoConnect", v.autoConnect);
    writeInt(p, Other, "FrameRate", v.frameRate);
    writeInt(p, Other, "OutputFormat", v.outputFormat);
    autostart::apply(v.autoStart, programPath);
    writeInt(p, Other, "CheckUpdateOnStart", v.checkUpdateOnStart);
    writeInt(p, Other, "ShowSaveMessage", v.showSaveMessage);
    writeInt(p, Other, "NotCloseAsk", v.notCloseAsk);
    writeInt(p, Other, "MinitoTray", v.minitoTray);
}

// The device, audio, compressor and autostart values are not passed on here; a caller that needs
// them has to take them from v.
void applyToAppSettings(const ConfigValues &v)
{
    TAppSettings &s = AppSettings();
    s.PlaySound = v.playSound;
    // A missing key, loaded as 0, becomes 10, and a stored 60 becomes 30. Only the running value
    // is limited; v keeps what was read.
    s.AutoConnect = v.autoConnect;
    // The settings dialog keeps the rate within 10..30 when it loads it.
    s.FrameRate = std::clamp(v.frameRate, 10, 30);
    s.OutputFormat = v.outputFormat;
    s.CheckUpdateOnStart = v.checkUpdateOnStart;
    s.ShowSaveMessage = v.showSaveMessage;
    s.NotCloseAsk = v.notCloseAsk;
    s.assignMinitoTray(v.minitoTray);
}

} // namespace config
