#include "YuvConvert.h"

#include <algorithm>
#include <cstdint>

namespace grabber {

namespace {

// Luma 0..255 to 16..235: y * 219/255 + 16 in 8.8 fixed point (at most half a step off).
void lumaRow(const uint8_t *__restrict src, uint8_t *__restrict dst, int width)
{
    for (int x = 0; x < width; ++x)
        dst[x] = uint8_t((uint16_t(src[x] * 220u) + (16u << 8) + 128u) >> 8);
}

// Chroma 0..255 to 16..240 around 128: (c - 128) * 224/255 + 128, in 8.8 fixed point; two
// source rows (4:2:2) are averaged into one.
void chromaRow(const uint8_t *__restrict a, const uint8_t *__restrict b, uint8_t *__restrict dst, int width)
{
    for (int x = 0; x < width; ++x)
        dst[x] = uint8_t((uint16_t(((a[x] + b[x] + 1u) >> 1) * 225u) + 4096u) >> 8);
}

// A pair of neighbouring samples read as one 16-bit value: the sum of its two bytes is the same
// in either byte order, and a loop of whole pairs has only contiguous loads, which the compiler
// vectorises (reading every other byte it does not).
using SamplePair = uint16_t __attribute__((may_alias, aligned(1)));

// dst[x] is the rounded mean of the 2x2 block at 2x of rows a and b. A plane of odd width ends in
// a lone column, averaged over the two rows only.
void halveRow(const uint8_t *__restrict a, const uint8_t *__restrict b, uint8_t *__restrict dst, int outWidth,
              int inWidth)
{
    const int pairs = std::min(outWidth, inWidth / 2);
    const SamplePair *pa = reinterpret_cast<const SamplePair *>(a);
    const SamplePair *pb = reinterpret_cast<const SamplePair *>(b);
    for (int x = 0; x < pairs; ++x) {
        const uint16_t u = pa[x], v = pb[x];
        dst[x] = uint8_t((uint16_t(u & 0xff) + uint16_t(u >> 8) + uint16_t(v & 0xff) + uint16_t(v >> 8) + 2u) >> 2);
    }
    if (pairs < outWidth)
        dst[pairs] = uint8_t((a[2 * pairs] + b[2 * pairs] + 1u) >> 1);
}

} // namespace

bool halveYuv420p(const AVFrame *in, AVFrame *out)
{
    if (in->format != AV_PIX_FMT_YUV420P || out->format != AV_PIX_FMT_YUV420P || in->width < 2 ||
        in->height < 2 || out->width != in->width / 2 || out->height != in->height / 2)
        return false;
    for (int p = 0; p < 3; ++p) {
        // chroma planes are half the size, rounded up
        const int inW = p ? (in->width + 1) / 2 : in->width, inH = p ? (in->height + 1) / 2 : in->height;
        const int outW = p ? (out->width + 1) / 2 : out->width, outH = p ? (out->height + 1) / 2 : out->height;
        for (int y = 0; y < outH; ++y) {
            const uint8_t *a = in->data[p] + 2 * y * in->linesize[p];
            // a plane of odd height ends in a lone row, averaged with itself
            const uint8_t *b = 2 * y + 1 < inH ? a + in->linesize[p] : a;
            halveRow(a, b, out->data[p] + y * out->linesize[p], outW, inW);
        }
    }
    return true;
}

bool fullRangeToYuv420p(const AVFrame *in, AVFrame *out)
{
    const bool is422 = in->format == AV_PIX_FMT_YUVJ422P;
    const bool is420 = in->format == AV_PIX_FMT_YUVJ420P;
    if ((!is422 && !is420) || out->format != AV_PIX_FMT_YUV420P || out->width > in->width ||
        out->height > in->height || (out->width & 1) || (out->height & 1))
        return false;
    const int w = out->width, h = out->height;
    for (int y = 0; y < h; ++y)
        lumaRow(in->data[0] + y * in->linesize[0], out->data[0] + y * out->linesize[0], w);
    for (int p = 1; p <= 2; ++p) {
        for (int y = 0; y < h / 2; ++y) {
            // 4:2:0 input: the row is averaged with itself, which leaves it as it is.
            const uint8_t *a = in->data[p] + (is422 ? 2 * y : y) * in->linesize[p];
            const uint8_t *b = is422 ? a + in->linesize[p] : a;
            chromaRow(a, b, out->data[p] + y * out->linesize[p], w / 2);
        }
    }
    return true;
}

} // namespace grabber
