#pragma once
#include <QObject>
#include <QString>
#include <array>
#include <functional>

namespace config {

// Every value of Config.ini, by name. The table in Settings.cpp gives each its section, key,
// range and the value in force before the first full load.
enum class Key {
    VideoDir, // the output folder: a path, held by outputFolder() and written by storeOutputFolder()
    ViewStyle,
    Device,
    PlaySound,
    AutoConnect,
    FrameRate,
    OutputFormat,
    CheckUpdateOnStart,
    ShowSaveMessage,
    NotCloseAsk,
    MinitoTray,
    AudioCapture,
    AudioDevice,
    AudioInput,
    AudioFormat,
    AudioBalance,
    AudioVolume,
    VideoCompressor,
    AudioCompressor,
};
constexpr int KeyCount = int(Key::AudioCompressor) + 1;

// How a value is kept and written: a flag is 0 or 1 (any stored number but 0 reads as 1); a
// range is brought to its nearest bound; an index or number is taken as it is (-1: no choice).
enum class Kind { Path, Flag, Range, Number };

struct KeySpec {
    Key key;
    const char *section;
    const char *name;
    Kind kind;
    int initial; // in force before the first full load
    int min, max; // Kind::Range only
};
const KeySpec &spec(Key key);

// The frame-rate range the capture runs at; the settings dialog offers exactly this.
constexpr int MinFrameRate = 10, MaxFrameRate = 30;
// The sound input's level slider: position 0 is full level, MaxLevel is silence.
constexpr int MaxLevel = 65535;

// The program's settings: the one owner of every Config.ini value while the program runs, and
// of the data and output folders. Widget-free; the settings dialog, the audio panel, the
// close-ask dialog and the files panel are views of it, and the capture component is configured
// from its changed() signal in one place (settings/GrabberBinding). UI thread only.
//
// Config.ini is read and written key by key in fixed orders (fullLoadOrder, fullSaveOrder);
// nothing else here touches the file.
class Settings : public QObject {
    Q_OBJECT
public:
    Settings();

    int value(Key key) const { return m_values[size_t(key)]; }
    bool flag(Key key) const { return value(key) != 0; }
    // Keeps the value within the key's range; changed() follows when it differs.
    void set(Key key, int value);
    static int kept(Key key, int value);

    // The values before the first full load, no exit request (tests start from here).
    void reset();

    // ---- folders ----
    const QString &dataFolder() const { return m_dataFolder; }
    const QString &outputFolder() const { return m_outputFolder; }
    QString configIni() const { return m_dataFolder + QStringLiteral("Config.ini"); }
    // Stores the path with a trailing "/"; does not create the folder.
    void setDataFolder(const QString &path);
    // Creates the folder and its parents when missing (silently), then keeps its absolute path
    // with "/"; outputFolderChanged() follows when it differs.
    void setOutputFolder(const QString &path);

    // ---- Config.ini ----
    // The full load: reads every key of fullLoadOrder and sets it. A value that is not a whole
    // number leaves its key as it was, the keys after it are still read, and the first such
    // message is returned (empty when all were good) for the caller to show once.
    QString load();
    // The full save: writes every key of fullSaveOrder; betweenFormatAndOptions runs after
    // OutputFormat (the startup entry is set there). Throws AppError at the first refused write;
    // the keys before it stay written.
    void save(const std::function<void()> &betweenFormatAndOptions = {});
    // Writes one key as it is now (throws AppError when refused).
    void store(Key key);
    // Reads one key from the file without setting it (throws AppError for a bad number).
    int readStored(Key key) const;
    // Writes the folder as VideoDir, then keeps it as the output folder. A refused write (a
    // read-only file, a line break in the name) throws AppError and leaves the folder as it was.
    void storeOutputFolder(const QString &path);

    static const std::array<Key, 17> fullLoadOrder;
    static const std::array<Key, 17> fullSaveOrder;

    // ---- closing the main window ----
    // The Exit command: closing then neither asks nor hides to the tray, until the next full load
    // or save; the stored close choice itself is kept.
    void requestExit() { m_exitRequested = true; }
    // The full load and the full save assign the close choice through here: a stored choice ends
    // an Exit request that was cancelled earlier.
    void assignMinitoTray(bool minimizeToTray);
    bool exitRequested() const { return m_exitRequested; }
    bool closeAsks() const { return !m_exitRequested && !flag(Key::NotCloseAsk); }
    bool closeExits() const { return m_exitRequested || !flag(Key::MinitoTray); }

Q_SIGNALS:
    void changed(config::Key key, int value);
    void outputFolderChanged(const QString &folder);

private:
    std::array<int, KeyCount> m_values{};
    QString m_dataFolder;
    QString m_outputFolder;
    bool m_exitRequested = false;
};

// The program's one settings object.
Settings &settings();

// Start-up: settles the data folder (creating it), then reads VideoDir from Config.ini, falls
// back to "<documents>/Vantorel/Orvinta" when it names no existing folder, creates it and writes
// it back with its trailing "/". Throws AppError when Config.ini cannot be written.
void settleFolders(const QString &programFilePath);

} // namespace config
