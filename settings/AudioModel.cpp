#include "settings/AudioModel.h"
#include "grabber/TVideoGrabber.h"
#include "platform/audio/Audio.h"
#include "settings/TBassRecord.h"

#include <QTimer>
#include <algorithm>
#include <utility>

using config::Key;
using config::MaxLevel;

namespace {
// Keeps an index that lies in the list and turns others into -1, "no selection": with three items,
// 2 stays 2 and 3 becomes -1.
int indexIn(const QStringList &items, int index) { return index >= 0 && index < items.size() ? index : -1; }
} // namespace

// The inputs are not filled here; deviceSelected() does that.
AudioModel::AudioModel(config::Settings &settings, TVideoGrabber &grabber, audio::PulseClient &client,
                       QObject *parent)
    : QObject(parent), m_settings(settings), m_grabber(grabber),
      m_meterSource(std::make_unique<TBassRecord>(client)), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer4"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &AudioModel::tick);
    connect(&m_settings, &config::Settings::changed, this, &AudioModel::settingChanged);
    fill(m_formats, m_settings, Key::AudioFormat, m_grabber.AudioFormats(), m_grabber.AudioFormat());
    fill(m_devices, m_settings, Key::AudioDevice, m_grabber.AudioDevices(), m_grabber.AudioDevice());
}

AudioModel::AudioModel(config::Settings &settings, TVideoGrabber &grabber, QObject *parent)
    : AudioModel(settings, grabber, audio::PulseClient::instance(), parent)
{
}

// Defined here because std::unique_ptr needs the complete TBassRecord to delete it, and the header
// only declares that class.
AudioModel::~AudioModel() = default;

// Replaces a list's items by list and, when it is not empty, selects index (no selection when
// index is outside the list).
void AudioModel::fill(QStringList &items, config::Settings &settings, Key key, const QStringList &list, int index)
{
    items = list;
    // An empty list leaves the stored choice alone, so it is still there when the component lists
    // something later.
    if (!items.isEmpty())
        settings.set(key, indexIn(items, index));
}

// The stored values act whoever changes them: a control or the full load.
void AudioModel::settingChanged(Key key, int value)
{
    switch (key) {
    case Key::AudioCapture:
        recordingChanged(value != 0);
        break;
    case Key::AudioVolume:
        levelChanged(value);
        break;
    // Only a redraw is needed here: configureGrabber() passes device, format and balance to the
    // component, and chooseInput() or reapplyInput() the input.
    case Key::AudioBalance:
    case Key::AudioDevice:
    case Key::AudioInput:
    case Key::AudioFormat:
        break;
    default:
        return;
    }
    Q_EMIT changed();
}

void AudioModel::setRecording(bool on)
{
    // TSettingForm::LoadSettings() relies on this branch: it passes the current value to bring the
    // timer and pictures in line after a load.
    if (recording() == on)
        recordingChanged(on); // the box's action runs on every click, changed or not
    else
        m_settings.set(Key::AudioCapture, on);
    Q_EMIT changed();
}

void AudioModel::recordingChanged(bool on)
{
    showPanelState(on);
    if (on)
        m_timer->start();
    else
        m_timer->stop();
}

// What both "Record" boxes show: with recording off the bars are cleared, and the collapsed
// panel's button shows it.
void AudioModel::showPanelState(bool on)
{
    if (!on)
        m_meter = 0;
    m_expandImage = !on ? SoundOff : (m_panelVolume == MaxLevel ? Muted : SoundOn);
}

void AudioModel::applyGain(int position)
{
    // Multiplies before the integer division to keep whole percents: position 0 gives 100 and
    // MaxLevel gives 0, which SetMeterGain() raises to a gain of 0.01.
    if (m_meterSource->ready())
        m_meterSource->SetMeterGain((MaxLevel - position) * 100 / MaxLevel);
}

void AudioModel::setLevel(int position) { m_settings.set(Key::AudioVolume, position); }

// Moves the main window's slider along. Level and gain are also set directly because
// applyPanelVolume() returns early when that slider is already at the position.
void AudioModel::levelChanged(int position)
{
    m_levelMuted = position == MaxLevel;
    m_levelMuteImage = m_levelMuted ? Muted : SoundOn;
    m_grabber.setAudioInputLevel(MaxLevel - position);
    applyPanelVolume(position);
    applyGain(position);
}

void AudioModel::setBalance(int position) { m_settings.set(Key::AudioBalance, position); }

void AudioModel::setPanelVolume(int position)
{
    applyPanelVolume(position);
    Q_EMIT changed();
}

// Does not touch the stored level, so the main slider may differ from the settings slider until
// dialogClosed() or the next stored level change.
void AudioModel::applyPanelVolume(int position)
{
    position = std::clamp(position, 0, MaxLevel);
    if (position == m_panelVolume)
        return;
    m_panelVolume = position;
    m_panelMuted = position == MaxLevel;
    m_panelMuteImage = m_expandImage = m_panelMuted ? Muted : SoundOn;
    m_grabber.setAudioInputLevel(MaxLevel - position);
    applyGain(position);
}

