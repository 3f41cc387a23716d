#pragma once
#include "FFmpeg.h"

namespace grabber {

// The conversion every MJPEG webcam picture needs: full-range ("JPEG") 4:2:2 or 4:2:0, as the
// MJPEG decoder hands it out, to the limited-range 4:2:0 the encoders take, at the same size.
// swscale has no direct path for it (it runs its general scaler for the range and the chroma
// rows); this does it in one vectorised pass, about six times faster. False (nothing written)
// for other formats or sizes: the caller then uses swscale.
bool fullRangeToYuv420p(const AVFrame *in, AVFrame *out);

// Halves a 4:2:0 picture (each output sample the mean of four): how the preview gets near its
// size before swscale makes RGB of it, since swscale's downscaling costs per source pixel. out
// is w/2 x h/2; false (nothing written) unless in is 4:2:0 with sides that are multiples of 4.
bool halveYuv420p(const AVFrame *in, AVFrame *out);

} // namespace grabber
