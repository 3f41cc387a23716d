#include "engine/YuvConvert.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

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

// dst[x] is the rounded mean of the 2x2 block at 2x of rows a and b (b is a for a plane's lone
// last row). A plane of odd width ends in a lone column, averaged over the two rows only.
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

// Four neighbouring samples read as one 32-bit value, for the same reason.
using SampleQuad = uint32_t __attribute__((may_alias, aligned(1)));

uint32_t byteSum(uint32_t q)
{
    const uint32_t pairs = (q & 0x00ff00ffu) + ((q >> 8) & 0x00ff00ffu);
    return (pairs & 0xffffu) + (pairs >> 16);
}

// dst[x] is the rounded mean of the 4x4 block at 4x of rows r[0..4), for `blocks` whole blocks.
void quarterRow(const uint8_t *const *r, uint8_t *__restrict dst, int blocks)
{
    const SampleQuad *a = reinterpret_cast<const SampleQuad *>(r[0]), *b = reinterpret_cast<const SampleQuad *>(r[1]),
                     *c = reinterpret_cast<const SampleQuad *>(r[2]), *d = reinterpret_cast<const SampleQuad *>(r[3]);
    for (int x = 0; x < blocks; ++x)
        dst[x] = uint8_t((byteSum(a[x]) + byteSum(b[x]) + byteSum(c[x]) + byteSum(d[x]) + 8u) >> 4);
}

// The rounded mean of a sum of `count` 8-bit samples by multiplication, with the reciprocal
// rounded up: exact for every such sum when the fixed point has 16 fractional bits and count is
// at most 16 (so the loops stay in 16 bits, which the compiler vectorises best), or 24 bits and
// count below 256.
template <typename T, int Bits>
struct Mean {
    explicit Mean(uint32_t count) : half(T(count / 2)), factor(T(((1u << Bits) + count - 1) / count)) {}
    // the product's high half, truncated to T: in 16 bits the compiler makes it one vector
    // instruction (pmulhuw)
    uint8_t operator()(T sum) const { return uint8_t(T((uint32_t(T(sum + half)) * uint32_t(factor)) >> Bits)); }
    T half, factor;
};
using SmallMean = Mean<uint16_t, 16>;
using LargeMean = Mean<uint32_t, 24>;

// acc[x] = the sum of rows[0..n)[x]: the vertical half of a block mean, with contiguous loads
// only.
void sumRows(const uint8_t *const *rows, int n, uint16_t *__restrict acc, int width)
{
    const uint8_t *__restrict first = rows[0];
    for (int x = 0; x < width; ++x)
        acc[x] = first[x];
    for (int i = 1; i < n; ++i) {
        const uint8_t *__restrict r = rows[i];
        for (int x = 0; x < width; ++x)
            acc[x] = uint16_t(acc[x] + r[x]);
    }
}

// dst[x] is the rounded mean of the 3x3 block whose column sums are acc[3x .. 3x + 3), for
// `blocks` whole blocks: the sums of three neighbours everywhere (contiguous, vectorised), then
// every third of them, divided by a constant (vector multiplications).
void thirdRow(const uint16_t *__restrict acc, uint16_t *__restrict sums, uint8_t *__restrict dst, int blocks)
{
    const SmallMean mean(9);
    const int n = 3 * blocks - 2;
    for (int x = 0; x < n; ++x)
        sums[x] = uint16_t(acc[x] + acc[x + 1] + acc[x + 2]);
    for (int x = 0; x < blocks; ++x)
        dst[x] = mean(sums[3 * x]);
}

