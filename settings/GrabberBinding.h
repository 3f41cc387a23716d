#pragma once

class TVideoGrabber;
namespace config { class Settings; }

// The one place where the stored settings reach the capture component: the frame rate and its
// range, sound recording on or off, balance, sound format and both compressors are applied now
// and on every change, whoever makes it. (The input level follows both volume sliders and is the sound
// model's, settings/AudioModel; device and input choices restart the preview or the meter and
// are made by the settings dialog and the sound model.)
void configureGrabber(config::Settings &settings, TVideoGrabber &grabber);
