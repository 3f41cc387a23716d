#pragma once
#include "config/Settings.h"
#include "engine/Container.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QStringList>

class AudioModel;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TVideoGrabber;

// The settings dialog: webcam, output format, frame rate, size, compressors, sound device,
// input, format, level and balance, and the general options. Created once at start-up and kept
// for the whole run. Every show loads Config.ini and every close, however it happens, saves it.
//
// A view: the values are the settings model's (config::Settings) and the sound model's
// (AudioModel); each control hands its change to them and shows what they hold. The capture
// component follows the models (settings/GrabberBinding, AudioModel); what only this dialog
// keeps is the camera's lists, the size choice and the startup entry box.
class TSettingForm : public QDialog {
    Q_OBJECT
public:
    TSettingForm(config::Settings &settings, TVideoGrabber &grabber, AudioModel &audio, QWidget *parent = nullptr);
    ~TSettingForm() override;

    // The lists of the video side as the capture component gives them.
    struct State {
        QStringList videoDevices;
        QStringList videoSizes;
        int videoSize = -1;
        QStringList videoCompressors;
        QStringList audioCompressors;
    };
    const State &state() const { return m_state; }
    // The chosen compressors apply to AVI only: "WMV File" greys them out; MP4 and MKV hide them
    // and name their own encoders instead.
    engine::Container container() const
    {
        return engine::containerForSetting(m_settings.value(config::Key::OutputFormat));
    }
    bool compressorsEnabled() const { return container() == engine::Container::Avi; }
    bool compressorsShown() const { return !*engine::containerSpec(container()).encodersText; }

    // Replaces a list's items by list and, when it is not empty, selects index (no selection
    // when index is outside the list).
    static void FillChoiceList(QStringList &items, int &selected, const QStringList &list, int index);
    static void FillChoiceList(QStringList &items, config::Settings &settings, config::Key key,
                               const QStringList &list, int index);

    // The index a stored compressor index selects in items: -1 means "no choice yet" and picks
    // the recommended compressor by name (any case) when the list has it, else the first; any
    // other index is taken as it is (none when outside the list).
    static int ChooseCompressor(const QStringList &items, int stored, bool video);

    // The full load of Config.ini into the models; the lists' choices are then resolved and the
    // capture component set up. A value that is not a whole number is reported once, at the end.
    void LoadSettings();
    // The full save (throws AppError when a write is refused: the keys before it stay written),
    // the startup entry, and a restart of a running preview.
    void SaveSettings();

    // What the main window's device handlers ask of the dialog.
    void VideoDeviceSelected();
    void DeviceListsChanged(bool video);

    // "Device..." here and "Size Settings..." in the main window: the capture component's Stream
    // Format dialog, whose size and frame rate take effect.
    static void StreamFormatCommand(config::Settings &settings, TVideoGrabber &grabber);
    // "Adjust..." here and "Adjust Settings..." in the main window: the camera's own settings.
    static void AdjustCommand(TVideoGrabber &grabber);
    // After a change: the preview starts again where it runs, and only there.
    static void restartPreview(TVideoGrabber &grabber);

    // Controls, by their designer names.
    QTabWidget *PageControl1;
    QCheckBox *CheckBox3, *CheckBox5, *CheckBox2, *sCheckBox1, *sCheckBox2, *sCheckBox3, *CheckBox4;
    QRadioButton *sRadioButton1, *sRadioButton2;
    QComboBox *cboVideoDevices, *ComboBox3, *cboVideoSizes, *cboVideoCompressors, *cboAudioCompressors;
    QPushButton *SpeedButton1, *SpeedButton19, *SpeedButton21;
    // MP4 and MKV: the encoders their format fixes, and the H.264 quality.
    QLabel *lblFormatEncoders;
    QPushButton *btnH264Settings;
    QSlider *TrackBar3;
    QSpinBox *sSpinEdit1;
    QLabel *Label6, *Label2, *Label3, *Label16, *Label9;
    QCheckBox *CheckBox1;
    QGroupBox *GroupBox2;
    QComboBox *cboAudioDevices, *cboAudioInputs, *cboAudioFormats;
    QSlider *tbrAudioInputLevel, *tbrAudioInputBalance;
    QProgressBar *ProgressBar1;
    QToolButton *SpeedButton11;
    QPushButton *Button1, *Button4, *Button5, *Button2, *Button3;

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createGeneralPage();
    QWidget *createVideoPage();
    QWidget *createAudioPage();
    void nameControls();
    void connectControls();
    void render();

    config::Settings &m_settings;
    TVideoGrabber &m_grabber;
    AudioModel &m_audio;
    State m_state;
    bool m_autoStart = false; // "Auto Start when windows startup": the entry's presence, read at each show
    QList<QIcon> m_images;
};
