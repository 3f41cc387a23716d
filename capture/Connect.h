#pragma once

class QWidget;
class TVideoGrabber;

// The connect command's work on the capture component. Opening a camera ends in the component's
// OnPreviewStarted event, so connecting is two steps: the window stays responsive in between and
// keeps its connect command from running twice.
namespace capture {

// Chooses the webcam (deviceIndex from the settings dialog's list, -1 for none) and asks the
// component to open it. False when there is nothing to wait for: "Not found webcam" (no device)
// or "Can't connect WebCam" has been shown over parent.
bool BeginConnect(TVideoGrabber &grabber, int deviceIndex, QWidget *parent);

// The camera's answer to BeginConnect. On failure shows "Can't connect WebCam" and returns
// false. On success reads the watermark switch of Mark.ini and, when it is on, lays the
// watermark over the video; a bad Mark.ini or a failed composition is reported and the webcam
// stays connected without it. Returns true.
bool FinishConnect(TVideoGrabber &grabber, bool success, QWidget *parent);

} // namespace capture
