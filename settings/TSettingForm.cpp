#include "settings/TSettingForm.h"
#include "platform/ini/AppError.h"
#include "platform/desktop/AppSettings.h"
#include "platform/audio/Audio.h"
#include "platform/desktop/Autostart.h"
#include "platform/ui/Dialogs.h"
#include "platform/ini/Ini.h"
#include "platform/desktop/ProjectDir.h"
#include "settings/TBassRecord.h"
#include "grabber/TVideoGrabber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int MaxLevel = 65535;
const QString VideoRecommended1 = QStringLiteral("Microsoft MPEG-4 VKI Codec V2");
const QString VideoRecommended2 = QStringLiteral("Microsoft MPEG-4 Video Codec V2");
const QString AudioRecommended = QStringLiteral("LAME Audio Encoder");

int indexIn(const QStringList &items, int index) { return index >= 0 && index < items.size() ? index : -1; }

int findName(const QStringList &items, const QString &name)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void showList(QComboBox *box, const QStringList &items, int index)
{
    QSignalBlocker block(box);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    if (shown != items) {
        box->clear();
        box->addItems(items);
    }
    box->setCurrentIndex(indexIn(items, index));
}

// Shows a value without the control reporting it back as a user change.
template <class Widget, class Set>
void quietly(Widget *w, Set set)
{
    QSignalBlocker block(w);
    set(w);
}

QComboBox *dropDown(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(false);
    return box;
}

template <class T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QSlider *levelSlider(QWidget *parent, const char *name)
{
    auto *s = named(new QSlider(Qt::Vertical, parent), name);
    s->setRange(0, MaxLevel);
    s->setTickInterval(6553);
    s->setTickPosition(QSlider::TicksRight);
    // Position 0 is at the top and is the loudest level.
    s->setInvertedAppearance(true);
    return s;
}
} // namespace

QList<QIcon> TSettingForm::panelItemImages()
{
    return {QIcon(QStringLiteral(":/icons/panel-sound.svg")), QIcon(QStringLiteral(":/icons/panel-muted.svg")),
            QIcon(QStringLiteral(":/icons/panel-sound-off.svg"))};
}

