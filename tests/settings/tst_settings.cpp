/*
 * Drives the settings dialog, the sound model and the capture component together and compares
 * three views of each setting: the widgets, the values in memory and the text in Config.ini. A
 * typical test builds a Fixture, creates the dialog with make(), writes keys into the file, calls
 * LoadSettings(), works the controls and then checks where the change arrived. Keys have to be in
 * the file before LoadSettings(), since that call carries them into memory and widgets. Compressor
 * choice and the meter's arithmetic are tested as plain functions without a dialog. Two sound
 * tests skip themselves unless the environment offers, or deliberately lacks, a sound server.
 */
#include "config/Settings.h"
#include "platform/audio/Audio.h"
#include "settings/AudioModel.h"
#include "settings/AudioPanel.h"
#include "settings/GrabberBinding.h"
#include "platform/desktop/Autostart.h"
#include "platform/ini/Ini.h"
#include "settings/TBassRecord.h"
#include "settings/TSettingForm.h"
#include "grabber/TVideoGrabber.h"
#include "tests/support/TestSupport.h"
#include "engine/VideoDevices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

using config::Key;

// A settings dialog over its own capture component and sound model, with a stand-in for the
// main window's audio panel, in a private HOME.
struct Fixture {
    // Member order matters here. The home is built first and destroyed last, so everything below
    // lives inside it; the sound model takes the settings and the grabber by reference and so
    // follows them; the timer reference is taken from the finished model. The dialog comes last
    // and is therefore destroyed before all it was given.
    TempHome home;
    config::Settings &settings = config::settings();
    TVideoGrabber grabber;
    AudioModel audio{settings, grabber, audio::PulseClient::instance()};
    QTimer &timer = *audio.levelTimer();
    QWidget panelHost;
    // The panel widgets are children of panelHost, which deletes them, so these raw pointers need
    // no cleanup and stay valid as long as the fixture.
    QCheckBox *record = new QCheckBox(&panelHost);
    QSlider *volume = new QSlider(&panelHost);
    QProgressBar *meter = new QProgressBar(&panelHost);
    QToolButton *mute = new QToolButton(&panelHost);
    QToolButton *expand = new QToolButton(&panelHost);
    std::unique_ptr<TSettingForm> form;

    Fixture()
    {
        // A QToolButton is not checkable by default, and setChecked() would then do nothing; the
        // mute tests read isChecked().
        mute->setCheckable(true);
        configureGrabber(settings, grabber);
        // The struct is filled by position, so the order of the five widgets has to match its
        // fields.
        bindAudioPanel(audio, MainAudioPanel{record, volume, meter, mute, expand});
    }
    // Builds the dialog on demand, so that a test can first change or remove Config.ini. A second
    // call destroys the earlier dialog, which leaves references returned before it dangling.
    TSettingForm &make()
    {
        form = std::make_unique<TSettingForm>(settings, grabber, audio);
        return *form;
    }
    QString ini() const { return home.configIni(); }
    // Writes straight to the file and leaves the values in memory alone; the program sees the
    // change only at the next load.
    void set(const char *section, const char *key, const QString &value)
    {
        ini::writeString(ini(), QString::fromLatin1(section), QString::fromLatin1(key), value);
    }
    // Reads the file, not memory, so it proves that a save took place. A missing key comes back as
    // "?", which no expected number can equal.
    QString stored(const char *section, const char *key) const
    {
        return ini::readString(ini(), QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("?"));
    }
};

// The keys of Config.ini in the order they appear in the file.
QStringList keysInFile(const QString &path)
{
    QFile f(path);
    // If the file cannot be opened, readAll() yields nothing and the result is an empty list,
    // which fails the caller's comparison.
    f.open(QIODevice::ReadOnly);
    QStringList keys;
    QString section;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // A header such as "[audio]" loses its first and last character and becomes the current
        // section; "capture=1" below it is then recorded as "audio/capture". Lines with neither a
        // bracket in front nor an equals sign are passed over.
        if (line.startsWith(u'['))
            section = line.mid(1, line.size() - 2);
        else if (line.contains(u'='))
            keys << section + u'/' + line.section(u'=', 0, 0);
    }
    return keys;
}

using Check = std::function<void(Fixture &)>;

} // namespace
// Lets a Check travel through QVariant, which addColumn and QFETCH need. The macro specializes a
// Qt template and so has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Check)

