/*
 * Forwards changes of certain stored settings to the capture component. Each change signal from
 * config::Settings goes through apply(), which picks the matching setter by key.
 */
#include "settings/GrabberBinding.h"
#include "config/Settings.h"
#include "grabber/TVideoGrabber.h"

using config::Key;

namespace {
void apply(const config::Settings &settings, TVideoGrabber &grabber, Key key, int value)
{
    switch (key) {
    case Key::AudioCapture:
        grabber.setAudioRecording(value != 0);
        break;
    case Key::AudioDevice:
        // The component starts the new device on its own first format; the chosen one follows.
        grabber.setAudioDevice(value);
        grabber.setAudioFormat(settings.value(Key::AudioFormat));
        break;
    case Key::AudioBalance:
        grabber.setAudioInputBalance(value);
        break;
    case Key::AudioFormat:
        grabber.setAudioFormat(value);
        break;
    case Key::VideoCompressor:
        grabber.setVideoCompressor(value);
        break;
    case Key::AudioCompressor:
        grabber.setAudioCompressor(value);
        break;
    // Other keys are ignored here; Key::Device, for one, is passed on by TSettingForm.
    default:
        break;
    }
}
} // namespace

void configureGrabber(config::Settings &settings, TVideoGrabber &grabber)
{
    // Connecting applies nothing by itself; values flow from the next change on, until the grabber
    // is destroyed.
    QObject::connect(&settings, &config::Settings::changed, &grabber,
                     [&settings, &grabber](Key key, int value) { apply(settings, grabber, key, value); });
}