TSettingForm::TSettingForm(TVideoGrabber &grabber, const MainAudioPanel &mainPanel, QWidget *parent)
    : QDialog(parent), m_grabber(grabber), m_main(mainPanel), m_images(panelItemImages())
{
    setObjectName(QStringLiteral("SettingForm"));
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(607, 509);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->setTabPosition(QTabWidget::West);
    PageControl1->addTab(createGeneralPage(), QStringLiteral("General"));
    PageControl1->addTab(createVideoPage(), QStringLiteral("Video"));
    PageControl1->addTab(createAudioPage(), QStringLiteral("Audio"));
    layout->addWidget(PageControl1, 1);

    auto *bottom = new QHBoxLayout;
    Button4 = named(new QPushButton(QStringLiteral("Adjust..."), this), "Button4");
    Button5 = named(new QPushButton(QStringLiteral("Device..."), this), "Button5");
    Button2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Button2");
    Button3 = named(new QPushButton(QStringLiteral("Default"), this), "Button3");
    Button1 = named(new QPushButton(QStringLiteral("Close"), this), "Button1");
    Button2->hide();
    Button3->hide();
    Button1->setDefault(true);
    bottom->addWidget(Button4);
    bottom->addWidget(Button5);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    layout->addLayout(bottom);

    connectControls();

    // Creation: first page, the meter, the lists as the component has them, then the stored
    // audio device.
    PageControl1->setCurrentIndex(0);
    m_bass = std::make_unique<TBassRecord>(audio::PulseClient::instance());
    FillChoiceList(m_state.videoDevices, m_state.videoDevice, m_grabber.VideoDevices(), m_grabber.VideoDevice());
    FillChoiceList(m_state.videoSizes, m_state.videoSize, m_grabber.VideoSizes(), m_grabber.VideoSize());
    FillChoiceList(m_state.audioFormats, m_state.audioFormat, m_grabber.AudioFormats(), m_grabber.AudioFormat());
    FillChoiceList(m_state.audioDevices, m_state.audioDevice, m_grabber.AudioDevices(), m_grabber.AudioDevice());
    FillChoiceList(m_state.videoCompressors, m_state.videoCompressor, m_grabber.VideoCompressors(),
                   m_grabber.VideoCompressor());
    FillChoiceList(m_state.audioCompressors, m_state.audioCompressor, m_grabber.AudioCompressors(),
                   m_grabber.AudioCompressor());
    try {
        const int stored = ini::readInteger(TProjectDir::instance().configIni(), QStringLiteral("audio"),
                                            QStringLiteral("device"), 0);
        m_state.audioDevice = indexIn(m_state.audioDevices, stored);
        m_grabber.setAudioDevice(m_state.audioDevice);
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
    render();
}

TSettingForm::~TSettingForm() = default;

QWidget *TSettingForm::createGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(10);
    CheckBox3 = named(new QCheckBox(QStringLiteral("Auto Start when the desktop session starts"), page), "CheckBox3");
    CheckBox5 = named(new QCheckBox(QStringLiteral("Auto connect when program running"), page), "CheckBox5");
    CheckBox2 = named(new QCheckBox(QStringLiteral("Play Sound after capture"), page), "CheckBox2");
    sCheckBox1 = named(new QCheckBox(QStringLiteral("Check new update at startup"), page), "sCheckBox1");
    sCheckBox2 = named(new QCheckBox(QStringLiteral("Show message when the save completed"), page), "sCheckBox2");
    CheckBox4 = named(new QCheckBox(QStringLiteral("Minimize to the tray on close"), page), "CheckBox4");
    CheckBox4->hide();
    for (QCheckBox *b : {CheckBox3, CheckBox5, CheckBox2, sCheckBox1, sCheckBox2})
        v->addWidget(b);
    auto *group = named(new QGroupBox(QStringLiteral("On window close"), page), "GroupBox3");
    auto *g = new QVBoxLayout(group);
    sRadioButton1 = named(new QRadioButton(QStringLiteral("Minimize to Tray"), group), "sRadioButton1");
    sRadioButton2 = named(new QRadioButton(QStringLiteral("Exit"), group), "sRadioButton2");
    sCheckBox3 = named(new QCheckBox(QStringLiteral("Don't show it again"), group), "sCheckBox3");
    g->addWidget(sRadioButton1);
    g->addWidget(sRadioButton2);
    g->addWidget(sCheckBox3);
    v->addWidget(group);
    v->addStretch(1);
    return page;
}

QWidget *TSettingForm::createVideoPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(10);

    auto *device = named(new QGroupBox(QStringLiteral("Webcam Device"), page), "GroupBox1");
    auto *d = new QHBoxLayout(device);
    cboVideoDevices = dropDown(device, "cboVideoDevices");
    SpeedButton1 = named(new QPushButton(QStringLiteral("Refresh"), device), "SpeedButton1");
    d->addWidget(cboVideoDevices, 1);
    d->addWidget(SpeedButton1);
    v->addWidget(device);

    auto *compression = named(new QGroupBox(QStringLiteral(" Video and Audio Compression "), page), "GroupBox4");
    auto *g = new QGridLayout(compression);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    ComboBox3 = dropDown(compression, "ComboBox3");
    ComboBox3->addItems({QStringLiteral("AVI File"), QStringLiteral("WMV File")});
    g->addWidget(new QLabel(QStringLiteral("Output Format:"), compression), 0, 0);
    g->addWidget(ComboBox3, 0, 1, 1, 2);

    TrackBar3 = named(new QSlider(Qt::Horizontal, compression), "TrackBar3");
    TrackBar3->setRange(10, 30);
    TrackBar3->setSingleStep(1);
    TrackBar3->setPageStep(1);
    sSpinEdit1 = named(new QSpinBox(compression), "sSpinEdit1");
    sSpinEdit1->setRange(10, 30);
    // Arrows only: the value is never typed.
    if (auto *edit = sSpinEdit1->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("Frame Rate:"), compression), 1, 0);
    g->addWidget(TrackBar3, 1, 1);
    g->addWidget(sSpinEdit1, 1, 2);

    cboVideoSizes = dropDown(compression, "cboVideoSizes");
    g->addWidget(new QLabel(QStringLiteral("Video Size:"), compression), 2, 0);
    g->addWidget(cboVideoSizes, 2, 1, 1, 2);

    Label6 = named(new QLabel(QStringLiteral("Video Compressor:"), compression), "Label6");
    cboVideoCompressors = dropDown(compression, "cboVideoCompressors");
    SpeedButton19 = named(new QPushButton(QStringLiteral("Settings"), compression), "SpeedButton19");
    Label2 = named(new QLabel(QStringLiteral("Recommend (Microsoft MPEG-4 Codec V2)"), compression), "Label2");
    g->addWidget(Label6, 3, 0);
    g->addWidget(cboVideoCompressors, 3, 1);
    g->addWidget(SpeedButton19, 3, 2);
    g->addWidget(Label2, 4, 1, 1, 2);

    Label16 = named(new QLabel(QStringLiteral("Audio Compressor:"), compression), "Label16");
    cboAudioCompressors = dropDown(compression, "cboAudioCompressors");
    SpeedButton21 = named(new QPushButton(QStringLiteral("Settings"), compression), "SpeedButton21");
    Label3 = named(new QLabel(QStringLiteral("Recommend (LAME Audio Encoder)"), compression), "Label3");
    g->addWidget(Label16, 5, 0);
    g->addWidget(cboAudioCompressors, 5, 1);
    g->addWidget(SpeedButton21, 5, 2);
    g->addWidget(Label3, 6, 1, 1, 2);
    g->setColumnStretch(1, 1);
    v->addWidget(compression);
    v->addStretch(1);
    return page;
}

