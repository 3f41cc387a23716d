/*
 * Builds the settings dialog with its General, Video and Audio pages and keeps it in step with
 * config::Settings, AudioModel and the capture component. A user's change goes from a control to
 * one of these; the changed signals of the settings and the sound model then run render(), which
 * repaints the controls with their signals blocked. The lists of video devices, sizes and
 * compressors are copies in m_state, which sends no signal, so code that refills them calls
 * render() itself. Choices are kept as list indexes, with -1 for none. Showing the dialog loads
 * the stored settings and closing it saves them.
 */
#include "settings/TSettingForm.h"
#include "config/Settings.h"
#include "grabber/TVideoGrabber.h"
#include "platform/desktop/Autostart.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/AppError.h"
#include "platform/ui/Dialogs.h"
#include "settings/AudioModel.h"
#include "settings/AudioPanel.h"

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
#include <QToolButton>
#include <QVBoxLayout>

using config::Key;
using config::MaxLevel;

namespace {
// Compared with the names the component lists, so these must not be translated. ChooseCompressor()
// tries the video names in this order.
const QString VideoRecommended1 = QStringLiteral("Microsoft MPEG-4 VKI Codec V2");
const QString VideoRecommended2 = QStringLiteral("Microsoft MPEG-4 Video Codec V2");
const QString AudioRecommended = QStringLiteral("LAME Audio Encoder");

// The result can go straight to QComboBox::setCurrentIndex(), for which -1 means no selection.
int indexIn(const QStringList &items, int index) { return index >= 0 && index < items.size() ? index : -1; }

// Compares whole names, ignoring case: "lame audio encoder" matches "LAME Audio Encoder", a name
// with a version added does not. The first match wins; -1 means none.
int findName(const QStringList &items, const QString &name)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Refills the box only when its texts differ from the items. render() runs on each change of the
// settings or the sound model, up to ten times a second while the meter moves, and clearing the
// box each time would disturb a list the user has open. The blocker matters as well: clear() and
// the first added item would report indexes -1 and 0 as if the user had picked them, and for some
// lists that restarts the preview.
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

// Returns the widget with its own type, so a control can be created, named and assigned in one
// expression.
template <class T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

// The settings, grabber and sound model are kept by reference and must outlive the dialog. The
// pages are built first because naming, connecting and rendering use the controls they create.
TSettingForm::TSettingForm(config::Settings &settings, TVideoGrabber &grabber, AudioModel &audio, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_grabber(grabber), m_audio(audio), m_images(audioPanelImages())
{
    setObjectName(QStringLiteral("SettingForm"));
    setWindowTitle(tr("Settings"));
    // Replaces the flags instead of adding to them, so the title bar has just a title and a close
    // button and the window stays above the others.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(607, 509);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->setTabPosition(QTabWidget::West);
    //: Settings tab
    PageControl1->addTab(createGeneralPage(), tr("General"));
    //: Settings tab
    PageControl1->addTab(createVideoPage(), tr("Video"));
    //: Settings tab
    PageControl1->addTab(createAudioPage(), tr("Audio"));
    layout->addWidget(PageControl1, 1);

    auto *bottom = new QHBoxLayout;
    //: Button: the camera's picture settings
    Button4 = named(new QPushButton(tr("Adjust..."), this), "Button4");
    //: Button: the camera's own settings dialog
    Button5 = named(new QPushButton(tr("Device..."), this), "Button5");
    Button2 = named(new QPushButton(tr("Cancel"), this), "Button2");
    //: Button: reset the settings to their defaults
    Button3 = named(new QPushButton(tr("Default"), this), "Button3");
    Button1 = named(new QPushButton(tr("Close"), this), "Button1");
    Button2->hide();
    Button3->hide();
    Button1->setDefault(true);
    bottom->addWidget(Button4);
    bottom->addWidget(Button5);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    layout->addLayout(bottom);

    nameControls();
    // Connecting has to wait until the pages are complete. Filling ComboBox3 selects its first
    // item and setting a slider's range can move its value; with the handlers in place, both would
    // overwrite the stored output format and frame rate.
    connectControls();
    // The models' changes, whoever makes them, show here.
    connect(&m_settings, &config::Settings::changed, this, &TSettingForm::render);
    connect(&m_audio, &AudioModel::changed, this, &TSettingForm::render);

    // Creation: first page, the lists as the component has them, then the stored audio device.
    PageControl1->setCurrentIndex(0);
    FillChoiceList(m_state.videoDevices, m_settings, Key::Device, m_grabber.VideoDevices(), m_grabber.VideoDevice());
    // The video size is not a stored setting: the selection lives in m_state and follows what the
    // component reports.
    FillChoiceList(m_state.videoSizes, m_state.videoSize, m_grabber.VideoSizes(), m_grabber.VideoSize());
    FillChoiceList(m_state.videoCompressors, m_settings, Key::VideoCompressor, m_grabber.VideoCompressors(),
                   m_grabber.VideoCompressor());
    FillChoiceList(m_state.audioCompressors, m_settings, Key::AudioCompressor, m_grabber.AudioCompressors(),
                   m_grabber.AudioCompressor());
    try {
        // AudioModel's constructor may already have put the component's current device in the
        // settings, so the stored choice is read separately here. An index outside the present
        // list becomes -1. When reading fails the user gets a message and the dialog is still
        // built.
        m_audio.chooseDevice(indexIn(m_audio.devices(), m_settings.readStored(Key::AudioDevice)));
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
    // Needed even if no setting changed, since the lists put into m_state above send no signal.
    render();
}

TSettingForm::~TSettingForm() = default;

QWidget *TSettingForm::createGeneralPage()
{
    // Created without a parent; addTab() takes the page over.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(10);
    CheckBox3 = named(new QCheckBox(tr("Auto Start when the desktop session starts"), page), "CheckBox3");
    CheckBox5 = named(new QCheckBox(tr("Auto connect when program running"), page), "CheckBox5");
    CheckBox2 = named(new QCheckBox(tr("Play Sound after capture"), page), "CheckBox2");
    sCheckBox1 = named(new QCheckBox(tr("Check new update at startup"), page), "sCheckBox1");
    sCheckBox2 = named(new QCheckBox(tr("Show message when the save completed"), page), "sCheckBox2");
    CheckBox4 = named(new QCheckBox(tr("Minimize to the tray on close"), page), "CheckBox4");
    CheckBox4->hide();
    for (QCheckBox *b : {CheckBox3, CheckBox5, CheckBox2, sCheckBox1, sCheckBox2})
        v->addWidget(b);
    auto *group = named(new QGroupBox(tr("On window close"), page), "GroupBox3");
    auto *g = new QVBoxLayout(group);
    // Two radio buttons with the same parent exclude each other, which is why connectControls()
    // needs to listen only to this one.
    sRadioButton1 = named(new QRadioButton(tr("Minimize to Tray"), group), "sRadioButton1");
    sRadioButton2 = named(new QRadioButton(tr("Exit"), group), "sRadioButton2");
    sCheckBox3 = named(new QCheckBox(tr("Don't show it again"), group), "sCheckBox3");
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

    //: Group box title; & marks the key that moves the focus to its list
    auto *device = named(new QGroupBox(tr("&Webcam Device"), page), "GroupBox1");
    auto *d = new QHBoxLayout(device);
    cboVideoDevices = dropDown(device, "cboVideoDevices");
    SpeedButton1 = named(new QPushButton(tr("Refresh"), device), "SpeedButton1");
    d->addWidget(cboVideoDevices, 1);
    d->addWidget(SpeedButton1);
    v->addWidget(device);

    //: Group box title; the blanks around it are part of the look
    auto *compression = named(new QGroupBox(tr(" Video and Audio Compression "), page), "GroupBox4");
    auto *g = new QGridLayout(compression);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    ComboBox3 = dropDown(compression, "ComboBox3");
    // The position in this list is the value stored under Key::OutputFormat, so the order of the
    // texts is part of what a stored setting means.
    ComboBox3->addItems(engine::containerListTexts());
    g->addWidget(ui::captionFor(ComboBox3, tr("&Output Format:")), 0, 0);
    g->addWidget(ComboBox3, 0, 1, 1, 2);

    // The slider and the spin box are two views of Key::FrameRate with the same range. Moving
    // either stores the rate, and render() then sets the other.
    TrackBar3 = named(new QSlider(Qt::Horizontal, compression), "TrackBar3");
    TrackBar3->setRange(config::MinFrameRate, config::MaxFrameRate);
    TrackBar3->setSingleStep(1);
    TrackBar3->setPageStep(1);
    sSpinEdit1 = named(new QSpinBox(compression), "sSpinEdit1");
    sSpinEdit1->setRange(config::MinFrameRate, config::MaxFrameRate);
    // Arrows only: the value is never typed.
    if (auto *edit = sSpinEdit1->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    g->addWidget(ui::captionFor(TrackBar3, tr("&Frame Rate:")), 1, 0);
    g->addWidget(TrackBar3, 1, 1);
    g->addWidget(sSpinEdit1, 1, 2);

    cboVideoSizes = dropDown(compression, "cboVideoSizes");
    g->addWidget(ui::captionFor(cboVideoSizes, tr("Video &Size:")), 2, 0);
    g->addWidget(cboVideoSizes, 2, 1, 1, 2);

    cboVideoCompressors = dropDown(compression, "cboVideoCompressors");
    // Kept as a member, unlike the captions above, because render() hides it together with its
    // list.
    Label6 = named(ui::captionFor(cboVideoCompressors, tr("&Video Compressor:")), "Label6");
    SpeedButton19 = named(new QPushButton(tr("Settings"), compression), "SpeedButton19");
    Label2 = named(new QLabel(tr("Recommend (Microsoft MPEG-4 Codec V2)"), compression), "Label2");
    g->addWidget(Label6, 3, 0);
    g->addWidget(cboVideoCompressors, 3, 1);
    g->addWidget(SpeedButton19, 3, 2);
    g->addWidget(Label2, 4, 1, 1, 2);

    cboAudioCompressors = dropDown(compression, "cboAudioCompressors");
    Label16 = named(ui::captionFor(cboAudioCompressors, tr("&Audio Compressor:")), "Label16");
    SpeedButton21 = named(new QPushButton(tr("Settings"), compression), "SpeedButton21");
    Label3 = named(new QLabel(tr("Recommend (LAME Audio Encoder)"), compression), "Label3");
    g->addWidget(Label16, 5, 0);
    g->addWidget(cboAudioCompressors, 5, 1);
    g->addWidget(SpeedButton21, 5, 2);
    g->addWidget(Label3, 6, 1, 1, 2);

    // Row 7 stands in for rows 3 to 6: render() shows either the compressor controls or this text
    // with its H.264 button, depending on the output format.
    lblFormatEncoders = named(new QLabel(compression), "lblFormatEncoders");
    btnH264Settings = named(new QPushButton(tr("Settings"), compression), "btnH264Settings");
    btnH264Settings->setAccessibleName(tr("H.264 quality settings"));
    g->addWidget(lblFormatEncoders, 7, 0, 1, 2);
    g->addWidget(btnH264Settings, 7, 2);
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
    //: Check box: whether recordings have sound
    CheckBox1 = named(new QCheckBox(tr("Recording Audio"), page), "CheckBox1");
    v->addWidget(CheckBox1);

    // Holds the page's controls except CheckBox1, so render() can disable them in one call while
    // recording is off and the user can still switch it on again.
    GroupBox2 = named(new QGroupBox(page), "GroupBox2");
    auto *g = new QGridLayout(GroupBox2);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    cboAudioDevices = dropDown(GroupBox2, "cboAudioDevices");
    cboAudioInputs = dropDown(GroupBox2, "cboAudioInputs");
    cboAudioFormats = dropDown(GroupBox2, "cboAudioFormats");
    Label9 = named(new QLabel(tr("Recommend (44100 Hz, 16-bit Stereo)"), GroupBox2), "Label9");
    g->addWidget(ui::captionFor(cboAudioDevices, tr("Audio &Device:")), 0, 0);
    g->addWidget(cboAudioDevices, 0, 1);
    g->addWidget(ui::captionFor(cboAudioInputs, tr("Audio &Input:")), 1, 0);
    g->addWidget(cboAudioInputs, 1, 1);
    g->addWidget(ui::captionFor(cboAudioFormats, tr("Audio &Format:")), 2, 0);
    g->addWidget(cboAudioFormats, 2, 1);
    g->addWidget(Label9, 3, 1);

    tbrAudioInputBalance = named(new QSlider(Qt::Horizontal, GroupBox2), "tbrAudioInputBalance");
    // Takes the limits from the setting's own specification, so the slider and the stored balance
    // share one range.
    tbrAudioInputBalance->setRange(config::spec(Key::AudioBalance).min, config::spec(Key::AudioBalance).max);
    tbrAudioInputBalance->setValue(0);
    g->addWidget(ui::captionFor(tbrAudioInputBalance, tr("&Balance:")), 4, 0);
    g->addWidget(tbrAudioInputBalance, 4, 1);

    auto *levelRow = new QHBoxLayout;
    ProgressBar1 = named(new QProgressBar(GroupBox2), "ProgressBar1");
    ProgressBar1->setOrientation(Qt::Vertical);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedWidth(14);
    tbrAudioInputLevel = named(new QSlider(Qt::Vertical, GroupBox2), "tbrAudioInputLevel");
    // The main window's slider gets the same set-up, so a position means the same level on both.
    setUpLevelSlider(tbrAudioInputLevel);
    SpeedButton11 = named(new QToolButton(GroupBox2), "SpeedButton11");
    // Must be checkable: levelMuteClicked() is driven by toggled and needs to know whether the
    // button is now down or up.
    SpeedButton11->setCheckable(true);
    SpeedButton11->setAutoRaise(true);
    SpeedButton11->setIconSize(QSize(20, 20));
    //: Tooltip: silence the sound input
    SpeedButton11->setToolTip(tr("Mute"));
    levelRow->addWidget(ProgressBar1);
    levelRow->addWidget(tbrAudioInputLevel);
    levelRow->addWidget(SpeedButton11, 0, Qt::AlignBottom);
    levelRow->addStretch(1);
    g->addWidget(ui::captionFor(tbrAudioInputLevel, tr("&Volume:")), 5, 0, Qt::AlignTop);
    g->addLayout(levelRow, 5, 1);
    g->setRowStretch(5, 1);
    g->setColumnStretch(1, 1);
    v->addWidget(GroupBox2, 1);
    return page;
}

// What a screen reader calls the controls that show only a picture or a value, or that share a
// row's caption with another (the captions name the rest).
void TSettingForm::nameControls()
{
    const QList<QPair<QWidget *, QString>> names{
        {sSpinEdit1, tr("Frame Rate")},
        {ProgressBar1, tr("Sound level")},
        {SpeedButton11, tr("Mute")}};
    for (const auto &[control, name] : names)
        control->setAccessibleName(name);
    PageControl1->setAccessibleName(tr("Settings pages"));
}

// Wires the user's actions. render() sets the controls with their signals blocked, so a repaint
// does not come back through these handlers.
void TSettingForm::connectControls()
{
    // For on/off settings that need nothing beyond being stored. The key is captured by value
    // because this helper's arguments are gone when the signal arrives.
    auto flag = [this](QAbstractButton *box, Key key) {
        connect(box, &QAbstractButton::toggled, this, [this, key](bool on) { m_settings.set(key, on); });
    };
    flag(CheckBox5, Key::AutoConnect);
    flag(CheckBox2, Key::PlaySound);
    flag(sCheckBox1, Key::CheckUpdateOnStart);
    flag(sCheckBox2, Key::ShowSaveMessage);
    flag(sCheckBox3, Key::NotCloseAsk);
    // Choosing "Exit" unchecks this button, and its toggled(false) then stores MinitoTray as off,
    // so sRadioButton2 needs no connection.
    flag(sRadioButton1, Key::MinitoTray);
    // Not a stored setting: the choice waits in m_autoStart until SaveSettings() applies it to the
    // desktop's autostart entry.
    connect(CheckBox3, &QCheckBox::toggled, this, [this](bool on) { m_autoStart = on; });

    connect(cboVideoDevices, &QComboBox::currentIndexChanged, this, [this](int i) {
        // configureGrabber() does not handle Key::Device, so the component is told here, and the
        // preview restarts only after the switch.
        m_settings.set(Key::Device, i);
        m_grabber.setVideoDevice(i);
        restartPreview(m_grabber);
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        // Rebuilds the lists in the component first, then copies the new camera list. If that is
        // empty, FillChoiceList() leaves the stored device index as it was. The explicit render()
        // is there because a new list with an unchanged index would cause no signal.
        m_grabber.RefreshDevicesAndCompressorsLists();
        m_state.videoDevices.clear();
        FillChoiceList(m_state.videoDevices, m_settings, Key::Device, m_grabber.VideoDevices(),
                       m_grabber.VideoDevice());
        render();
        restartPreview(m_grabber);
    });
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this](int i) { m_settings.set(Key::OutputFormat, i); });
    connect(TrackBar3, &QSlider::valueChanged, this, [this](int v) { m_settings.set(Key::FrameRate, v); });
    connect(sSpinEdit1, &QSpinBox::valueChanged, this, [this](int v) { m_settings.set(Key::FrameRate, v); });
    // Kept in m_state and given to the component directly, since no setting stands behind it.
    connect(cboVideoSizes, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.videoSize = i;
        m_grabber.setVideoSize(i);
    });
    // Storing the index is enough, as configureGrabber() passes both compressors on to the
    // component.
    connect(cboVideoCompressors, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_settings.set(Key::VideoCompressor, i); });
    connect(cboAudioCompressors, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_settings.set(Key::AudioCompressor, i); });
    // Shared by the three compressor buttons. Once ShowDialog() returns, this window is raised and
    // activated again and the preview restarts. The handlers below hold copies of the lambda,
    // because this local one ends with connectControls().
    auto compressorDialog = [this](TDialog which) {
        m_grabber.ShowDialog(which);
        raise();
        activateWindow();
        restartPreview(m_grabber);
    };
    connect(SpeedButton19, &QPushButton::clicked, this, [compressorDialog] { compressorDialog(dlg_VideoCompressor); });
    connect(SpeedButton21, &QPushButton::clicked, this, [compressorDialog] { compressorDialog(dlg_AudioCompressor); });
    connect(btnH264Settings, &QPushButton::clicked, this, [compressorDialog] { compressorDialog(dlg_H264Compressor); });

    connect(CheckBox1, &QCheckBox::toggled, &m_audio, &AudioModel::setRecording);
    connect(cboAudioDevices, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The device reaches the component through the settings and configureGrabber() before the
        // preview restarts, provided that connection is in place.
        m_audio.chooseDevice(i);
        restartPreview(m_grabber);
    });
    // No preview restart here: chooseInput() switches the input and restarts the meter by itself.
    connect(cboAudioInputs, &QComboBox::currentIndexChanged, &m_audio, &AudioModel::chooseInput);
    connect(cboAudioFormats, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_audio.chooseFormat(i);
        restartPreview(m_grabber);
    });
    connect(tbrAudioInputLevel, &QSlider::valueChanged, &m_audio, &AudioModel::setLevel);
    connect(tbrAudioInputBalance, &QSlider::valueChanged, &m_audio, &AudioModel::setBalance);
    connect(SpeedButton11, &QToolButton::toggled, &m_audio, &AudioModel::levelMuteClicked);

    connect(Button4, &QPushButton::clicked, this, [this] { AdjustCommand(m_grabber); });
    connect(Button5, &QPushButton::clicked, this, [this] { StreamFormatCommand(m_settings, m_grabber); });
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Only this button hands the settings slider's position to the main window's slider.
        // accept() then leads to done(), which saves.
        m_audio.dialogClosed();
        accept();
    });
}

