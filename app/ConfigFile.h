#pragma once
#include <QString>

// Config.ini as a whole: the values the settings dialog loads and saves in one go. Every key is
// read and written one at a time through the INI layer, in the fixed order below, so a bad value
// stops a load where it stands (values read before it are already assigned) and a refused write
// leaves the keys before it written.
namespace config {

struct ConfigValues {
    bool audioCapture = false;   // audio/capture
    int device = 0;              // Other/Device
    int audioDevice = 0;         // audio/device
    int audioInput = 0;          // audio/input
    int audioFormat = 0;         // audio/format
    int balance = 0;             // audio/balance
    int volume = 0;              // audio/volume
    int videoCompressor = 0;     // compression/video
    int audioCompressor = 0;     // compression/audio
    bool playSound = false;      // Other/PlaySound
    bool autoConnect = false;    // Other/AutoConnect
    int frameRate = 0;           // Other/FrameRate (the dialog keeps it within 10..30)
    int outputFormat = 0;        // Other/OutputFormat
    bool autoStart = false;      // presence of the autostart entry, not a key
    bool checkUpdateOnStart = false;
    bool showSaveMessage = false;
    bool notCloseAsk = false;
    bool minitoTray = false;
};

// Reads every key (missing = 0) into values, in the load order. Throws AppError on the first
// value that is not a whole number; the fields read before it keep their new values.
void fullLoad(const QString &iniPath, ConfigValues &values);

// Writes every key in the save order; applies the autostart entry between OutputFormat and
// CheckUpdateOnStart. Throws AppError("Unable to write to ...") when a write is refused.
void fullSave(const QString &iniPath, const ConfigValues &values, const QString &programPath);

// The AppSettings fields that a full load or a settings save assigns (this also ends an
// earlier Exit request).
void applyToAppSettings(const ConfigValues &values);

} // namespace config