void AudioModel::panelMuteClicked(bool down)
{
    m_panelMuteImage = m_expandImage = down ? Muted : SoundOn;
    m_panelMuted = down;
    if (down) {
        // Remembered before the move to MaxLevel; afterwards the old position would be lost.
        m_panelTag = m_panelVolume;
        applyPanelVolume(MaxLevel);
    } else {
        applyPanelVolume(m_panelTag);
    }
    m_grabber.setAudioInputLevel(MaxLevel - m_panelVolume);
    Q_EMIT changed();
}

// Works through the stored AudioVolume, so while muted the setting itself is MaxLevel, and
// levelChanged() carries the mute to the main slider too.
void AudioModel::levelMuteClicked(bool down)
{
    m_panelMuteImage = m_expandImage = down ? Muted : SoundOn;
    m_levelMuted = down;
    if (down) {
        m_levelTag = level();
        setLevel(MaxLevel);
    } else {
        setLevel(m_levelTag);
    }
    m_grabber.setAudioInputLevel(MaxLevel - level());
    Q_EMIT changed();
}

void AudioModel::dialogClosed() { setPanelVolume(level()); }

void AudioModel::chooseDevice(int index) { m_settings.set(Key::AudioDevice, index); }

void AudioModel::chooseFormat(int index) { m_settings.set(Key::AudioFormat, index); }

void AudioModel::chooseInput(int index)
{
    m_settings.set(Key::AudioInput, index);
    // The remembered pair starts at -10, which no list index equals, so the first choice is
    // applied. Later, picking the same input on the same device does not restart the meter.
    if (device() == m_lastDevice && index == m_lastInput)
        return;
    m_lastDevice = device();
    m_lastInput = index;
    m_meterRunning = false;
    m_grabber.setAudioInput(index);
    // Read back after the switch, because the level now reported belongs to the new input.
    setLevel(MaxLevel - m_grabber.AudioInputLevel());
    restartMeter(device(), index);
    Q_EMIT changed();
}

// The meter measures the source the capture component lists at the device's place.
void AudioModel::restartMeter(int device, int input)
{
    Q_UNUSED(input); // switched on the capture component's side
    m_timer->stop();
    // Without a sound server the timer stays stopped and m_meterRunning stays false, as both
    // callers left it, so even a timer started by setRecording() leaves the bars alone.
    if (!m_meterSource->ready())
        return;
    m_meterSource->StartLevelCapture(m_grabber.AudioDeviceSource(device));
    m_meterRunning = true;
    m_timer->start();
}

void AudioModel::tick()
{
    if (!m_meterRunning)
        return;
    int value = 0;
    if (m_meterSource->ready())
        value = m_meterSource->ReadMeterLevel();
    else
        m_timer->stop();
    // With sound recording switched off the bars are disabled and stay at 0.
    if (!recording())
        value = 0;
    value = std::clamp(value, 0, 100);
    // An unchanged reading ends here, which spares the views a redraw ten times a second during
    // silence.
    if (value == m_meter)
        return;
    m_meter = value;
    Q_EMIT changed();
}

void AudioModel::deviceSelected()
{
    m_settings.set(Key::AudioDevice, indexIn(m_devices, m_grabber.AudioDevice()));
    const std::optional<StoredChoices> stored = std::exchange(m_waitingForDevice, std::nullopt);
    const QStringList inputs = m_grabber.AudioInputs();
    const bool storedInput = stored && indexIn(inputs, stored->input) >= 0;
    fill(m_inputs, m_settings, Key::AudioInput, inputs, storedInput ? stored->input : m_grabber.AudioInput());
    // The first format is the device's own.
    fill(m_formats, m_settings, Key::AudioFormat, m_grabber.AudioFormats(), format());
    setLevel(MaxLevel - m_grabber.AudioInputLevel());
    setBalance(m_grabber.AudioInputBalance());
    if (stored) { // the device takes them as it does at the start
        setLevel(stored->level);
        setBalance(stored->balance);
    }
    m_meterRunning = false;
    reapplyInput();
    restartMeter(device(), input());
    Q_EMIT changed();
}

void AudioModel::reapplyInput()
{
    m_grabber.setAudioInput(input());
    setLevel(MaxLevel - m_grabber.AudioInputLevel());
    Q_EMIT changed();
}

void AudioModel::devicesChanged()
{
    const QStringList devices = m_grabber.AudioDevices();
    int device = m_grabber.AudioDevice();
    // The first devices after none, with stored choices waiting for them: the stored device
    // where the list has it (the component takes the first), with the stored format, input,
    // level and balance.
    if (m_waiting && !devices.isEmpty()) {
        if (indexIn(devices, m_waiting->device) >= 0) {
            device = m_waiting->device;
            m_waitingForDevice = m_waiting;
            // before the device, whose change (from none) applies the format to the component
            m_settings.set(Key::AudioFormat, m_waiting->format);
        }
        m_waiting.reset();
    }
    fill(m_devices, m_settings, Key::AudioDevice, devices, device);
    Q_EMIT changed();
}

void AudioModel::resolveStoredChoices()
{
    if (m_devices.isEmpty() && device() >= 0)
        m_waiting = StoredChoices{device(), input(), format(), level(), balance()};
    m_settings.set(Key::AudioDevice, indexIn(m_devices, device()));
    m_settings.set(Key::AudioInput, indexIn(m_inputs, input()));
    m_settings.set(Key::AudioFormat, indexIn(m_formats, format()));
    Q_EMIT changed();
}