// One plane shrunk k times (k >= 3): each output sample the mean of the k x k block at k times
// its place, cut short by the plane's edge (a block there is the mean of the samples it has).
// On x86-64 it is built twice, for AVX2 and for any processor, and the one to use is chosen when
// the program loads: with AVX2 the vectorised loops take less than half the time.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void shrinkPlane(const uint8_t *in, int inStride, int inW, int inH, uint8_t *out, int outStride, int outW, int outH,
                 int k, std::vector<uint16_t> &acc, std::vector<uint16_t> &sums)
{
    acc.resize(size_t(inW));
    sums.resize(size_t(inW));
    const uint8_t *rows[kMaxShrinkFactor];
    const int whole = std::min(outW, inW / k);
    for (int y = 0; y < outH; ++y) {
        const int n = std::min(k, inH - k * y); // short in the last row of blocks
        for (int i = 0; i < n; ++i)
            rows[i] = in + (k * y + i) * inStride;
        uint8_t *dst = out + y * outStride;
        const bool columnSums = !(k == 4 && n == 4) || whole < outW;
        if (columnSums)
            sumRows(rows, n, acc.data(), inW);
        if (k == 4 && n == 4) {
            quarterRow(rows, dst, whole);
        } else if (k == 3 && n == 3) {
            thirdRow(acc.data(), sums.data(), dst, whole);
        } else {
            const LargeMean mean(uint32_t(n * k));
            for (int x = 0; x < whole; ++x) {
                uint32_t sum = 0;
                for (int i = 0; i < k; ++i)
                    sum += acc[size_t(k * x + i)];
                dst[x] = mean(sum);
            }
        }
        for (int x = whole; x < outW; ++x) { // the block cut short by the right edge
            const int cols = inW - k * x;
            uint32_t sum = 0;
            for (int i = 0; i < cols; ++i)
                sum += acc[size_t(k * x + i)];
            dst[x] = LargeMean(uint32_t(n * cols))(sum);
        }
    }
}

// Two thirds of a plane in each direction, full range to limited: every 3x3 block of samples
// gives 2x2, each the area-weighted mean of the samples it covers (weights 2:1 and 1:2 along
// each side, 9 in all). A 4:2:2 chroma plane keeps its 3:1 vertical ratio instead: its rows are
// three to one output row, with equal weights, and 9 in all again.
struct RangeMap { // a sum of weight 9 to the limited range, in 16.16 fixed point
    uint32_t factor, offset;
    uint8_t operator()(uint32_t sum) const { return uint8_t((sum * factor + offset) >> 16); }
};
// luma: mean * 219/255 + 16; chroma: (mean - 128) * 224/255 + 128 (both rounded)
constexpr RangeMap kLumaTwoThirds{6254, (16u << 16) + 32768u};
constexpr RangeMap kChromaTwoThirds{6397, 1019793u + 32768u};

void twoThirdsColumns(const uint16_t *__restrict sums, uint8_t *__restrict dst, int blocks, RangeMap map)
{
    for (int x = 0; x < blocks; ++x) {
        const uint32_t a = sums[3 * x], b = sums[3 * x + 1], c = sums[3 * x + 2];
        dst[2 * x] = map(2 * a + b);
        dst[2 * x + 1] = map(b + 2 * c);
    }
}

#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void twoThirdsPlane(const uint8_t *in, int inStride, int inW, int inH, uint8_t *out, int outStride, bool thirdRows,
                    RangeMap map, std::vector<uint16_t> &top, std::vector<uint16_t> &bottom)
{
    top.resize(size_t(inW));
    bottom.resize(size_t(inW));
    const int blocks = inW / 3;
    for (int y = 0; y + 2 < inH; y += 3) {
        const uint8_t *__restrict a = in + y * inStride, *__restrict b = a + inStride, *__restrict c = b + inStride;
        uint16_t *__restrict t = top.data(), *__restrict u = bottom.data();
        if (thirdRows) {
            for (int x = 0; x < inW; ++x)
                t[x] = uint16_t(a[x] + b[x] + c[x]);
            twoThirdsColumns(t, out + (y / 3) * outStride, blocks, map);
            continue;
        }
        for (int x = 0; x < inW; ++x) {
            t[x] = uint16_t(2 * a[x] + b[x]);
            u[x] = uint16_t(b[x] + 2 * c[x]);
        }
        uint8_t *row = out + (y / 3 * 2) * outStride;
        twoThirdsColumns(t, row, blocks, map);
        twoThirdsColumns(u, row + outStride, blocks, map);
    }
}

} // namespace