QWidget *TSettingForm::createAudioPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(10);
    CheckBox1 = named(new QCheckBox(QStringLiteral("Recording Audio"), page), "CheckBox1");
    v->addWidget(CheckBox1);

    GroupBox2 = named(new QGroupBox(page), "GroupBox2");
    auto *g = new QGridLayout(GroupBox2);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    cboAudioDevices = dropDown(GroupBox2, "cboAudioDevices");
    cboAudioInputs = dropDown(GroupBox2, "cboAudioInputs");
    cboAudioFormats = dropDown(GroupBox2, "cboAudioFormats");
    Label9 = named(new QLabel(QStringLiteral("Recommend (44100 Hz, 16-bit Stereo)"), GroupBox2), "Label9");
    g->addWidget(new QLabel(QStringLiteral("Audio Device:"), GroupBox2), 0, 0);
    g->addWidget(cboAudioDevices, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Audio Input:"), GroupBox2), 1, 0);
    g->addWidget(cboAudioInputs, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Audio Format:"), GroupBox2), 2, 0);
    g->addWidget(cboAudioFormats, 2, 1);
    g->addWidget(Label9, 3, 1);

    tbrAudioInputBalance = named(new QSlider(Qt::Horizontal, GroupBox2), "tbrAudioInputBalance");
    tbrAudioInputBalance->setRange(-32768, 32767);
    tbrAudioInputBalance->setValue(0);
    g->addWidget(new QLabel(QStringLiteral("Balance:"), GroupBox2), 4, 0);
    g->addWidget(tbrAudioInputBalance, 4, 1);

    auto *levelRow = new QHBoxLayout;
    ProgressBar1 = named(new QProgressBar(GroupBox2), "ProgressBar1");
    ProgressBar1->setOrientation(Qt::Vertical);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedWidth(14);
    tbrAudioInputLevel = levelSlider(GroupBox2, "tbrAudioInputLevel");
    SpeedButton11 = named(new QToolButton(GroupBox2), "SpeedButton11");
    SpeedButton11->setCheckable(true);
    SpeedButton11->setAutoRaise(true);
    SpeedButton11->setIconSize(QSize(20, 20));
    SpeedButton11->setToolTip(QStringLiteral("Mute"));
    levelRow->addWidget(ProgressBar1);
    levelRow->addWidget(tbrAudioInputLevel);
    levelRow->addWidget(SpeedButton11, 0, Qt::AlignBottom);
    levelRow->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Volume:"), GroupBox2), 5, 0, Qt::AlignTop);
    g->addLayout(levelRow, 5, 1);
    g->setRowStretch(5, 1);
    g->setColumnStretch(1, 1);
    v->addWidget(GroupBox2, 1);
    return page;
}

void TSettingForm::connectControls()
{
    auto flag = [this](QCheckBox *box, bool State::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            m_state.*field = on;
            render();
        });
    };
    flag(CheckBox3, &State::autoStart);
    flag(CheckBox5, &State::autoConnect);
    flag(sCheckBox1, &State::checkUpdate);
    flag(sCheckBox2, &State::saveMessage);
    flag(sCheckBox3, &State::notCloseAsk);
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        m_state.playSound = on;
        AppSettings().PlaySound = on;
    });
    connect(sRadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        m_state.minimizeToTray = on;
        render();
    });

    connect(cboVideoDevices, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.videoDevice = i;
        m_grabber.setVideoDevice(i);
        restartPreview();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        m_grabber.RefreshDevicesAndCompressorsLists();
        m_state.videoDevices.clear();
        FillChoiceList(m_state.videoDevices, m_state.videoDevice, m_grabber.VideoDevices(), m_grabber.VideoDevice());
        render();
        restartPreview();
    });
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.outputFormat = i;
        outputFormatAction();
        render();
    });
    connect(TrackBar3, &QSlider::valueChanged, this, [this](int v) {
        setFrameRateSlider(v);
        render();
    });
    connect(sSpinEdit1, &QSpinBox::valueChanged, this, [this](int v) {
        setFrameRateSpin(v);
        render();
    });
    connect(cboVideoSizes, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.videoSize = i;
        m_grabber.setVideoSize(i);
    });
    connect(cboVideoCompressors, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.videoCompressor = i;
        m_grabber.setVideoCompressor(i);
    });
    connect(cboAudioCompressors, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.audioCompressor = i;
        m_grabber.setAudioCompressor(i);
    });
    auto compressorDialog = [this](TDialog which) {
        m_grabber.ShowDialog(which);
        raise();
        activateWindow();
        restartPreview();
    };
    connect(SpeedButton19, &QPushButton::clicked, this, [compressorDialog] { compressorDialog(dlg_VideoCompressor); });
    connect(SpeedButton21, &QPushButton::clicked, this, [compressorDialog] { compressorDialog(dlg_AudioCompressor); });

    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) {
        m_state.recordAudio = on;
        recordAudioAction(on);
        render();
    });
    connect(cboAudioDevices, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.audioDevice = i;
        m_grabber.setAudioDevice(i);
        restartPreview();
    });
    connect(cboAudioInputs, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.audioInput = i;
        audioInputChanged(i);
        render();
    });
    connect(cboAudioFormats, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.audioFormat = i;
        m_grabber.setAudioFormat(i);
        restartPreview();
    });
    connect(tbrAudioInputLevel, &QSlider::valueChanged, this, [this](int v) {
        setLevel(v);
        render();
    });
    connect(tbrAudioInputBalance, &QSlider::valueChanged, this, [this](int v) {
        setBalance(v);
        render();
    });
    connect(SpeedButton11, &QToolButton::clicked, this, [this](bool down) {
        settingsMuteClicked(down);
        render();
    });

    connect(Button4, &QPushButton::clicked, this, [this] {
        m_grabber.ShowDialog(dlg_VideoDevice);
        m_grabber.StartPreview();
    });
    connect(Button5, &QPushButton::clicked, this, [this] {
        m_grabber.ShowDialog(dlg_StreamConfig);
        m_grabber.setFrameRate(AppSettings().FrameRate);
        m_grabber.StartPreview();
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        setMainVolume(m_state.level);
        render();
        accept();
    });
}