// Works on its arguments alone, with no use of the dialog's controls. If ShowDialog() returns
// false nothing is stored, but the preview restarts in either case. A failed write is shown to the
// user and does not prevent the restart.
void TSettingForm::StreamFormatCommand(config::Settings &settings, TVideoGrabber &grabber)
{
    // The rate chosen there is the program's frame rate from now on, as if set on the Video page,
    // and is stored at once: the settings dialog loads Config.ini whenever it is shown.
    if (grabber.ShowDialog(dlg_StreamConfig)) {
        try {
            settings.store(Key::FrameRate);
        } catch (const AppError &e) {
            ui::showError(e.message());
        }
    }
    restartPreview(grabber);
}

void TSettingForm::AdjustCommand(TVideoGrabber &grabber)
{
    grabber.ShowDialog(dlg_VideoDevice);
    restartPreview(grabber);
}

// ---- showing the state ----------------------------------------------------------------------

void TSettingForm::render()
{
    // Repaints the whole dialog from the models, whatever changed. It must stay free of writes to
    // them, since a write here would raise another change signal and start another repaint.
    const config::Settings &c = m_settings;
    const AudioModel &a = m_audio;
    quietly(CheckBox3, [&](auto *w) { w->setChecked(m_autoStart); });
    quietly(CheckBox5, [&](auto *w) { w->setChecked(c.flag(Key::AutoConnect)); });
    quietly(CheckBox2, [&](auto *w) { w->setChecked(c.flag(Key::PlaySound)); });
    quietly(sCheckBox1, [&](auto *w) { w->setChecked(c.flag(Key::CheckUpdateOnStart)); });
    quietly(sCheckBox2, [&](auto *w) { w->setChecked(c.flag(Key::ShowSaveMessage)); });
    quietly(sCheckBox3, [&](auto *w) { w->setChecked(c.flag(Key::NotCloseAsk)); });
    // Both buttons have to be set. Qt ignores unchecking the checked button of an exclusive pair,
    // so with MinitoTray off this line leaves sRadioButton1 checked, and checking sRadioButton2
    // below is what turns the pair over.
    quietly(sRadioButton1, [&](auto *w) { w->setChecked(c.flag(Key::MinitoTray)); });
    quietly(sRadioButton2, [&](auto *w) { w->setChecked(!c.flag(Key::MinitoTray)); });

    showList(cboVideoDevices, m_state.videoDevices, c.value(Key::Device));
    const int format = c.value(Key::OutputFormat);
    // An index outside the list shows as no selection, while the stored value stays as it is.
    quietly(ComboBox3, [&](auto *w) { w->setCurrentIndex(format >= 0 && format < w->count() ? format : -1); });
    // The captions and hints are included so that whole rows disappear together and not only the
    // lists.
    for (QWidget *w : std::initializer_list<QWidget *>{cboVideoCompressors, cboAudioCompressors, SpeedButton19,
                                                       SpeedButton21, Label6, Label2, Label3, Label16}) {
        w->setEnabled(compressorsEnabled());
        w->setVisible(compressorsShown());
    }
    lblFormatEncoders->setText(engine::containerEncodersText(container()));
    lblFormatEncoders->setVisible(!compressorsShown());
    btnH264Settings->setVisible(!compressorsShown());
    // Both frame rate controls are set from the one stored value; the blocked signals keep each
    // from storing it again.
    quietly(TrackBar3, [&](auto *w) { w->setValue(c.value(Key::FrameRate)); });
    quietly(sSpinEdit1, [&](auto *w) { w->setValue(c.value(Key::FrameRate)); });
    showList(cboVideoSizes, m_state.videoSizes, m_state.videoSize);
    showList(cboVideoCompressors, m_state.videoCompressors, c.value(Key::VideoCompressor));
    showList(cboAudioCompressors, m_state.audioCompressors, c.value(Key::AudioCompressor));

    quietly(CheckBox1, [&](auto *w) { w->setChecked(a.recording()); });
    GroupBox2->setEnabled(a.recording());
    showList(cboAudioDevices, a.devices(), a.device());
    showList(cboAudioInputs, a.inputs(), a.input());
    showList(cboAudioFormats, a.formats(), a.format());
    quietly(tbrAudioInputLevel, [&](auto *w) { w->setValue(a.level()); });
    quietly(tbrAudioInputBalance, [&](auto *w) { w->setValue(a.balance()); });
    quietly(SpeedButton11, [&](auto *w) { w->setChecked(a.levelMuted()); });
    SpeedButton11->setIcon(m_images.value(a.levelMuteImage()));
    // Nothing listens to the progress bar's signals, so it can be set directly.
    ProgressBar1->setValue(a.meter());
}

