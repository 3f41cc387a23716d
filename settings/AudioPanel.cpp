/*
 * Connects the main window's audio controls to AudioModel in both directions. User changes go to
 * the model's slots; the model's changed signal runs one render function that repaints the whole
 * panel.
 */
#include "settings/AudioPanel.h"
#include "settings/AudioModel.h"
#include "platform/ui/Accessible.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

// The order must match AudioModel::Image (SoundOn 0, Muted 1, SoundOff 2), since the image numbers
// index this list.
QList<QIcon> audioPanelImages()
{
    return {QIcon(QStringLiteral(":/icons/panel-sound.svg")), QIcon(QStringLiteral(":/icons/panel-muted.svg")),
            QIcon(QStringLiteral(":/icons/panel-sound-off.svg"))};
}

void setUpLevelSlider(QSlider *slider)
{
    slider->setRange(0, config::MaxLevel);
    slider->setTickInterval(config::MaxLevel / 10);
    slider->setTickPosition(QSlider::TicksRight);
    slider->setInvertedAppearance(true);
    // Position 0 is at the top and the loudest: Up and Page Up move towards it, and a screen
    // reader hears the volume rather than the position.
    slider->setInvertedControls(true);
    ui::setAccessibleValueReversed(slider);
}

void bindAudioPanel(AudioModel &model, const MainAudioPanel &panel)
{
    setUpLevelSlider(panel.volume);
    panel.meter->setRange(0, 100);
    const QList<QIcon> images = audioPanelImages();
    // The struct of pointers is copied, so the caller's may go away; the model is held by
    // reference and must live as long as the connection.
    auto render = [&model, panel, images] {
        const bool on = model.recording();
        {
            // Without the blockers each repaint would act as a click: setChecked() on the mute
            // button would run panelMuteClicked() and overwrite the remembered position.
            QSignalBlocker block(panel.record);
            panel.record->setChecked(on);
        }
        panel.volume->setEnabled(on);
        panel.meter->setEnabled(on);
        panel.mute->setEnabled(on);
        {
            QSignalBlocker block(panel.volume);
            panel.volume->setValue(model.panelVolume());
        }
        {
            QSignalBlocker block(panel.mute);
            panel.mute->setChecked(model.panelMuted());
        }
        panel.mute->setIcon(images.value(model.panelMuteImage()));
        panel.expand->setIcon(images.value(model.expandImage()));
        panel.meter->setValue(model.meter());
    };
    // With the slider as context, the connection ends when the slider is destroyed.
    QObject::connect(&model, &AudioModel::changed, panel.volume, render);
    QObject::connect(panel.volume, &QSlider::valueChanged, &model, &AudioModel::setPanelVolume);
    QObject::connect(panel.mute, &QToolButton::toggled, &model, &AudioModel::panelMuteClicked);
    QObject::connect(panel.record, &QCheckBox::toggled, &model, &AudioModel::setRecording);
    render();
}
