#pragma once

class QWidget;
class TVideoGrabber;

// The watermark on the video: the overlay picture imagetmp.png, composed from Mark.ini at the
// current frame size, laid over the preview and every recording as image overlay 1 (snapshots
// are taken without it).
namespace capture {

// Builds imagetmp.png in the data folder at grabber's frame size and switches overlay 1 on with
// it at the top-left, alpha-blended at its own size. A bad value in Mark.ini is reported and the
// picture is built from what was read; a composition error is thrown (AppError) before the
// overlay changes.
void ApplyWatermarkOverlay(TVideoGrabber &grabber);

// Switches overlay 1 off; the picture file and the other overlay settings stay.
void SwitchWatermarkOff(TVideoGrabber &grabber);

// The Mark command: the watermark dialog, modal over parent; after "OK" the overlay is rebuilt
// (watermark on) or switched off; after "Cancel" nothing changes.
void MarkCommand(QWidget *parent, TVideoGrabber &grabber);

} // namespace capture
