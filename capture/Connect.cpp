/*
 * Splits connecting a webcam around the component's asynchronous start: one half selects the
 * device and requests the preview, the other takes the reported result and adds the watermark if
 * it is switched on.
 */
#include "capture/Connect.h"

#include "platform/ui/AppError.h"
#include "platform/ui/Dialogs.h"
#include "platform/desktop/ProgramTexts.h"
#include "grabber/TVideoGrabber.h"
#include "capture/WatermarkOverlay.h"
#include "watermark/WatermarkSettings.h"

#include <QCoreApplication>

namespace capture {

namespace {
void tell(QWidget *parent, const QString &text)
{
    ui::message(parent, text, program::ProductName, QMessageBox::NoIcon, QMessageBox::Ok);
}
} // namespace

bool BeginConnect(TVideoGrabber &grabber, int deviceIndex, QWidget *parent)
{
    grabber.setVideoSource(vs_VideoCaptureDevice);
    grabber.setVideoDevice(deviceIndex);
    // Tests only that some device exists; a deviceIndex of -1 still passes when the count is 1 or
    // more.
    if (grabber.VideoDevicesCount() <= 0) {
        tell(parent, QCoreApplication::translate("capture", "Not found webcam"));
        return false;
    }
    // True means the request was accepted, not that the camera is open.
    if (!grabber.StartPreview()) {
        tell(parent, QCoreApplication::translate("capture", "Can't connect WebCam"));
        return false;
    }
    return true;
}

bool FinishConnect(TVideoGrabber &grabber, bool success, QWidget *parent)
{
    if (!success) {
        tell(parent, QCoreApplication::translate("capture", "Can't connect WebCam"));
        return false;
    }
    // An AppError from either call ends here, so the result stays true; other exception types
    // reach the caller.
    try {
        if (watermark::readWatermarkSwitch(watermark::markIniPath()))
            ApplyWatermarkOverlay(grabber);
    } catch (const AppError &e) {
        ui::showError(e.message());
    }
    return true;
}

} // namespace capture
