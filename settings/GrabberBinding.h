#pragma once

class TVideoGrabber;
namespace config { class Settings; }

// The one place where the stored settings reach the capture component: sound recording on or
// off, the sound source (device and format), balance and both compressors are applied now and on
// every change, whoever makes it. (The frame rate the component reads from the settings it was
// made with.) (The input level follows
// both volume sliders and is the sound model's, settings/AudioModel, as is the input choice,
// which restarts the meter; the camera choice restarts the preview and is the settings dialog's.)
void configureGrabber(config::Settings &settings, TVideoGrabber &grabber);
