// The capture component's own dialogs: camera settings, stream format, encoder settings.
#include "engine/Compressors.h"
#include "platform/ui/Dialogs.h"
#include "grabber/TVideoGrabber.h"
#include "engine/V4L2Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace engine;

// Builds an empty dialog with a form above a row of buttons. The form comes back through the out
// parameter for the caller to fill; the layout owns it, so it goes with the dialog. Ok ends exec()
// with Accepted; Cancel and Close both have the reject role and end it with Rejected.
static QDialog *makeDialog(QWidget *parent, const QString &title, QFormLayout **form, QDialogButtonBox::StandardButtons buttons)
{
    auto *dlg = new QDialog(parent);
    // The callers hold the dialog in a unique_ptr and read its fields after exec() returns, so
    // closing must not delete it.
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    dlg->setWindowTitle(title);
    auto *box = new QVBoxLayout(dlg);
    *form = new QFormLayout;
    box->addLayout(*form);
    auto *bb = new QDialogButtonBox(buttons, dlg);
    QObject::connect(bb, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(bb, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    box->addWidget(bb);
    return dlg;
}

// Builds one row for each control the camera reports. There is no Cancel: a change is already on
// the camera when the dialog closes, so the result says only whether the dialog was shown.
bool TVideoGrabber::showDeviceDialog()
{
    if (m_videoDevice < 0 || m_videoDevice >= m_devices.size()) {
        ui::message(this, tr("No video device is selected."), tr("Video Device"));
        return false;
    }
    const VideoDeviceInfo dev = m_devices[m_videoDevice];
    if (dev.test) {
        ui::message(this, tr("The test camera has no adjustable settings."), tr("Video Device"));
        return false;
    }
    const QList<CameraControl> controls = cameraControls(dev.path);
    if (controls.isEmpty()) {
        ui::message(this, tr("%1 reports no adjustable settings.").arg(dev.name),
                    tr("Video Device"));
        return false;
    }
    QFormLayout *form = nullptr;
    std::unique_ptr<QDialog> dlg(makeDialog(this, dev.name, &form, QDialogButtonBox::Close));
    // Each change goes to the camera at once, so the preview shows it while the dialog is open.
    // A change may make other controls active or inactive (automatic exposure holds the absolute
    // exposure): the camera is asked again after each, and inactive controls are shown disabled.
    const QString path = dev.path;
    // The slots reach this hash by reference, so it has to stay in scope for as long as the dialog
    // can send signals. It is filled row by row below, and an id that has no row gives a null
    // widget, which is skipped.
    QHash<quint32, QWidget *> widgets;
    auto set = [path, &widgets](quint32 id, int value) {
        setCameraControl(path, id, value);
        for (const CameraControl &now : cameraControls(path))
            if (QWidget *w = widgets.value(now.id))
                w->setEnabled(!now.inactive);
    };
    for (const CameraControl &c : controls) {
        const quint32 id = c.id;
        QWidget *widget;
        if (c.kind == CameraControl::Boolean) {
            auto *cb = new QCheckBox(dlg.get());
            cb->setChecked(c.value != 0);
            // Connected after the current value is set, here and for the other two kinds, so that
            // opening the dialog writes nothing to the camera.
            connect(cb, &QCheckBox::toggled, dlg.get(), [set, id](bool on) { set(id, on ? 1 : 0); });
            widget = cb;
        } else if (c.kind == CameraControl::Menu) {
            auto *combo = new QComboBox(dlg.get());
            // Unnamed entries are left out, so a row's position is not its value; the value
            // travels as item data instead. With a minimum of 0 and the names "A", "", "B", the
            // second row carries 2, and choosing it sends 2.
            for (int i = 0; i < c.menuItems.size(); ++i)
                if (!c.menuItems[i].isEmpty())
                    combo->addItem(c.menuItems[i], c.minimum + i);
            combo->setCurrentIndex(combo->findData(c.value));
            connect(combo, &QComboBox::currentIndexChanged, dlg.get(),
                    [set, id, combo](int) { set(id, combo->currentData().toInt()); });
            widget = combo;
        } else {
            auto *slider = new QSlider(Qt::Horizontal, dlg.get());
            // The range goes in before the value, because a slider cuts its value to the range it
            // has at that moment.
            slider->setRange(c.minimum, c.maximum);
            slider->setSingleStep(c.step);
            slider->setValue(c.value);
            connect(slider, &QSlider::valueChanged, dlg.get(), [set, id](int v) { set(id, v); });
            widget = slider;
        }
        widget->setEnabled(!c.inactive);
        widgets.insert(id, widget);
        form->addRow(c.name, widget);
    }
    dlg->exec();
    return true;
}

// Edits the output size and the frame rate together. Neither is touched until Ok; Cancel returns
// false and leaves both as they were.
bool TVideoGrabber::showStreamConfigDialog()
{
    if (m_videoDevice < 0 || m_videoDevice >= m_devices.size()) {
        ui::message(this, tr("No video device is selected."), tr("Stream Format"));
        return false;
    }
    QFormLayout *form = nullptr;
    std::unique_ptr<QDialog> dlg(makeDialog(this, tr("Stream Format"), &form,
                                            QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    auto *sizes = new QComboBox(dlg.get());
    sizes->setObjectName(QStringLiteral("sizes"));
    sizes->addItems(VideoSizes());
    // The rows are in the order of VideoSizes(), so the row number is the size index, both here
    // and when it is handed to setVideoSize() below.
    sizes->setCurrentIndex(m_videoSize);
    auto *rate = new QDoubleSpinBox(dlg.get());
    rate->setObjectName(QStringLiteral("frameRate"));
    rate->setRange(config::MinFrameRate, config::MaxFrameRate);
    rate->setDecimals(0);
    rate->setValue(FrameRate());
    form->addRow(tr("Output size"), sizes);
    form->addRow(tr("Frame rate"), rate);
    if (dlg->exec() != QDialog::Accepted)
        return false;
    setVideoSize(sizes->currentIndex());
    m_settings.set(config::Key::FrameRate, qRound(rate->value()));
    return true;
}

// Returns true only when Ok has stored a new quality.
bool TVideoGrabber::showH264Dialog()
{
    QFormLayout *form = nullptr;
    std::unique_ptr<QDialog> dlg(
        makeDialog(this, tr("H.264 (x264)"), &form, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    auto *spin = new QSpinBox(dlg.get());
    spin->setObjectName(QStringLiteral("value"));
    spin->setRange(0, kH264MaxCrf);
    spin->setValue(H264Quality());
    // The 51 in this label is plain text while the spin box takes its limit from kH264MaxCrf: a
    // change to one needs the other.
    form->addRow(tr("Quality (0 = lossless, 51 = smallest; %1 recommended)").arg(kH264DefaultCrf), spin);
    if (dlg->exec() != QDialog::Accepted)
        return false;
    setH264Quality(spin->value());
    return true;
}

// Shows the one setting of the chosen video or audio encoder, a bit rate or a quality. Returns
// true only when a value was stored, and false without a message when the index is outside the
// list.
bool TVideoGrabber::showCompressorDialog(bool video)
{
    const QList<Compressor> &list = video ? videoCompressors() : audioCompressors();
    const int index = video ? m_videoCompressor : m_audioCompressor;
    if (index < 0 || index >= list.size())
        return false;
    const Compressor &c = list[index];
    QFormLayout *form = nullptr;
    std::unique_ptr<QDialog> dlg(makeDialog(this, c.name, &form, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    // Only an audio encoder can be without a setting; a video encoder that takes no bit rate gets
    // the quality scale below.
    if (!c.usesBitRate && !video) {
        form->addRow(new QLabel(tr("This encoder has no settings."), dlg.get()));
        dlg->exec();
        return false;
    }
    auto *spin = new QSpinBox(dlg.get());
    spin->setObjectName(QStringLiteral("value"));
    if (c.usesBitRate) {
        spin->setRange(video ? 100 : 32, video ? 20000 : 320);
        spin->setSuffix(tr(" kbit/s"));
        form->addRow(tr("Bit rate"), spin);
    } else {
        spin->setRange(1, 31);
        form->addRow(tr("Quality (1 = best, 31 = smallest)"), spin);
    }
    // Set after the range, since a new spin box stops at 99 and would cut a bit rate of 5000 down
    // to that. For video the same stored number serves both scales: 5000 left by a bit rate
    // encoder shows as 31 on the quality scale, and Ok then stores 31.
    spin->setValue(video ? VideoCompressorQuality() : AudioCompressorBitRate());
    if (dlg->exec() != QDialog::Accepted)
        return false;
    if (video)
        setVideoCompressorQuality(spin->value());
    else
        setAudioCompressorBitRate(spin->value());
    return true;
}