// ---- showing the state ----------------------------------------------------------------------

void TSettingForm::render()
{
    State &s = m_state;
    quietly(CheckBox3, [&](auto *w) { w->setChecked(s.autoStart); });
    quietly(CheckBox5, [&](auto *w) { w->setChecked(s.autoConnect); });
    quietly(CheckBox2, [&](auto *w) { w->setChecked(s.playSound); });
    quietly(sCheckBox1, [&](auto *w) { w->setChecked(s.checkUpdate); });
    quietly(sCheckBox2, [&](auto *w) { w->setChecked(s.saveMessage); });
    quietly(sCheckBox3, [&](auto *w) { w->setChecked(s.notCloseAsk); });
    quietly(sRadioButton1, [&](auto *w) { w->setChecked(s.minimizeToTray); });
    quietly(sRadioButton2, [&](auto *w) { w->setChecked(!s.minimizeToTray); });

    showList(cboVideoDevices, s.videoDevices, s.videoDevice);
    quietly(ComboBox3, [&](auto *w) { w->setCurrentIndex(s.outputFormat >= 0 && s.outputFormat < 2 ? s.outputFormat : -1); });
    for (QWidget *w : std::initializer_list<QWidget *>{cboVideoCompressors, cboAudioCompressors, SpeedButton19,
                                                       SpeedButton21, Label6, Label2, Label3, Label16})
        w->setEnabled(s.compressorsEnabled);
    quietly(TrackBar3, [&](auto *w) { w->setValue(s.frameRateSlider); });
    quietly(sSpinEdit1, [&](auto *w) { w->setValue(s.frameRateSpin); });
    showList(cboVideoSizes, s.videoSizes, s.videoSize);
    showList(cboVideoCompressors, s.videoCompressors, s.videoCompressor);
    showList(cboAudioCompressors, s.audioCompressors, s.audioCompressor);

    quietly(CheckBox1, [&](auto *w) { w->setChecked(s.recordAudio); });
    GroupBox2->setEnabled(s.recordAudio);
    showList(cboAudioDevices, s.audioDevices, s.audioDevice);
    showList(cboAudioInputs, s.audioInputs, s.audioInput);
    showList(cboAudioFormats, s.audioFormats, s.audioFormat);
    quietly(tbrAudioInputLevel, [&](auto *w) { w->setValue(s.level); });
    quietly(tbrAudioInputBalance, [&](auto *w) { w->setValue(s.balance); });
    quietly(SpeedButton11, [&](auto *w) { w->setChecked(s.levelMuted); });
    SpeedButton11->setIcon(m_images.value(s.levelMuteImage));

    if (m_main.record) {
        quietly(m_main.record, [&](auto *w) { w->setChecked(s.recordAudio); });
        m_main.volume->setEnabled(s.recordAudio);
        m_main.meter->setEnabled(s.recordAudio);
        m_main.mute->setEnabled(s.recordAudio);
        quietly(m_main.volume, [&](auto *w) { w->setValue(s.mainVolume); });
        quietly(m_main.mute, [&](auto *w) { w->setChecked(s.mainMuted); });
        m_main.mute->setIcon(m_images.value(s.mainMuteImage));
        m_main.expand->setIcon(m_images.value(s.expandImage));
    }
    renderMeters();
}

