#pragma once
#include "FFmpeg.h"

namespace grabber {

// The conversion every MJPEG webcam picture needs: full-range ("JPEG") 4:2:2 or 4:2:0, as the
// MJPEG decoder hands it out, to the limited-range 4:2:0 the encoders take, at the same size.
// swscale has no direct path for it (it runs its general scaler for the range and the chroma
// rows); this does it in one vectorised pass, about six times faster. False (nothing written)
// for other formats or sizes: the caller then uses swscale.
bool fullRangeToYuv420p(const AVFrame *in, AVFrame *out);

// Halves a 4:2:0 picture (each output sample the mean of a 2x2 block): how the preview gets near
// its size cheaply before swscale works on it. out is in's size halved, rounded down; an odd
// chroma plane's last column or row is averaged with itself. False (nothing written) unless both
// are 4:2:0 at those sizes.
bool halveYuv420p(const AVFrame *in, AVFrame *out);

} // namespace grabber
