#pragma once
#include <QIcon>
#include <QList>

class AudioModel;
class QCheckBox;
class QProgressBar;
class QSlider;
class QToolButton;

// The main window's audio panel: a view of the sound input model.
struct MainAudioPanel {
    QCheckBox *record = nullptr;   // CheckBox1 "Record"
    QSlider *volume = nullptr;     // TrackBar1, 0..MaxLevel, device level = MaxLevel - position
    QProgressBar *meter = nullptr; // ProgressBar1, 0..100
    QToolButton *mute = nullptr;   // SpeedButton11
    QToolButton *expand = nullptr; // SpeedButton13, its picture tells the sound state
};

// Pictures of the mute and expand buttons, by AudioModel::Image.
QList<QIcon> audioPanelImages();

// Sets the panel's ranges, shows the model in it from now on and hands the user's changes to it.
void bindAudioPanel(AudioModel &model, const MainAudioPanel &panel);

// Gives a vertical volume slider the model's scale: position 0 at the top is full level.
void setUpLevelSlider(QSlider *slider);