// Picks a compressor index for a loaded value. Any value but -1 counts as a choice and is only
// checked against the list: 7 with three items gives -1, with no search. For -1 the recommended
// names are looked up, then the first item is taken. With items "PCM" and "LAME Audio Encoder",
// stored -1 and video false, the result is 1; without the second item it is 0, and with an empty
// list -1.
int TSettingForm::ChooseCompressor(const QStringList &items, int stored, bool video)
{
    if (stored != -1)
        return indexIn(items, stored);
    const QStringList recommended = video ? QStringList{VideoRecommended1, VideoRecommended2}
                                          : QStringList{AudioRecommended};
    // The names form the outer loop, so the first recommended one wins even when the second stands
    // earlier in the component's list.
    for (const QString &name : recommended)
        if (int i = findName(items, name); i >= 0)
            return i;
    return indexIn(items, 0);
}

// An empty list empties the items but keeps the selection, so a choice is not lost while the
// component has nothing to offer.
void TSettingForm::FillChoiceList(QStringList &items, int &selected, const QStringList &list, int index)
{
    items = list;
    if (!items.isEmpty())
        selected = indexIn(items, index);
}

// Starts from the stored value, so with an empty list the same value is written back.
void TSettingForm::FillChoiceList(QStringList &items, config::Settings &settings, Key key, const QStringList &list,
                                  int index)
{
    int selected = settings.value(key);
    FillChoiceList(items, selected, list, index);
    settings.set(key, selected);
}

