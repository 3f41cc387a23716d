/*
 * Lays the composed watermark picture over the grabber's video and takes it off again. The dialog
 * command ends in one of these two paths, chosen by the switch the dialog stored, and both address
 * the same overlay slot.
 */
#include "capture/WatermarkOverlay.h"

#include "watermark/ComposeWatermark.h"
#include "platform/ui/Dialogs.h"
#include "watermark/TMarkForm.h"
#include "grabber/TVideoGrabber.h"
#include "watermark/WatermarkSettings.h"

#include <memory>

namespace capture {

namespace {
constexpr int WatermarkOverlay = 1;
}

void ApplyWatermarkOverlay(TVideoGrabber &grabber)
{
    const QString path = watermark::overlayImagePath();
    watermark::ComposeOverlayFile(watermark::markIniPath(), path, grabber.VideoWidth(), grabber.VideoHeight());

    // The overlay setters below carry no index, so the slot has to be selected before them.
    grabber.setImageOverlaySelector(WatermarkOverlay);
    grabber.setImageOverlay_UseTransparentColor(true);
    grabber.setImageOverlay_Transparent(true);
    grabber.setImageOverlay_AlphaBlend(true);
    grabber.setImageOverlay_AlphaBlendValue(0);
    grabber.ImageOverlayFromImageFile(path);
    grabber.setImageOverlay_LeftLocation(0);
    grabber.setImageOverlay_TopLocation(0);
    // With -1 for both sizes the picture keeps its own size, which already matches the frame it
    // was composed for.
    grabber.setImageOverlay_Width(-1);
    grabber.setImageOverlay_Height(-1);
    grabber.setImageOverlayEnabled(true);
}

void SwitchWatermarkOff(TVideoGrabber &grabber)
{
    grabber.setImageOverlaySelector(WatermarkOverlay);
    grabber.setImageOverlayEnabled(false);
}

void MarkCommand(QWidget *parent, TVideoGrabber &grabber)
{
    auto form = std::make_unique<TMarkForm>(parent);
    if (form->exec() != QDialog::Accepted)
        return;
    // "OK" has stored Mark.ini and set the switch.
    form.reset();
    if (watermark::WatermarkEnabled()) {
        // Composing comes before the first overlay setter, so after an error shown here the
        // previous overlay is still in place.
        try {
            ApplyWatermarkOverlay(grabber);
        } catch (const AppError &e) {
            ui::showError(e.message());
        }
    } else {
        SwitchWatermarkOff(grabber);
    }
}

} // namespace capture