void TSettingForm::renderMeters()
{
    ProgressBar1->setValue(m_state.meter);
    if (m_main.meter)
        m_main.meter->setValue(m_state.mainMeter);
}

int TSettingForm::ChooseCompressor(const QStringList &items, int stored, bool video)
{
    if (stored != -1)
        return indexIn(items, stored);
    const QStringList recommended = video ? QStringList{VideoRecommended1, VideoRecommended2}
                                          : QStringList{AudioRecommended};
    for (const QString &name : recommended)
        if (int i = findName(items, name); i >= 0)
            return i;
    return indexIn(items, 0);
}

void TSettingForm::FillChoiceList(QStringList &items, int &selected, const QString &text, int index)
{
    items = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    if (!items.isEmpty())
        selected = indexIn(items, index);
}

// The dialog is reachable only while connected, but a camera can be lost while it is open: a
// change then must not open the camera behind a window that shows itself disconnected.
void TSettingForm::restartPreview()
{
    if (m_grabber.IsPreviewStarted())
        m_grabber.StartPreview();
}

// ---- change actions ---------------------------------------------------------------------------

void TSettingForm::setFrameRateSlider(int position)
{
    position = std::clamp(position, 10, 30);
    if (position == m_state.frameRateSlider)
        return;
    m_state.frameRateSlider = position;
    setFrameRateSpin(position);
    AppSettings().FrameRate = position;
}

