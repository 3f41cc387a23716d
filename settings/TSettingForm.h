#pragma once
#include <QDialog>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <memory>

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
class QTimer;
class QToolButton;
class TBassRecord;
class TVideoGrabber;

// The main window's audio panel as the settings dialog sees it: these widgets follow the sound
// input state that the dialog keeps, and the main window passes their user actions on to it.
struct MainAudioPanel {
    QCheckBox *record = nullptr;   // CheckBox1 "Record"
    QSlider *volume = nullptr;     // TrackBar1, 0..65535, device level = 65535 - position
    QProgressBar *meter = nullptr; // ProgressBar1, 0..100
    QToolButton *mute = nullptr;   // SpeedButton11
    QToolButton *expand = nullptr; // SpeedButton13, its picture tells the sound state
    QTimer *levelTimer = nullptr;  // Timer4, 100 ms
};

// The settings dialog: webcam, output format, frame rate, size, compressors, sound device,
// input, format, level and balance, and the general options. Created once at start-up and kept
// for the whole run. Each change acts on the capture component at once; every show loads
// Config.ini and every close, however it happens, saves it.
//
// All values live in one State; the controls of this dialog and of the main window's audio
// panel only show it (render) and hand user changes to the handlers below.
class TSettingForm : public QDialog {
    Q_OBJECT
public:
    TSettingForm(TVideoGrabber &grabber, const MainAudioPanel &mainPanel, QWidget *parent = nullptr);
    ~TSettingForm() override;

    // Pictures of the mute and expand buttons: 0 sound on, 1 muted, 2 sound recording off.
    static QList<QIcon> panelItemImages();

    struct State {
        // General page
        bool autoStart = false;         // CheckBox3
        bool autoConnect = false;       // CheckBox5
        bool playSound = false;         // CheckBox2
        bool checkUpdate = false;       // sCheckBox1
        bool saveMessage = false;       // sCheckBox2
        bool minimizeToTray = true;     // sRadioButton1 (else sRadioButton2 "Exit")
        bool notCloseAsk = false;       // sCheckBox3
        // Video page
        QStringList videoDevices;
        int videoDevice = -1;
        int outputFormat = 0;           // ComboBox3: 0 "AVI File", 1 "WMV File"
        bool compressorsEnabled = true; // what the output format's change action left
        int frameRateSlider = 20;       // TrackBar3
        int frameRateSpin = 20;         // sSpinEdit1
        QStringList videoSizes;
        int videoSize = -1;
        QStringList videoCompressors;
        int videoCompressor = -1;
        QStringList audioCompressors;
        int audioCompressor = -1;
        // Audio page
        bool recordAudio = true;        // "Recording Audio" here and "Record" in the main window
        QStringList audioDevices;
        int audioDevice = -1;
        QStringList audioInputs;
        int audioInput = -1;
        QStringList audioFormats;
        int audioFormat = -1;
        int level = 0;                  // tbrAudioInputLevel position
        int levelTag = 0;               // its position remembered by the mute button
        bool levelMuted = false;        // SpeedButton11 here
        int levelMuteImage = 0;
        int balance = 0;                // tbrAudioInputBalance
        int meter = 0;                  // ProgressBar1 here
        // Main window's audio panel
        int mainVolume = 1;             // TrackBar1
        int mainTag = 0;
        bool mainMuted = false;
        int mainMuteImage = 0;
        int expandImage = 0;
        int mainMeter = 0;
        // Meter
        bool meterRunning = true;       // ticks may update the bars
        int lastDevice = -10, lastInput = -10; // the pair the input change last applied
    };
    const State &state() const { return m_state; }
    TBassRecord *BassRecord() const { return m_bass.get(); }

    // Replaces a list's items by the lines of text and, when the list is then not empty, selects
    // index (no selection when index is outside the list).
    static void FillChoiceList(QStringList &items, int &selected, const QString &text, int index);

    // The index a stored compressor index selects in items: -1 means "no choice yet" and picks
    // the recommended compressor by name (any case) when the list has it, else the first; any
    // other index is taken as it is (none when outside the list).
    static int ChooseCompressor(const QStringList &items, int stored, bool video);

    // Reads every key of the full load in its order and applies each at once; a value that is
    // not a whole number is reported once, at the end, and the keys after it are still read.
    void LoadSettings(const QString &iniPath);
    // Writes every key in the save order (throws AppError when a write is refused: the keys
    // before it stay written), sets the autostart entry and restarts a running preview.
    void SaveSettings();

    // What the main window's device handlers ask of the dialog.
    void VideoDeviceSelected();
    void AudioDeviceSelected();   // lists, sliders, meter restart
    void ReapplyAudioInput();     // after the first full load
    void DeviceListsChanged(bool video);

    // The main window's audio panel, as its handlers call in.
    void MainVolumeChanged(int position);  // TrackBar1 moved (by the user or the program)
    void MainMuteClicked(bool down);       // SpeedButton11
    void MainRecordClicked(bool on);       // CheckBox1 "Record"
    void LevelTimerTick();                 // Timer4
    void ApplyAudioPanelState(bool on);

    // The selection of the webcam list: the device the connect command opens.
    int videoDeviceIndex() const { return m_state.videoDevice; }

    // Controls, by their designer names.
    QTabWidget *PageControl1;
    QCheckBox *CheckBox3, *CheckBox5, *CheckBox2, *sCheckBox1, *sCheckBox2, *sCheckBox3, *CheckBox4;
    QRadioButton *sRadioButton1, *sRadioButton2;
    QComboBox *cboVideoDevices, *ComboBox3, *cboVideoSizes, *cboVideoCompressors, *cboAudioCompressors;
    QPushButton *SpeedButton1, *SpeedButton19, *SpeedButton21;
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
    void connectControls();
    void render();
    void renderMeters();
    void restartPreview();

    // Change actions; each runs only when the value really changes, as a control's would.
    void setFrameRateSlider(int position);
    void setFrameRateSpin(int value);
    void setLevel(int position);
    void setBalance(int position);
    void setMainVolume(int position);
    void recordAudioAction(bool on);
    void outputFormatAction();
    void audioInputChanged(int index);
    void settingsMuteClicked(bool down);

    TVideoGrabber &m_grabber;
    MainAudioPanel m_main;
    std::unique_ptr<TBassRecord> m_bass;
    State m_state;
    QList<QIcon> m_images;
};
