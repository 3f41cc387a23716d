#pragma once
#include "config/Settings.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class QTimer;
class TBassRecord;
class TVideoGrabber;
namespace audio { class PulseClient; }

// The sound input as the program shows it: recording on or off, the settings dialog's level
// slider and the main window's volume slider with their mute buttons, the balance, the level
// meter, and the lists of devices, inputs and formats the capture component offers. Widget-free;
// both meters, both sliders, both mute buttons and both "Record" boxes are views of it
// (settings/AudioPanel for the main window, TSettingForm for the dialog).
//
// The stored values (config::Key::AudioCapture, AudioVolume, AudioBalance, AudioDevice,
// AudioInput, AudioFormat) stay in config::Settings; this object acts on every change of them,
// whoever made it (a control, the full load), and owns the rest. UI thread only.
class AudioModel : public QObject {
    Q_OBJECT
public:
    AudioModel(config::Settings &settings, TVideoGrabber &grabber, audio::PulseClient &client,
               QObject *parent = nullptr);
    // Over the program's one sound-server connection.
    AudioModel(config::Settings &settings, TVideoGrabber &grabber, QObject *parent);
    ~AudioModel() override;

    // Pictures of the mute and expand buttons.
    enum Image { SoundOn = 0, Muted = 1, SoundOff = 2 };

    bool recording() const { return m_settings.flag(config::Key::AudioCapture); }
    int level() const { return m_settings.value(config::Key::AudioVolume); } // settings slider
    int balance() const { return m_settings.value(config::Key::AudioBalance); }
    bool levelMuted() const { return m_levelMuted; }
    int levelMuteImage() const { return m_levelMuteImage; }
    int panelVolume() const { return m_panelVolume; } // main window slider
    bool panelMuted() const { return m_panelMuted; }
    int panelMuteImage() const { return m_panelMuteImage; }
    int expandImage() const { return m_expandImage; }
    int meter() const { return m_meter; } // 0..100, both bars

    const QStringList &devices() const { return m_devices; }
    const QStringList &inputs() const { return m_inputs; }
    const QStringList &formats() const { return m_formats; }
    int device() const { return m_settings.value(config::Key::AudioDevice); }
    int input() const { return m_settings.value(config::Key::AudioInput); }
    int format() const { return m_settings.value(config::Key::AudioFormat); }

    TBassRecord *meterSource() const { return m_meterSource.get(); }
    // Polls the meter every 100 ms while it runs.
    QTimer *levelTimer() const { return m_timer; }

    // ---- what the controls do ----
    void setRecording(bool on);          // either "Record" box
    void setLevel(int position);         // the settings dialog's slider
    void setBalance(int position);
    void setPanelVolume(int position);   // the main window's slider (by the user or the program)
    void panelMuteClicked(bool down);    // the main window's mute button
    void levelMuteClicked(bool down);    // the settings dialog's mute button
    void dialogClosed();                 // the main slider takes the settings slider's position
    void chooseDevice(int index);        // the device list (the grabber follows and reports it)
    void chooseInput(int index);         // the input list: applies it, restarts the meter
    void chooseFormat(int index);

    // ---- what the capture component reports ----
    void deviceSelected();               // lists, sliders, meter restart
    void reapplyInput();                 // after the first full load
    void devicesChanged();
    // Resolves the stored device, input and format against the lists (none when outside). With
    // no device listed yet (a sound server that answers only after the start) they wait, and
    // are taken when the devices arrive.
    void resolveStoredChoices();
    // One tick of the level timer.
    void tick();

Q_SIGNALS:
    // Something the views show changed.
    void changed();

private:
    void settingChanged(config::Key key, int value);
    void levelChanged(int position);
    void applyPanelVolume(int position);
    void recordingChanged(bool on);
    void showPanelState(bool on);
    void applyGain(int position);
    void restartMeter(int device, int input);
    static void fill(QStringList &items, config::Settings &settings, config::Key key, const QStringList &list,
                     int index);

    config::Settings &m_settings;
    TVideoGrabber &m_grabber;
    std::unique_ptr<TBassRecord> m_meterSource;
    QTimer *m_timer;
    QStringList m_devices, m_inputs, m_formats;
    int m_levelTag = 0;           // the settings slider's position remembered by its mute button
    bool m_levelMuted = false;
    int m_levelMuteImage = SoundOn;
    int m_panelVolume = 1;        // as designed
    int m_panelTag = 0;
    bool m_panelMuted = false;
    int m_panelMuteImage = SoundOn;
    int m_expandImage = SoundOn;
    int m_meter = 0;
    bool m_meterRunning = true;   // ticks may update the bars
    int m_lastDevice = -10, m_lastInput = -10; // the pair the input list last applied
    // The stored choices that wait for the sound server's devices, and once their device is
    // taken, for its report (its input, level and balance).
    struct StoredChoices {
        int device, input, format, level, balance;
    };
    std::optional<StoredChoices> m_waiting, m_waitingForDevice;
};