void TSettingForm::setFrameRateSpin(int value)
{
    value = std::clamp(value, 10, 30);
    if (value == m_state.frameRateSpin)
        return;
    m_state.frameRateSpin = value;
    setFrameRateSlider(value);
    m_grabber.setFrameRate(m_state.frameRateSlider);
}

void TSettingForm::outputFormatAction() { m_state.compressorsEnabled = m_state.outputFormat == 0; }

void TSettingForm::setLevel(int position)
{
    position = std::clamp(position, 0, MaxLevel);
    if (position == m_state.level)
        return;
    m_state.level = position;
    const bool muted = position == MaxLevel;
    m_state.levelMuted = muted;
    m_state.levelMuteImage = muted ? 1 : 0;
    m_grabber.setAudioInputLevel(MaxLevel - position);
    setMainVolume(position);
    if (m_bass && m_bass->ready())
        m_bass->SetMeterGain((MaxLevel - position) * 100 / MaxLevel);
}

void TSettingForm::setBalance(int position)
{
    position = std::clamp(position, -32768, 32767);
    if (position == m_state.balance)
        return;
    m_state.balance = position;
    m_grabber.setAudioInputBalance(position);
}

void TSettingForm::setMainVolume(int position)
{
    position = std::clamp(position, 0, MaxLevel);
    if (position == m_state.mainVolume)
        return;
    m_state.mainVolume = position;
    const bool muted = position == MaxLevel;
    m_state.mainMuted = muted;
    m_state.mainMuteImage = m_state.expandImage = muted ? 1 : 0;
    m_grabber.setAudioInputLevel(MaxLevel - position);
    if (m_bass && m_bass->ready())
        m_bass->SetMeterGain((MaxLevel - position) * 100 / MaxLevel);
}

void TSettingForm::MainVolumeChanged(int position)
{
    setMainVolume(position);
    render();
}

void TSettingForm::MainMuteClicked(bool down)
{
    m_state.mainMuteImage = m_state.expandImage = down ? 1 : 0;
    m_state.mainMuted = down;
    if (down) {
        m_state.mainTag = m_state.mainVolume;
        setMainVolume(MaxLevel);
    } else {
        setMainVolume(m_state.mainTag);
    }
    m_grabber.setAudioInputLevel(MaxLevel - m_state.mainVolume);
    render();
}

void TSettingForm::settingsMuteClicked(bool down)
{
    m_state.mainMuteImage = m_state.expandImage = down ? 1 : 0;
    m_state.levelMuted = down;
    if (down) {
        m_state.levelTag = m_state.level;
        setLevel(MaxLevel);
    } else {
        setLevel(m_state.levelTag);
    }
    m_grabber.setAudioInputLevel(MaxLevel - m_state.level);
}

void TSettingForm::MainRecordClicked(bool on)
{
    m_state.recordAudio = on;
    ApplyAudioPanelState(on);
    recordAudioAction(on);
    render();
}

void TSettingForm::recordAudioAction(bool on)
{
    ApplyAudioPanelState(on);
    if (m_main.levelTimer) {
        if (on)
            m_main.levelTimer->start();
        else
            m_main.levelTimer->stop();
    }
    m_grabber.setAudioRecording(on);
}

void TSettingForm::ApplyAudioPanelState(bool on)
{
    m_state.recordAudio = on;
    if (!on)
        m_state.mainMeter = m_state.meter = 0;
    m_state.expandImage = !on ? 2 : (m_state.mainVolume == MaxLevel ? 1 : 0);
    render();
}

void TSettingForm::audioInputChanged(int index)
{
    if (m_state.audioDevice == m_state.lastDevice && index == m_state.lastInput)
        return;
    m_state.lastDevice = m_state.audioDevice;
    m_state.lastInput = index;
    m_state.meterRunning = false;
    m_grabber.setAudioInput(index);
    setLevel(MaxLevel - m_grabber.AudioInputLevel());
    if (m_main.levelTimer)
        m_main.levelTimer->stop();
    if (!m_bass->ready())
        return;
    m_bass->StartLevelCapture(m_state.audioDevice, index);
    m_state.meterRunning = true;
    if (m_main.levelTimer)
        m_main.levelTimer->start();
}