// The dialogs are reachable only while connected, but a camera can be lost while one is open: a
// change then must not open the camera behind a window that shows itself disconnected.
void TSettingForm::restartPreview(TVideoGrabber &grabber)
{
    // Starts the preview again only when it was already running, so calling this after a mere
    // change of settings is harmless while disconnected.
    if (grabber.IsPreviewStarted())
        grabber.StartPreview();
}


// ---- device reports ---------------------------------------------------------------------------

void TSettingForm::VideoDeviceSelected()
{
    // The sizes belong to the selected camera, so they are taken anew whenever another one is
    // reported.
    FillChoiceList(m_state.videoSizes, m_state.videoSize, m_grabber.VideoSizes(), m_grabber.VideoSize());
    render();
}

void TSettingForm::DeviceListsChanged(bool video)
{
    if (video) {
        FillChoiceList(m_state.videoDevices, m_settings, Key::Device, m_grabber.VideoDevices(),
                       m_grabber.VideoDevice());
        render();
    } else {
        // The sound model keeps its own device list and emits changed, which brings render() here
        // without a direct call.
        m_audio.devicesChanged();
    }
}

// ---- Config.ini -------------------------------------------------------------------------------

void TSettingForm::LoadSettings()
{
    config::Settings &c = m_settings;
    // Every key is read and set first; the sound model and the capture component follow the
    // values that changed. A value that is not a whole number is reported once, at the end.
    const QString error = c.load();
    // Sets the value to itself on purpose: this runs the model's recording step even when the load
    // changed nothing, so the meter timer and the pictures match the setting.
    m_audio.setRecording(m_audio.recording());
    // An index is good only for the cameras listed now: a stored 4 with two cameras becomes -1.
    // This has to come before the setVideoDevice() call below, which uses the corrected value.
    c.set(Key::Device, indexIn(m_state.videoDevices, c.value(Key::Device)));
    m_audio.resolveStoredChoices();
    // Loaded values of -1 are replaced here by a recommended compressor or the first in the list,
    // so the next save stores the index chosen here.
    c.set(Key::VideoCompressor, ChooseCompressor(m_state.videoCompressors, c.value(Key::VideoCompressor), true));
    c.set(Key::AudioCompressor, ChooseCompressor(m_state.audioCompressors, c.value(Key::AudioCompressor), false));
    // Asked of the desktop and not of the settings, so the box shows whether the autostart entry
    // exists at this moment.
    m_autoStart = autostart::exists();

    // Everything is handed to the component again because configureGrabber() reacts to change
    // signals, and a value equal to the one already held need not cause one.
    m_grabber.setVideoDevice(c.value(Key::Device));
    m_grabber.setAudioRecording(m_audio.recording());
    m_grabber.setAudioInput(m_audio.input());
    // Read after the input was set, so it is that input's level. It takes the place of the volume
    // just loaded, and the slider then shows what the device really has.
    m_audio.setLevel(MaxLevel - m_grabber.AudioInputLevel());
    m_grabber.setAudioInputBalance(m_audio.balance());
    // Repeats the level for the case where setLevel() met an unchanged value and so did nothing at
    // the component.
    m_grabber.setAudioInputLevel(MaxLevel - m_audio.level());
    m_grabber.setVideoCompressor(c.value(Key::VideoCompressor));
    m_grabber.setAudioCompressor(c.value(Key::AudioCompressor));
    render();
    if (!error.isEmpty())
        ui::showError(error);
}

void TSettingForm::SaveSettings()
{
    // The autostart entry is handed to save() as a callback, with this program's own path as what
    // to start. If save() throws, the preview restart below is skipped and done() reports the
    // error.
    m_settings.save([this] { autostart::apply(m_autoStart, QCoreApplication::applicationFilePath()); });
    restartPreview(m_grabber);
}

void TSettingForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events, such as restoring a minimized window, must not load again: that would
    // throw away changes made since the dialog was opened.
    if (!event->spontaneous())
        LoadSettings();
}

// Every way of closing stores what the dialog shows. A refused write is reported and the dialog
// still closes: keeping it open would leave no way out while the file stays read-only.
void TSettingForm::done(int result)
{
    // QDialog sends accept(), reject(), Esc and the title bar's close button through done(), so
    // this one place covers them.
    try {
        SaveSettings();
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
    // Stands outside the try block so that the dialog closes after a reported error as well.
    QDialog::done(result);
}
