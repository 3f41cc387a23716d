#include "app/TForm1.h"
#include "config/Settings.h"
#include "grabber/TVideoGrabber.h"
#include "platform/audio/Audio.h"
#include "platform/ini/Ini.h"
#include "settings/AudioModel.h"
#include "settings/TBassRecord.h"
#include "settings/TSettingForm.h"
#include "tests/app/MakeForm.h"
#include "tests/support/TestSupport.h"
#include "engine/VideoDevices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {
using config::Key;

// Runs what a modal dialog's user does once the dialog opened by start() is up; false when none
// came up within 5 s.
bool whileModal(const std::function<void()> &start, const std::function<void(QWidget *)> &user)
{
    bool seen = false;
    QElapsedTimer clock;
    clock.start();
    std::function<void()> poll;
    poll = [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            seen = true;
            user(modal);
            return;
        }
        if (clock.elapsed() < 5000)
            QTimer::singleShot(20, poll);
    };
    QTimer::singleShot(20, poll);
    start();
    return seen;
}

std::unique_ptr<TForm1> connectedForm()
{
    auto form = makeForm();
    form->show();
    form->Commands->action(app::TCommands::Connect)->trigger();
    if (!QTest::qWaitFor([&] { return form->isConnected(); }, 10000))
        return nullptr;
    return form;
}
} // namespace

// The settings dialog, the main window's audio panel and the Stream Format dialog as views of the
// settings and sound models, driven through the real window on the test camera.
class TestSettingsViews : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { engine::setTestDevicesEnabled(true); }
    void cleanup() { engine::setTestDevicesEnabled(false); }

    // With "Recording Audio" on and the test server's tone playing, the dialog's meter moves with
    // the main window's: both bars show one level.
    void settingsMeterMovesWithMain()
    {
        if (!audio::PulseClient::instance().available())
            QSKIP("needs the test sound server (scripts/test-services.sh)");
        TempHome home;
        ini::writeInteger(home.configIni(), "audio", "capture", 1);
        DialogRecorder dialogs;
        auto form = connectedForm();
        QVERIFY(form);
        QVERIFY(form->CheckBox1->isChecked());
        QVERIFY(form->Audio->meterSource()->ready());
        QVERIFY(form->Timer4->isActive());

        QList<int> mainReadings, dialogReadings;
        const bool opened = whileModal([&] { form->Commands->action(app::TCommands::Settings)->trigger(); }, [&](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(form->SettingForm));
            QVERIFY(form->SettingForm->CheckBox1->isChecked());
            QElapsedTimer clock;
            clock.start();
            // The sine source hands out its sound in blocks of about 2 s.
            while (clock.elapsed() < 6000 && dialogReadings.size() < 3) {
                QTest::qWait(100);
                QCOMPARE(form->SettingForm->ProgressBar1->value(), form->ProgressBar1->value());
                if (form->ProgressBar1->value() > 0)
                    mainReadings << form->ProgressBar1->value();
                if (form->SettingForm->ProgressBar1->value() > 0)
                    dialogReadings << form->SettingForm->ProgressBar1->value();
            }
            form->SettingForm->Button1->click();
        });
        QVERIFY(opened);
        QVERIFY2(!mainReadings.isEmpty(), "the main meter never moved");
        QVERIFY2(!dialogReadings.isEmpty(), "the dialog's meter never moved");
        QVERIFY(dialogs.asked.isEmpty());
    }

    // The Stream Format dialog's rate takes effect, from "Size Settings..." and from the settings
    // dialog's "Device...": the settings hold it, the camera runs at it, the settings dialog shows
    // it and Config.ini stores it.
    void streamFormatRateTakesEffect_data()
    {
        QTest::addColumn<bool>("fromSettingsDialog");
        QTest::newRow("Size Settings...") << false;
        QTest::newRow("Device...") << true;
    }
    void streamFormatRateTakesEffect()
    {
        QFETCH(bool, fromSettingsDialog);
        TempHome home;
        DialogRecorder dialogs;
        auto form = connectedForm();
        QVERIFY(form);
        const int before = config::settings().value(Key::FrameRate);
        const int chosen = before == 25 ? 24 : 25;
        auto chooseRate = [&](QWidget *modal) {
            auto *rate = modal->findChild<QDoubleSpinBox *>(QStringLiteral("frameRate"));
            QVERIFY(rate);
            QCOMPARE(int(rate->value()), before); // it offers the rate in force
            // The settings' range, no wider.
            QCOMPARE(int(rate->minimum()), config::MinFrameRate);
            QCOMPARE(int(rate->maximum()), config::MaxFrameRate);
            rate->setValue(chosen);
            modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        };
        if (fromSettingsDialog) {
            QVERIFY(whileModal([&] { form->Commands->action(app::TCommands::Settings)->trigger(); }, [&](QWidget *settings) {
                QVERIFY(whileModal([&] { form->SettingForm->Button5->click(); }, chooseRate));
                QCOMPARE(form->SettingForm->TrackBar3->value(), chosen);
                QCOMPARE(form->SettingForm->sSpinEdit1->value(), chosen);
                static_cast<QDialog *>(settings)->accept();
            }));
        } else {
            QVERIFY(whileModal([&] { form->Commands->action(app::TCommands::Size)->trigger(); }, chooseRate));
        }
        QCOMPARE(config::settings().value(Key::FrameRate), chosen);
        QCOMPARE(ini::readInteger(home.configIni(), "Other", "FrameRate", 0), chosen);
        QCOMPARE(form->VideoGrabber1->FrameRate(), double(chosen));
        QTRY_VERIFY(form->VideoGrabber1->IsPreviewStarted());

        // The settings dialog shows the rate now in force and stores it when it closes.
        if (!fromSettingsDialog) {
            QVERIFY(whileModal([&] { form->Commands->action(app::TCommands::Settings)->trigger(); }, [&](QWidget *) {
                QCOMPARE(form->SettingForm->TrackBar3->value(), chosen);
                form->SettingForm->Button1->click();
            }));
        }
        QCOMPARE(ini::readInteger(home.configIni(), "Other", "FrameRate", 0), chosen);
        QVERIFY(dialogs.asked.isEmpty());
    }
};
ORVINTA_TEST(TestSettingsViews)
#include "tst_settingsviews.moc"