void TSettingForm::LevelTimerTick()
{
    if (!m_state.meterRunning || !m_bass)
        return;
    int value = 0;
    if (m_bass->ready())
        value = m_bass->ReadMeterLevel();
    else if (m_main.levelTimer)
        m_main.levelTimer->stop();
    // With sound recording switched off the bars are disabled and stay at 0.
    if (!m_state.recordAudio)
        value = 0;
    m_state.mainMeter = std::clamp(value, 0, 100);
    m_state.meter = m_state.mainMeter;
    renderMeters();
}

// ---- device reports ---------------------------------------------------------------------------

void TSettingForm::VideoDeviceSelected()
{
    FillChoiceList(m_state.videoSizes, m_state.videoSize, m_grabber.VideoSizes(), m_grabber.VideoSize());
    render();
}

void TSettingForm::AudioDeviceSelected()
{
    m_state.audioDevice = indexIn(m_state.audioDevices, m_grabber.AudioDevice());
    FillChoiceList(m_state.audioInputs, m_state.audioInput, m_grabber.AudioInputs(), m_grabber.AudioInput());
    setLevel(MaxLevel - m_grabber.AudioInputLevel());
    setBalance(m_grabber.AudioInputBalance());
    m_state.meterRunning = false;
    ReapplyAudioInput();
    if (m_main.levelTimer)
        m_main.levelTimer->stop();
    if (m_bass->ready()) {
        m_bass->StartLevelCapture(m_state.audioDevice, m_state.audioInput);
        m_state.meterRunning = true;
        if (m_main.levelTimer)
            m_main.levelTimer->start();
    }
    render();
}

void TSettingForm::ReapplyAudioInput()
{
    m_grabber.setAudioInput(m_state.audioInput);
    setLevel(MaxLevel - m_grabber.AudioInputLevel());
    render();
}

void TSettingForm::DeviceListsChanged(bool video)
{
    if (video)
        FillChoiceList(m_state.videoDevices, m_state.videoDevice, m_grabber.VideoDevices(), m_grabber.VideoDevice());
    else
        FillChoiceList(m_state.audioDevices, m_state.audioDevice, m_grabber.AudioDevices(), m_grabber.AudioDevice());
    render();
}

// ---- Config.ini -------------------------------------------------------------------------------