// The settings dialog: Config.ini load and save, its controls, and the sound input with its
// level meter against the test sound server's 440 Hz source.
class TestSettingForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the test devices are switched on before a
    // grabber exists.
    void initTestCase() { engine::setTestDevicesEnabled(true); }

    void noConfigIni()
    {
        Fixture f;
        // The file is removed before the dialog is built, so neither its construction nor the load
        // can find stored values.
        QFile::remove(f.ini());
        TSettingForm &form = f.make();
        // Created ahead of the load, because it has to be in place when a message would appear.
        DialogRecorder dialogs;
        form.LoadSettings();
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(form.cboVideoDevices->currentIndex(), 0);
        // The camera's sizes are listed from the start, its default chosen.
        QCOMPARE(form.cboVideoSizes->count(), f.grabber.VideoSizes().size());
        QCOMPARE(form.cboVideoSizes->currentText(), QStringLiteral("640x480"));
        // Without any sound input the list is empty and a combo box then has no current index,
        // hence -1 instead of 0.
        QCOMPARE(form.cboAudioDevices->currentIndex(), f.audio.devices().isEmpty() ? -1 : 0);
        QCOMPARE(form.cboVideoCompressors->currentIndex(), 0);
        QCOMPARE(form.cboAudioCompressors->currentIndex(), 0);
        QCOMPARE(form.tbrAudioInputBalance->value(), 0);
        QCOMPARE(form.tbrAudioInputLevel->value(), 0);
        QCOMPARE(form.TrackBar3->value(), 10);
        QCOMPARE(form.sSpinEdit1->value(), 10);
        QCOMPARE(form.ComboBox3->currentText(), QStringLiteral("AVI File"));
        QVERIFY(!form.CheckBox1->isChecked());
        QVERIFY(form.sRadioButton2->isChecked());
        for (QCheckBox *b : {form.CheckBox3, form.CheckBox5, form.CheckBox2, form.sCheckBox1, form.sCheckBox2,
                             form.sCheckBox3})
            QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
        // Every flag in memory ends up off.
        const config::Settings &app = f.settings;
        for (Key key : {Key::AutoConnect, Key::CheckUpdateOnStart, Key::ShowSaveMessage, Key::PlaySound,
                        Key::NotCloseAsk, Key::MinitoTray})
            QVERIFY2(!app.flag(key), config::spec(key).name);
        QCOMPARE(app.value(Key::FrameRate), 10);
        QCOMPARE(f.grabber.FrameRate(), 10.0);
    }

    // Closing without a change rewrites every key, in the save order; a new dialog loads them back.
    void saveOrderAndRoundTrip()
    {
        Fixture f;
        TSettingForm &form = f.make();
        form.LoadSettings();
        // As a user would: through the controls.
        form.CheckBox1->click();
        // Index 1 is WMV, which disables the compressor lists; the reload further down checks that
        // this state returns with the stored value.
        form.ComboBox3->setCurrentIndex(1);
        form.TrackBar3->setValue(25);
        form.tbrAudioInputBalance->setValue(-1200);
        form.CheckBox2->click();
        form.CheckBox5->click();
        form.sCheckBox2->click();
        form.sRadioButton1->click();
        // The list is disabled by now, but setCurrentIndex() works on a disabled widget all the
        // same. A click() on a disabled button would do nothing.
        form.cboVideoCompressors->setCurrentIndex(form.cboVideoCompressors->count() - 1);
        // No explicit save follows: closing by reject() has to write the file too, as the checks
        // below read it.
        form.reject();

        // The order in which a save writes the keys, across sections. It differs from the order in
        // the file, which is worked out next.
        const QStringList order{"Other/VideoDir", "Other/Device", "audio/capture", "audio/device", "audio/input",
                                "audio/format", "audio/balance", "audio/volume", "compression/video",
                                "compression/audio", "Other/PlaySound", "Other/AutoConnect", "Other/FrameRate",
                                "Other/OutputFormat", "Other/CheckUpdateOnStart", "Other/ShowSaveMessage",
                                "Other/NotCloseAsk", "Other/MinitoTray"};
        // One section per name: the file lists keys by section, each in the order first written.
        QStringList expected;
        // Sections appear in the order of their first key. "audio/capture" is written third, yet
        // in the file it follows all ten keys of "Other", because later "Other" keys join their
        // existing section.
        for (const char *section : {"Other", "audio", "compression"})
            for (const QString &k : order)
                if (k.startsWith(QLatin1String(section) + u'/'))
                    expected << k;
        QCOMPARE(keysInFile(f.ini()), expected);
        QCOMPARE(f.stored("Other", "FrameRate"), QStringLiteral("25"));
        QCOMPARE(f.stored("Other", "OutputFormat"), QStringLiteral("1"));
        QCOMPARE(f.stored("audio", "capture"), QStringLiteral("1"));
        QCOMPARE(f.stored("Other", "MinitoTray"), QStringLiteral("1"));
        QCOMPARE(f.settings.value(Key::OutputFormat), 1);
        QVERIFY(f.settings.flag(Key::ShowSaveMessage));
        // One value per key: what the dialog showed is what the program now runs with.
        QVERIFY(f.settings.flag(Key::AutoConnect));

        // Copied into locals before the second fixture is built, since that one starts the values
        // over and the originals may no longer be there to compare with.
        const int balance = f.settings.value(Key::AudioBalance);
        const int videoCompressor = f.settings.value(Key::VideoCompressor);
        const QString saved = f.ini();
        Fixture again; // a fresh program: every value as before the first load
        // QFile::copy() refuses to overwrite, so the second home's own Config.ini has to go first.
        // The condition also fails if that home had no such file.
        QVERIFY(QFile::remove(again.ini()) && QFile::copy(saved, again.ini()));
        // Shows that nothing carried over in memory; otherwise the checks after the reload could
        // pass without the file being read.
        QVERIFY(!again.settings.flag(Key::AutoConnect));
        TSettingForm &reload = again.make();
        reload.LoadSettings();
        const config::Settings &s = again.settings;
        QCOMPARE(again.audio.recording(), true);
        QCOMPARE(s.value(Key::OutputFormat), 1);
        QVERIFY(!reload.compressorsEnabled());
        QCOMPARE(s.value(Key::FrameRate), 25);
        QCOMPARE(reload.TrackBar3->value(), 25);
        QCOMPARE(s.value(Key::AudioBalance), balance);
        QCOMPARE(s.flag(Key::PlaySound), true);
        QCOMPARE(s.flag(Key::AutoConnect), true);
        QCOMPARE(s.flag(Key::ShowSaveMessage), true);
        QCOMPARE(s.flag(Key::MinitoTray), true);
        QCOMPARE(s.value(Key::VideoCompressor), videoCompressor);
    }

    void storedValues_data()
    {
        QTest::addColumn<QStringList>("lines"); // "section/key=value"
        QTest::addColumn<QString>("error");     // shown once; empty: nothing shown
        // Each row brings its own assertions as a function. A failing QVERIFY or QCOMPARE inside
        // it returns from that function only, but the failure is still recorded for the row.
        QTest::addColumn<Check>("check");
        // A value that is no integer is reported and skipped without ending the load: the capture
        // flag ahead of it and the frame rate of 25 behind it both arrive.
        QTest::newRow("Device=abc") << QStringList{"audio/capture=1", "Other/Device=abc", "Other/FrameRate=25"}
                                    << "'abc' is not a valid integer value" << Check([](Fixture &f) {
                                           // Read before the bad key, and after it: both applied.
                                           QVERIFY(f.audio.recording());
                                           QCOMPARE(f.settings.value(Key::FrameRate), 25);
                                       });
        // A stored 0 comes out as 10, the same rate as with no file at all, in slider, spin box
        // and setting alike.
        QTest::newRow("frame rate 0") << QStringList{"Other/FrameRate=0"} << "" << Check([](Fixture &f) {
            QCOMPARE(f.form->TrackBar3->value(), 10);
            QCOMPARE(f.form->sSpinEdit1->value(), 10);
            QCOMPARE(f.settings.value(Key::FrameRate), 10);
        });
        // A rate above the top is cut to 30, and the capture component gets the cut value, not the
        // 45 from the file.
        QTest::newRow("frame rate 45") << QStringList{"Other/FrameRate=45"} << "" << Check([](Fixture &f) {
            QCOMPARE(f.form->TrackBar3->value(), 30);
            QCOMPARE(f.form->sSpinEdit1->value(), 30);
            QCOMPARE(f.settings.value(Key::FrameRate), 30);
            QCOMPARE(f.grabber.FrameRate(), 30.0);
        });
        // An index beyond the list leaves the combo box without a selection, and saving then
        // stores -1 in place of the old number. For a compressor, -1 is the value that makes the
        // next load choose by name, as the following row shows.
        QTest::newRow("index past the end") << QStringList{"Other/Device=7", "compression/audio=99"} << ""
                                            << Check([](Fixture &f) {
                                                   QCOMPARE(f.form->cboVideoDevices->currentIndex(), -1);
                                                   QCOMPARE(f.form->cboAudioCompressors->currentIndex(), -1);
                                                   f.form->SaveSettings();
                                                   QCOMPARE(f.stored("Other", "Device"), QStringLiteral("-1"));
                                                   QCOMPARE(f.stored("compression", "audio"), QStringLiteral("-1"));
                                               });
        // With no compressor stored, the video list is searched by name instead of falling to its
        // first entry.
        QTest::newRow("compressor -1") << QStringList{"compression/video=-1", "compression/audio=-1"} << ""
                                       << Check([](Fixture &f) {
                                              QCOMPARE(f.form->cboVideoCompressors->currentText(),
                                                       QStringLiteral("Microsoft MPEG-4 Video Codec V2"));
                                              QCOMPARE(f.form->cboAudioCompressors->currentIndex(), 0);
                                          });
        QTest::newRow("NotCloseAsk then bad MinitoTray")
            << QStringList{"Other/NotCloseAsk=1", "Other/MinitoTray=abc"}
            << "'abc' is not a valid integer value" << Check([](Fixture &f) {
                   QVERIFY(f.settings.flag(Key::NotCloseAsk));
                   QVERIFY(f.settings.flag(Key::MinitoTray)); // as before the load
               });
        QTest::newRow("WMV") << QStringList{"Other/OutputFormat=1"} << "" << Check([](Fixture &f) {
            QCOMPARE(f.settings.value(Key::OutputFormat), 1);
            for (QWidget *w : std::initializer_list<QWidget *>{f.form->cboVideoCompressors, f.form->cboAudioCompressors,
                                                               f.form->SpeedButton19, f.form->SpeedButton21,
                                                               f.form->Label6, f.form->Label2, f.form->Label3,
                                                               f.form->Label16})
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            // Going back to AVI has to enable the lists again, so the state follows the format box
            // and is not fixed at load time.
            f.form->ComboBox3->setCurrentIndex(0);
            QVERIFY(f.form->cboVideoCompressors->isEnabled() && f.form->Label16->isEnabled());
        });
    }
    void storedValues()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, error);
        QFETCH(Check, check);
        Fixture f;
        TSettingForm &form = f.make();
        // Set in memory only, ahead of the load. The row with the bad MinitoTray value needs it
        // on: were it off, a value kept and a value reset to off would look the same.
        f.settings.set(Key::MinitoTray, true);
        for (const QString &l : lines) {
            // "Other/Device=abc" splits at the first slash into the section "Other" and
            // "Device=abc", then at the first equals sign into the key "Device" and the value
            // "abc". Any further equals sign would stay in the value.
            const QString section = l.section(u'/', 0, 0);
            const QString key = l.section(u'/', 1).section(u'=', 0, 0);
            ini::writeString(f.ini(), section, key, l.section(u'=', 1));
        }
        DialogRecorder dialogs;
        form.LoadSettings();
        // A mismatch returns from the test here, so the text of the first message is read only
        // when there is one.
        QCOMPARE(dialogs.asked.size(), error.isEmpty() ? 0 : 1);
        if (!error.isEmpty())
            QCOMPARE(dialogs.asked[0].text, error);
        // Runs after the messages were counted, so anything the row's function does, such as
        // saving, cannot disturb that count.
        check(f);
    }

    // The output format list, and what the dialog shows of the encoders for each stored value:
    // the compressor lists apply to AVI only; MP4 and MKV name their own encoders instead.
    void outputFormatShowsItsEncoders_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");          // the list's index
        QTest::addColumn<bool>("compressors");   // lists visible
        QTest::addColumn<bool>("enabled");       // and enabled
        QTest::addColumn<QString>("encoders");   // the fixed encoders' text, "" = hidden
        QTest::newRow("AVI") << 0 << 0 << true << true << "";
        QTest::newRow("WMV") << 1 << 1 << true << false << "";
        QTest::newRow("MP4") << 2 << 2 << false << false << "Video: H.264 (x264), Audio: AAC 128 kbit/s";
        QTest::newRow("MKV") << 3 << 3 << false << false << "Video: H.264 (x264), Audio: Opus 96 kbit/s";
        // A number outside the list selects nothing, but the compressor widgets behave as for WMV:
        // visible and disabled. Since the test also saves, it shows that 7 goes back as 7 and is
        // not replaced by the list's -1.
        QTest::newRow("unknown value: as WMV") << 7 << -1 << true << false << "";
    }
    void outputFormatShowsItsEncoders()
    {
        QFETCH(int, stored);
        QFETCH(bool, compressors);
        QFETCH(bool, enabled);
        QFETCH(QString, encoders);
        Fixture f;
        TSettingForm &form = f.make();
        ini::writeString(f.ini(), "Other", "OutputFormat", QString::number(stored));
        form.LoadSettings();
        QStringList items;
        for (int i = 0; i < form.ComboBox3->count(); ++i)
            items << form.ComboBox3->itemText(i);
        QCOMPARE(items, (QStringList{"AVI File", "WMV File", "MP4 File (H.264 + AAC)", "MKV File (H.264 + Opus)"}));
        // QTEST compares directly with the named column of the current row, which is why "shown"
        // is not fetched above.
        QTEST(form.ComboBox3->currentIndex(), "shown");
        for (QWidget *w : std::initializer_list<QWidget *>{form.cboVideoCompressors, form.cboAudioCompressors,
                                                           form.SpeedButton19, form.SpeedButton21, form.Label6,
                                                           form.Label2, form.Label3, form.Label16}) {
            // The dialog is never shown in this test, so isVisible() would be false for every
            // widget in it. isHidden() tells whether the widget itself was hidden. With
            // compressors true it has to be false, and the other way round.
            QVERIFY2(w->isHidden() != compressors, qPrintable(w->objectName()));
            QVERIFY2(w->isEnabled() == enabled, qPrintable(w->objectName()));
        }
        QCOMPARE(form.lblFormatEncoders->isHidden(), encoders.isEmpty());
        QCOMPARE(form.btnH264Settings->isHidden(), encoders.isEmpty());
        if (!encoders.isEmpty())
            QCOMPARE(form.lblFormatEncoders->text(), encoders);
        // Stored as chosen: the value goes back unchanged.
        form.SaveSettings();
        QCOMPARE(f.stored("Other", "OutputFormat"), QString::number(stored));
    }

    void chooseCompressor_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("chosen");
        // The second entry is in lower case, so the rows that choose it also show that names are
        // matched without regard to case.
        const QStringList both{"Motion JPEG", "microsoft mpeg-4 video codec v2", "Microsoft MPEG-4 VKI Codec V2"};
        // Entries 1 and 2 both suit, and 2 wins: the order of preference decides, not the order of
        // the list.
        QTest::newRow("VKI first") << both << -1 << true << 2;
        QTest::newRow("Video Codec V2 without VKI") << both.mid(0, 2) << -1 << true << 1;
        QTest::newRow("neither") << QStringList{"Motion JPEG", "H.264"} << -1 << true << 0;
        // A stored index that is valid is kept, even though the list holds the preferred name at
        // 2.
        QTest::newRow("stored index") << both << 1 << true << 1;
        QTest::newRow("LAME") << QStringList{"PCM 16-bit", "LAME Audio Encoder"} << -1 << false << 1;
        QTest::newRow("no LAME") << QStringList{"PCM 16-bit", "AC-3"} << -1 << false << 0;
        // With nothing to choose from the answer is -1, while a list without a preferred name
        // falls back to its first entry, 0.
        QTest::newRow("empty list") << QStringList() << -1 << false << -1;
    }
    void chooseCompressor()
    {
        QFETCH(QStringList, items);
        QFETCH(int, stored);
        QFETCH(bool, video);
        QFETCH(int, chosen);
        // The choice is a static function of list, stored index and kind, so it needs neither
        // dialog nor fixture.
        QCOMPARE(TSettingForm::ChooseCompressor(items, stored, video), chosen);
    }

    void frameRateControlsInStep()
    {
        Fixture f;
        TSettingForm &form = f.make();
        form.LoadSettings();
        // Each control is moved in turn and the other one is read, so both directions of the link
        // are covered, along with the setting and the capture component behind them.
        form.TrackBar3->setValue(17);
        QCOMPARE(form.sSpinEdit1->value(), 17);
        QCOMPARE(f.settings.value(Key::FrameRate), 17);
        form.sSpinEdit1->stepUp();
        QCOMPARE(form.TrackBar3->value(), 18);
        QCOMPARE(f.grabber.FrameRate(), 18.0);
        // A value past the top ends at 30 on the slider, the same limit that a stored 45 meets on
        // load.
        form.sSpinEdit1->setValue(99);
        QCOMPARE(form.TrackBar3->value(), 30);
    }

    void autostartBox()
    {
        Fixture f;
        TSettingForm &form = f.make();
        // The box mirrors whether the autostart entry exists and is refreshed whenever the dialog
        // is shown, so each step below closes the dialog and shows it again.
        form.show();
        QVERIFY(!form.CheckBox3->isChecked());
        form.CheckBox3->click();
        form.Button1->click();
        QVERIFY(autostart::exists());
        form.show();
        QVERIFY(form.CheckBox3->isChecked());
        form.reject();
        // The entry is deleted behind the dialog's back while the box was last ticked; showing it
        // again has to read the real state and not the remembered one.
        QFile::remove(autostart::entryPath());
        form.show();
        QVERIFY(!form.CheckBox3->isChecked());
        form.CheckBox3->click();
        // Closing by reject() applies the box just as Button1 does, here creating the entry and
        // further down removing it.
        form.reject();
        QVERIFY(autostart::exists());
        form.show();
        form.CheckBox3->click();
        form.reject();
        QVERIFY(!autostart::exists());
    }

    // A read-only Config.ini is reported and the dialog still closes.
    void refusedSaveStillCloses()
    {
        Fixture f;
        TSettingForm &form = f.make();
        form.show();
        // Locked only after the dialog is open, so that the refusal hits the save and not the
        // opening.
        QFile::setPermissions(f.ini(), QFileDevice::ReadOwner);
        DialogRecorder dialogs;
        form.Button1->click();
        // Write permission returns before the first assertion, because a failing QVERIFY leaves
        // the function at once and the file would stay locked.
        QFile::setPermissions(f.ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(form.isHidden());
        // One message in all, although a save writes eighteen keys: the refusal is not reported
        // key by key.
        QCOMPARE(dialogs.asked.size(), 1);
        QVERIFY(dialogs.asked[0].text.startsWith(QLatin1String("Unable to write to ")));
    }

    void meterFormula_data()
    {
        // The peaks of two channels share one number, one in the low and one in the high 16 bits,
        // with 32768 as full scale. The louder one counts, and r adds 0 to 9 points to a base of
        // 90 percent.
        QTest::addColumn<quint32>("peaks");
        QTest::addColumn<float>("gain");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("level");
        QTest::newRow("full scale, r 0") << quint32(32768) << 1.0f << 0 << 90;
        // The unsigned suffix is needed: 32768 shifted by 16 is 2 to the power of 31, which does
        // not fit a signed 32-bit int.
        QTest::newRow("full scale, r 9") << quint32(32768u << 16) << 1.0f << 9 << 99;
        QTest::newRow("louder channel counts") << (quint32(100) | (quint32(16384) << 16)) << 1.0f << 0 << 45;
        // Worked through: full scale times gain 0.8 times 95 percent gives 76.
        QTest::newRow("design gain") << quint32(32768) << 0.8f << 5 << 76;
        // The product is 100 x 0.01 x 0.99 = 0.99, and the result 0 shows that the fraction is
        // dropped, not rounded.
        QTest::newRow("muted gain") << quint32(32768) << 0.01f << 9 << 0;
        QTest::newRow("silence") << quint32(0) << 1.0f << 9 << 0;
    }
    void meterFormula()
    {
        QFETCH(quint32, peaks);
        QFETCH(float, gain);
        QFETCH(int, r);
        QFETCH(int, level);
        QCOMPARE(TBassRecord::meterLevel(peaks, gain, r), level);
    }

    // The meter at full level reads the sine source's peak scaled as the formula says; muted, the
    // source's volume is 0 and the meter near 0.
    void meterReadsTheSource()
    {
        if (!audio::PulseClient::instance().available())
            QSKIP("needs the test sound server (scripts/test-services.sh)");
        Fixture f;
        TSettingForm &form = f.make();
        QVERIFY(f.audio.meterSource()->ready());
        f.audio.setRecording(true);
        f.audio.deviceSelected();
        QVERIFY(f.timer.isActive());
        f.timer.stop(); // the ticks below are the test's own: each reads what arrived since the last
        // The panel's slider runs upside down: position 0 is the full input level 65535, and
        // position 65535 is level 0. The model is also told directly, because setValue() sends no
        // signal when the slider already stands at 0.
        f.volume->setValue(0);
        f.audio.setPanelVolume(0);
        QCOMPARE(f.audio.meterSource()->gain(), 1.0f);
        QCOMPARE(f.grabber.AudioInputLevel(), 65535);

        // What the source really peaks at, measured apart from the meter. The test server's sine
        // source hands out its sound in blocks of about 2 s.
        audio::AudioCapture probe;
        // The callback is empty because only the peak kept by the capture matters here, not the
        // samples.
        QVERIFY(probe.start(f.grabber.AudioDeviceSource(f.audio.device()),
                            audio::AudioFormat{44100, 2}, [](const int16_t *, int, qint64) {}));
        int peak = 0;
        // The expression is evaluated again until it holds, and max() keeps the highest peak over
        // those polls. Five seconds leave room for more than two of the source's blocks.
        QTRY_VERIFY_WITH_TIMEOUT((peak = std::max(peak, probe.takePeak())) > 1000, 5000);
        probe.stop();
        // The range covers the formula for r from 0 to 9, widened by one on each side for dropped
        // fractions. A peak of 16384 gives 44 to 50.
        const int low = int(0.90 * peak * 100 / 32768) - 1, high = int(0.99 * (peak + 1) * 100 / 32768) + 1;

        // Ticks read what arrived since the last one: the bars move with each block.
        QList<int> readings;
        QElapsedTimer clock;
        clock.start();
        // Stops at two readings above 0 or after five seconds. Ticks that fall between two blocks
        // read 0 and are left out, as they say nothing about the scale.
        while (clock.elapsed() < 5000 && readings.size() < 2) {
            QTest::qWait(100);
            f.audio.tick();
            QCOMPARE(form.ProgressBar1->value(), f.meter->value());
            if (f.meter->value() > 0)
                readings << f.meter->value();
        }
        // Without this check an empty list would let the loop below pass without testing anything.
        QVERIFY(!readings.isEmpty());
        for (int v : readings)
            QVERIFY2(v >= low && v <= high, qPrintable(QStringLiteral("%1 not in %2..%3").arg(v).arg(low).arg(high)));

        // Muted from the main window: level 0 at the source, gain 0.01.
        f.audio.panelMuteClicked(true);
        QCOMPARE(f.volume->value(), 65535);
        QCOMPARE(f.grabber.AudioInputLevel(), 0);
        QCOMPARE(f.audio.meterSource()->gain(), 0.01f);
        // The block under way may still carry sound from before; the next ones are silent.
        QTest::qWait(2500);
        // This tick uses up what piled up during the wait, sound from before the mute included, so
        // the loop below sees only what arrives later.
        f.audio.tick();
        clock.restart();
        while (clock.elapsed() < 2500) {
            QTest::qWait(100);
            f.audio.tick();
            QVERIFY2(f.meter->value() <= 1, qPrintable(QString::number(f.meter->value())));
        }
        f.audio.panelMuteClicked(false);
        QCOMPARE(f.grabber.AudioInputLevel(), 65535);
    }

    void recordOffClearsBoth()
    {
        Fixture f;
        TSettingForm &form = f.make();
        // Switched on first, so that every state checked after switching off is a real change and
        // not just how the widgets started.
        f.audio.setRecording(true);
        QVERIFY(f.volume->isEnabled() && form.tbrAudioInputLevel->isEnabled());
        f.audio.setRecording(false);
        QVERIFY(!form.CheckBox1->isChecked());
        QVERIFY(!f.record->isChecked());
        QCOMPARE(f.meter->value(), 0);
        QCOMPARE(form.ProgressBar1->value(), 0);
        for (QWidget *w : std::initializer_list<QWidget *>{f.volume, f.mute, f.meter, form.tbrAudioInputLevel,
                                                           form.SpeedButton11, form.tbrAudioInputBalance,
                                                           form.cboAudioDevices})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!f.timer.isActive());
        QCOMPARE(f.audio.expandImage(), 2);
        QVERIFY(!f.grabber.AudioRecording());
        // The same switch worked from the dialog's side: its box has to reach the main panel, the
        // timer and the capture component.
        form.CheckBox1->click();
        QVERIFY(f.record->isChecked() && f.volume->isEnabled() && f.timer.isActive());
        QVERIFY(f.grabber.AudioRecording());
    }

    // The sound source is the settings' alone: the capture component follows the device and
    // format read from Config.ini or chosen in the dialog, and a device chosen anew keeps the
    // chosen format.
    void soundSourceFollowsSettings()
    {
        Fixture f;
        f.set("audio", "device", "0");
        f.set("audio", "format", "3");
        TSettingForm &form = f.make();
        QVERIFY(!f.audio.devices().isEmpty());
        // Format 5 is chosen further down, so the list needs at least six entries.
        QVERIFY(f.audio.formats().size() > 5);
        form.LoadSettings();
        QCOMPARE(f.grabber.AudioDevice(), 0);
        QCOMPARE(f.grabber.AudioFormat(), 3);
        form.cboAudioFormats->setCurrentIndex(5);
        QCOMPARE(f.grabber.AudioFormat(), 5);
        // Dropping the device first makes the next choice of index 0 a real change; setting a
        // combo box to the index it already has sends no signal.
        f.audio.chooseDevice(-1);
        QCOMPARE(f.grabber.AudioDevice(), -1);
        QCOMPARE(form.cboAudioDevices->currentIndex(), -1);
        form.cboAudioDevices->setCurrentIndex(0);
        QCOMPARE(f.grabber.AudioDevice(), 0);
        QCOMPARE(f.grabber.AudioFormat(), 5);
        QCOMPARE(f.settings.value(Key::AudioFormat), 5);
    }

    // The edge cases of the volume sliders and mute buttons.
    void slidersAndMute()
    {
        Fixture f;
        TSettingForm &form = f.make();
        // Main slider to the bottom: mute down, image 1; pressing the button up again moves the
        // slider to the position remembered at the last mute: the top, as it was never pressed.
        f.audio.setPanelVolume(65535);
        QVERIFY(f.mute->isChecked());
        QCOMPARE(f.audio.panelMuteImage(), 1);
        QCOMPARE(f.audio.expandImage(), 1);
        f.audio.panelMuteClicked(false);
        QCOMPARE(f.volume->value(), 0);
        QVERIFY(!f.mute->isChecked());
        QCOMPARE(f.audio.panelMuteImage(), 0);
        // Mute remembers the position and brings it back.
        f.audio.setPanelVolume(20000);
        f.audio.panelMuteClicked(true);
        QCOMPARE(f.volume->value(), 65535);
        f.audio.panelMuteClicked(false);
        QCOMPARE(f.volume->value(), 20000);
        // The settings slider moves the main one; the main one reaches the settings slider only
        // through "Close".
        form.tbrAudioInputLevel->setValue(30000);
        QCOMPARE(f.volume->value(), 30000);
        f.audio.setPanelVolume(100);
        QCOMPARE(form.tbrAudioInputLevel->value(), 30000);
        // The dialog's own mute button moves both sliders to the bottom and remembers the dialog's
        // position, 30000, not the 100 that the main slider had.
        form.SpeedButton11->click();
        QCOMPARE(form.tbrAudioInputLevel->value(), 65535);
        QVERIFY(form.SpeedButton11->isChecked());
        QCOMPARE(f.volume->value(), 65535);
        form.SpeedButton11->click();
        QCOMPARE(form.tbrAudioInputLevel->value(), 30000);
        form.show();
        // Read after show() instead of assuming 30000, so the test does not depend on what showing
        // the dialog does to the slider.
        const int level = form.tbrAudioInputLevel->value();
        f.audio.setPanelVolume(level + 5);
        QCOMPARE(form.tbrAudioInputLevel->value(), level);
        // Closing with Button1 hands the dialog's level to the main slider, which undoes the shift
        // by 5 made just above.
        form.Button1->click();
        QCOMPARE(f.volume->value(), level);
    }

    // Without a sound server (its own CTest entry points PULSE_SERVER nowhere) the meter is not
    // ready: the first tick switches the timer off and the bars stay at 0.
    void noSoundServer()
    {
        if (!qEnvironmentVariable("PULSE_SERVER").contains(QLatin1String("nonexistent")))
            QSKIP("run by tst_settings_noserver");
        Fixture f;
        TSettingForm &form = f.make();
        QVERIFY(!f.audio.meterSource()->ready());
        f.audio.setRecording(true);
        // Switching recording on starts the timer without asking whether the meter is ready; only
        // the first tick finds out and stops it.
        QVERIFY(f.timer.isActive());
        f.audio.tick();
        QVERIFY(!f.timer.isActive());
        QCOMPARE(f.meter->value(), 0);
        QCOMPARE(form.ProgressBar1->value(), 0);
        // Everything else works: the dialog loads and saves.
        form.show();
        form.Button1->click();
        QCOMPARE(f.stored("Other", "FrameRate"), QStringLiteral("10"));
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestSettingForm)
#include "tst_settings.moc"
