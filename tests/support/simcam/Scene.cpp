/*
 * Builds synthetic camera pictures and converts them to the formats a camera sends. makeRgb keeps
 * one still background per thread, rebuilt when the size changes, copies it, draws the disc at the
 * place for the given index and adds noise last. No clock or random source is involved, so the
 * same size and index give the same picture again. encodeJpeg and rgbToYuyv take that packed RGB,
 * three bytes per pixel without row padding, and share no state with makeRgb.
 */
#include "tests/support/simcam/Scene.h"

#include <algorithm>
#include <cmath>
#include <turbojpeg.h>

namespace simcam {

namespace {

// Unsigned products wrap by definition, so large inputs are fine and the result depends on the
// three arguments alone. Callers use different seeds to keep their patterns from lining up.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Lattice noise in [0, 1) with cells of `cell` pixels, smoothly interpolated.
double valueNoise(int x, int y, int cell, uint32_t seed)
{
    // Truncating division and remainder fit coordinates from 0 up. With cells of 64, x = 70 gives
    // cell 1 and fraction 6/64.
    const int cx = x / cell, cy = y / cell;
    const double fx = double(x % cell) / cell, fy = double(y % cell) / cell;
    auto at = [&](int i, int j) { return (hash(uint32_t(cx + i), uint32_t(cy + j), seed) & 0xffff) / 65536.0; };
    // The smoothing curve is flat at both ends, so neighbouring cells meet without a visible edge;
    // a fraction of 0.25 becomes 0.156.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

// Rounds and clamps as an int first, because converting an out-of-range double straight to uint8_t
// is undefined. 254.6 gives 255 and -3.2 gives 0.
uint8_t clamp8(double v) { return uint8_t(std::clamp(int(std::lround(v)), 0, 255)); }

bool inPatch(int x, int y, int w, int h)
{
    // Right and bottom edges are exclusive. At a width of 1280 the patch covers columns 80 to 239.
    return x >= int(kPatchLeft * w) && x < int((kPatchLeft + kPatchWidth) * w) && y >= int(kPatchTop * h) &&
           y < int((kPatchTop + kPatchHeight) * h);
}

// The still part of the scene: a wall with a textured surface, a shelf of books with their
// grain, a woven cloth, and the colour patch. Fine detail down to single pixels, as a sensor
// behind a sharp lens sees it.
std::vector<uint8_t> makeBase(int w, int h)
{
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    const double scale = h / 1080.0; // the scene keeps its look at every size
    const int shelfLeft = int(w * 0.55), shelfTop = int(h * 0.12), shelfBottom = int(h * 0.55);
    const int bookWidth = std::max(4, int(34 * scale)), lineHeight = std::max(2, int(6 * scale));
    const int coarse = std::max(2, int(64 * scale)), medium = std::max(2, int(9 * scale));
    // These sines depend on one coordinate each, so they are computed per column or row and not
    // per pixel.
    std::vector<double> weaveX(static_cast<size_t>(w)), weaveY(static_cast<size_t>(h)), grainX(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        weaveX[size_t(x)] = std::sin(x * 1.3);
        grainX[size_t(x)] = std::sin(x * 1.7) * 8;
    }
    for (int y = 0; y < h; ++y)
        weaveY[size_t(y)] = std::sin(y * 0.9) * 14;
    for (int y = 0; y < h; ++y) {
        uint8_t *row = rgb.data() + size_t(y) * w * 3;
        const double v = double(y) / h;
        const bool shelfRow = y >= shelfTop && y < shelfBottom, clothRow = y >= int(h * 0.78);
        const bool titleRow = (y / lineHeight) % 5 == 2;
        for (int x = 0; x < w; ++x) {
            // One hash serves two uses: its low byte is the grain, and two higher bits pick about
            // a quarter of the pixels in a title row for a mark.
            const uint32_t fine = hash(uint32_t(x), uint32_t(y), 3);
            const double grain = (fine & 0xff) / 256.0 * 6;
            double r, g, b;
            if (x >= shelfLeft && shelfRow) {
                const int book = (x - shelfLeft) / bookWidth;
                const uint32_t hb = hash(uint32_t(book), 7, 11);
                const double wood = grainX[size_t(x)] + grain;
                r = 40 + (hb & 0xff) * 0.7 + wood;
                g = 30 + ((hb >> 8) & 0xff) * 0.6 + wood;
                b = 30 + ((hb >> 16) & 0xff) * 0.6 + wood;
                // titles: small dark marks on the spines
                if (titleRow && ((fine >> 8) & 3) == 0) {
                    r *= 0.4;
                    g *= 0.4;
                    b *= 0.4;
                }
                // Comes after the titles so that the gap also covers their marks.
                if ((x - shelfLeft) % bookWidth < 2) // the gap between two books
                    r = g = b = 20;
            } else if (clothRow) {
                const double weave = weaveX[size_t(x)] * weaveY[size_t(y)] + grain * 1.4;
                r = 150 + weave;
                g = 60 + weave * 0.6;
                b = 50 + weave * 0.5;
            } else {
                // a plastered wall: coarse blotches and grain
                const double wall = valueNoise(x, y, coarse, 1) * 36 + valueNoise(x, y, medium, 2) * 22 + grain - 30;
                r = 96 + 70 * v + wall;
                g = 110 + 45 * v + wall;
                b = 140 - 10 * v + wall;
            }
            // Comes last so the patch hides whatever lies under it, without grain; makeRgb later
            // shifts it by at most 2 per channel.
            if (inPatch(x, y, w, h)) {
                r = kPatchRed;
                g = kPatchGreen;
                b = kPatchBlue;
            }
            row[3 * x] = clamp8(r);
            row[3 * x + 1] = clamp8(g);
            row[3 * x + 2] = clamp8(b);
        }
    }
    return rgb;
}

// Sensor noise: a table of small values, read from a different place in every picture.
const std::vector<int8_t> &noiseTable()
{
    static const std::vector<int8_t> table = [] {
        std::vector<int8_t> t(size_t(1) << 20);
        // The generator needs a start other than zero, since shifts and xors would keep zero at
        // zero.
        uint32_t s = 0x9e3779b9u;
        for (int8_t &n : t) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            // The division truncates towards zero, so sums from -2 to 2 all give 0: 3 + 5 - 7 = 1
            // gives 0, while 7 + 6 - 7 = 6 gives 2.
            n = int8_t((int(s & 7) + int((s >> 3) & 7) - 7) / 3); // triangular, -2..2
        }
        return t;
    }();
    return table;
}

} // namespace

std::vector<uint8_t> makeRgb(int w, int h, int index)
{
    // One background per thread needs no lock. A thread that alternates between two sizes rebuilds
    // it at each change.
    static thread_local std::vector<uint8_t> base;
    static thread_local int baseW = 0, baseH = 0;
    if (baseW != w || baseH != h) {
        base = makeBase(w, h);
        baseW = w;
        baseH = h;
    }
    std::vector<uint8_t> rgb = base;
    // the moving disc: crosses the lower part of the picture once per cycle
    const double radius = h * 0.09;
    // The centre runs from 0.15 of the width at index 0 to 0.7125 at index 15. The disc spans
    // heights 0.57 to 0.75, well below the patch.
    const double cx = w * (0.15 + 0.6 * index / kPictures), cy = h * 0.66;
    for (int y = std::max(0, int(cy - radius)); y < std::min(h, int(cy + radius) + 1); ++y)
        for (int x = std::max(0, int(cx - radius)); x < std::min(w, int(cx + radius) + 1); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) {
                uint8_t *p = rgb.data() + (size_t(y) * w + x) * 3;
                p[0] = 245;
                p[1] = 225;
                p[2] = 60;
            }
    // sensor noise, different in every picture
    const std::vector<int8_t> &noise = noiseTable();
    size_t from = hash(uint32_t(index), 0, 17) % noise.size();
    for (size_t i = 0; i < rgb.size();) {
        // Adds noise in runs, because a picture can be longer than the table; after the first run
        // the reading restarts at the table's beginning.
        const size_t n = std::min(rgb.size() - i, noise.size() - from);
        uint8_t *p = rgb.data() + i;
        const int8_t *q = noise.data() + from;
        for (size_t j = 0; j < n; ++j) {
            const int v = p[j] + q[j];
            p[j] = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
        }
        i += n;
        from = 0;
    }
    return rgb;
}

std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t> &rgb, int w, int h, int quality)
{
    std::vector<uint8_t> out;
    tjhandle tj = tjInitCompress();
    if (!tj)
        return out;
    // A null buffer makes TurboJPEG allocate one itself, which is why it has to be released with
    // tjFree.
    unsigned char *buf = nullptr;
    unsigned long size = 0;
    if (tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &buf, &size, TJSAMP_422, quality, 0) == 0)
        out.assign(buf, buf + size);
    tjFree(buf);
    tjDestroy(tj);
    return out;
}

std::vector<uint8_t> rgbToYuyv(const std::vector<uint8_t> &rgb, int w, int h)
{
    std::vector<uint8_t> out(size_t(w) * h * 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x + 1 < w; x += 2) {
            const uint8_t *p = rgb.data() + (size_t(y) * w + x) * 3;
            uint8_t *o = out.data() + (size_t(y) * w + x) * 2;
            // The weights add up to 219, so black gives 16 and white 235. The chroma weights below
            // add up to 0, so greys give 128.
            auto luma = [](const uint8_t *q) { return 16 + (65.481 * q[0] + 128.553 * q[1] + 24.966 * q[2]) / 255; };
            // Two neighbouring pixels share one pair of chroma values, taken from their average
            // colour.
            const double r = (p[0] + p[3]) / 2.0, g = (p[1] + p[4]) / 2.0, b = (p[2] + p[5]) / 2.0;
            o[0] = clamp8(luma(p));
            o[1] = clamp8(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255);
            o[2] = clamp8(luma(p + 3));
            o[3] = clamp8(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255);
        }
    return out;
}

} // namespace simcam
