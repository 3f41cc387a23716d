#pragma once
#include "engine/FFmpeg.h"

namespace engine {

// The conversion every MJPEG webcam picture needs: full-range ("JPEG") 4:2:2 or 4:2:0, as the
// MJPEG decoder hands it out, to the limited-range 4:2:0 the encoders take, at the same size.
// swscale has no direct path for it (it runs its general scaler for the range and the chroma
// rows); this does it in one vectorised pass, about six times faster. out may be smaller than in
// (its top left part is converted) and have odd sides. False (nothing written) for other formats
// or a larger out: the caller then uses swscale.
bool fullRangeToYuv420p(const AVFrame *in, AVFrame *out);

// The same conversion to two thirds of the size in each direction (each output sample the
// area-weighted mean of those it covers), in the same single pass: a 1920x1080 camera's picture
// decoded at half size (960x540) is then the 640x360 a window shows. in's sides are multiples
// of 6 and out's are two thirds of them; false (nothing written) otherwise.
bool fullRangeTwoThirdsToYuv420p(const AVFrame *in, AVFrame *out);
// The same for a strip of such a picture's rows, as a decoder hands them out: `rows` luma rows
// (with their chroma rows: as many in 4:2:2, half as many in 4:2:0) from the picture's row `top`,
// both multiples of 6, `width` wide, into the rows of out they shrink to.
bool fullRangeTwoThirdsRows(const uint8_t *const data[3], const int linesize[3], int width, int top, int rows,
                            bool is422, AVFrame *out);

// Shrinks a 4:2:0 picture k times (each output sample the mean of a k x k block): how the preview
// gets near its size cheaply, in one pass over the frame, before swscale works on it. out is in's
// size divided by k, rounded down; a chroma block cut short by the plane's edge is the mean of
// the samples it has. False (nothing written) unless both are 4:2:0 at those sizes and k is
// 2..kMaxShrinkFactor.
constexpr int kMaxShrinkFactor = 15;
bool shrinkYuv420p(const AVFrame *in, AVFrame *out, int k);

} // namespace engine