void TSettingForm::LoadSettings(const QString &path)
{
    State &s = m_state;
    TAppSettings &app = AppSettings();
    const QString Other = QStringLiteral("Other"), Audio = QStringLiteral("audio"),
                  Compression = QStringLiteral("compression");
    QString firstError;
    // Each key is applied as soon as it is read; a bad one is skipped and the load goes on.
    auto read = [&](const QString &section, const char *key, auto apply) {
        try {
            apply(ini::readInteger(path, section, QString::fromLatin1(key), 0));
        } catch (const AppError &e) {
            if (firstError.isEmpty())
                firstError = e.message();
        }
    };

    read(Audio, "capture", [&](int v) {
        const bool on = v != 0;
        if (on != s.recordAudio) {
            s.recordAudio = on;
            recordAudioAction(on);
        }
    });
    ApplyAudioPanelState(s.recordAudio);
    read(Other, "Device", [&](int v) { s.videoDevice = indexIn(s.videoDevices, v); });
    read(Audio, "device", [&](int v) { s.audioDevice = indexIn(s.audioDevices, v); });
    read(Audio, "input", [&](int v) { s.audioInput = indexIn(s.audioInputs, v); });
    read(Audio, "format", [&](int v) { s.audioFormat = indexIn(s.audioFormats, v); });
    read(Audio, "balance", [&](int v) { setBalance(v); });
    read(Audio, "volume", [&](int v) { setLevel(v); });
    read(Compression, "video", [&](int v) {
        s.videoCompressor = ChooseCompressor(s.videoCompressors, v, true);
    });
    read(Compression, "audio", [&](int v) {
        s.audioCompressor = ChooseCompressor(s.audioCompressors, v, false);
    });
    read(Other, "PlaySound", [&](int v) { app.PlaySound = s.playSound = v != 0; });
    read(Other, "AutoConnect", [&](int v) { app.AutoConnect = s.autoConnect = v != 0; });
    read(Other, "FrameRate", [&](int v) {
        // Kept within the controls' range here too: the rate read is what the next capture and
        // the size command use.
        app.FrameRate = std::clamp(v, 10, 30);
        setFrameRateSlider(app.FrameRate);
        setFrameRateSpin(app.FrameRate);
    });
    read(Other, "OutputFormat", [&](int v) {
        app.OutputFormat = v;
        s.outputFormat = v;
    });
    outputFormatAction();
    s.autoStart = autostart::exists();

    m_grabber.setVideoDevice(s.videoDevice);
    m_grabber.setAudioRecording(s.recordAudio);
    m_grabber.setAudioInput(s.audioInput);
    setLevel(MaxLevel - m_grabber.AudioInputLevel());
    m_grabber.setAudioFormat(s.audioFormat);
    m_grabber.setAudioInputBalance(s.balance);
    m_grabber.setAudioInputLevel(MaxLevel - s.level);
    m_grabber.setVideoCompressor(s.videoCompressor);
    m_grabber.setAudioCompressor(s.audioCompressor);

    read(Other, "CheckUpdateOnStart", [&](int v) { app.CheckUpdateOnStart = s.checkUpdate = v != 0; });
    read(Other, "ShowSaveMessage", [&](int v) { app.ShowSaveMessage = s.saveMessage = v != 0; });
    read(Other, "NotCloseAsk", [&](int v) { app.NotCloseAsk = s.notCloseAsk = v != 0; });
    read(Other, "MinitoTray", [&](int v) {
        s.minimizeToTray = v != 0;
        app.assignMinitoTray(s.minimizeToTray);
    });
    render();
    if (!firstError.isEmpty())
        ui::showError(firstError);
}

void TSettingForm::SaveSettings()
{
    const State &s = m_state;
    TAppSettings &app = AppSettings();
    const QString path = TProjectDir::instance().configIni();
    const QString Other = QStringLiteral("Other"), Audio = QStringLiteral("audio"),
                  Compression = QStringLiteral("compression");
    auto write = [&](const QString &section, const char *key, int value) {
        ini::writeInteger(path, section, QString::fromLatin1(key), value);
    };
    write(Other, "Device", s.videoDevice);
    write(Audio, "capture", s.recordAudio);
    write(Audio, "device", s.audioDevice);
    write(Audio, "input", s.audioInput);
    write(Audio, "format", s.audioFormat);
    write(Audio, "balance", s.balance);
    write(Audio, "volume", s.level);
    write(Compression, "video", s.videoCompressor);
    write(Compression, "audio", s.audioCompressor);
    write(Other, "PlaySound", s.playSound);
    write(Other, "AutoConnect", s.autoConnect);
    write(Other, "FrameRate", s.frameRateSlider);
    app.FrameRate = s.frameRateSlider;
    m_grabber.setFrameRate(s.frameRateSlider);
    write(Other, "OutputFormat", s.outputFormat);
    app.OutputFormat = s.outputFormat;
    autostart::apply(s.autoStart, QCoreApplication::applicationFilePath());
    write(Other, "CheckUpdateOnStart", s.checkUpdate);
    app.CheckUpdateOnStart = s.checkUpdate;
    write(Other, "ShowSaveMessage", s.saveMessage);
    app.ShowSaveMessage = s.saveMessage;
    write(Other, "NotCloseAsk", s.notCloseAsk);
    app.NotCloseAsk = s.notCloseAsk;
    write(Other, "MinitoTray", s.minimizeToTray);
    app.assignMinitoTray(s.minimizeToTray);
    restartPreview();
}

void TSettingForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        LoadSettings(TProjectDir::instance().configIni());
}

// Every way of closing stores what the dialog shows. A refused write is reported and the dialog
// still closes: keeping it open would leave no way out while the file stays read-only.
void TSettingForm::done(int result)
{
    try {
        SaveSettings();
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
    QDialog::done(result);
}