bool shrinkYuv420p(const AVFrame *in, AVFrame *out, int k)
{
    if (in->format != AV_PIX_FMT_YUV420P || out->format != AV_PIX_FMT_YUV420P || k < 2 || k > kMaxShrinkFactor ||
        in->width < k || in->height < k || out->width != in->width / k || out->height != in->height / k)
        return false;
    // Row scratch kept by each thread between calls: the preview shrinks every frame.
    thread_local std::vector<uint16_t> acc, sums;
    for (int p = 0; p < 3; ++p) {
        // chroma planes are half the size, rounded up
        const int inW = p ? (in->width + 1) / 2 : in->width, inH = p ? (in->height + 1) / 2 : in->height;
        const int outW = p ? (out->width + 1) / 2 : out->width, outH = p ? (out->height + 1) / 2 : out->height;
        if (k > 2) {
            shrinkPlane(in->data[p], in->linesize[p], inW, inH, out->data[p], out->linesize[p], outW, outH, k, acc,
                        sums);
            continue;
        }
        for (int y = 0; y < outH; ++y) {
            const uint8_t *a = in->data[p] + 2 * y * in->linesize[p];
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
        out->height > in->height)
        return false;
    const int w = out->width, h = out->height;
    for (int y = 0; y < h; ++y)
        lumaRow(in->data[0] + y * in->linesize[0], out->data[0] + y * out->linesize[0], w);
    // An odd side ends in chroma samples that cover one luma row or column only.
    const int chromaW = (w + 1) / 2, chromaH = (h + 1) / 2;
    for (int p = 1; p <= 2; ++p) {
        for (int y = 0; y < chromaH; ++y) {
            // 4:2:0 input: the row is averaged with itself, which leaves it as it is.
            const uint8_t *a = in->data[p] + (is422 ? 2 * y : y) * in->linesize[p];
            const uint8_t *b = is422 && 2 * y + 1 < in->height ? a + in->linesize[p] : a;
            chromaRow(a, b, out->data[p] + y * out->linesize[p], chromaW);
        }
    }
    return true;
}

bool fullRangeTwoThirdsToYuv420p(const AVFrame *in, AVFrame *out)
{
    const bool is422 = in->format == AV_PIX_FMT_YUVJ422P;
    if ((!is422 && in->format != AV_PIX_FMT_YUVJ420P) || out->height != in->height / 3 * 2)
        return false;
    return fullRangeTwoThirdsRows(in->data, in->linesize, in->width, 0, in->height, is422, out);
}

bool fullRangeTwoThirdsRows(const uint8_t *const data[3], const int linesize[3], int width, int top, int rows,
                            bool is422, AVFrame *out)
{
    if (out->format != AV_PIX_FMT_YUV420P || width % 6 || top % 6 || rows % 6 || out->width != width / 3 * 2 ||
        (top + rows) / 3 * 2 > out->height)
        return false;
    thread_local std::vector<uint16_t> upper, lower;
    const int outTop = top / 3 * 2;
    twoThirdsPlane(data[0], linesize[0], width, rows, out->data[0] + outTop * out->linesize[0], out->linesize[0],
                   false, kLumaTwoThirds, upper, lower);
    // chroma: in 4:2:2 three rows to one, in 4:2:0 three half-height rows to two
    for (int p = 1; p <= 2; ++p)
        twoThirdsPlane(data[p], linesize[p], width / 2, is422 ? rows : rows / 2,
                       out->data[p] + top / 3 * out->linesize[p], out->linesize[p], is422, kChromaTwoThirds, upper,
                       lower);
    return true;
}

} // namespace engine
