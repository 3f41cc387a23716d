#include "engine/JpegStrips.h"

#include <algorithm>
#include <csetjmp>
#include <numeric>
#include <stdio.h> // before jpeglib.h, which uses FILE

#include <jpeglib.h>

namespace engine {

namespace {
// Rows of one strip, at least: 48 rows of a 1920-wide picture's three planes in 4:2:2 are 180 KB.
constexpr int kStripRows = 48;
} // namespace

// libjpeg reports errors by calling back, never returning: its callbacks jump back to the
// decode's start, and so does a warning.
struct JpegStrips::Decompressor {
    jpeg_decompress_struct info{};
    struct Errors {
        jpeg_error_mgr manager;
        std::jmp_buf back;
    } errors{};
    bool created = false;

    static void fail(j_common_ptr common) { std::longjmp(reinterpret_cast<Errors *>(common->err)->back, 1); }
    static void message(j_common_ptr common, int level)
    {
        if (level < 0) // a warning: data missing or corrupt
            fail(common);
    }

    bool create()
    {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = &fail;
        errors.manager.emit_message = &message;
        errors.manager.output_message = [](j_common_ptr) {};
        if (setjmp(errors.back))
            return false;
        jpeg_create_decompress(&info);
        created = true;
        return true;
    }
    ~Decompressor()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

JpegStrips::JpegStrips() = default;
JpegStrips::~JpegStrips() = default;

JpegStrips::Outcome JpegStrips::decode(const uint8_t *data, size_t size, int eighths, QSize expected, bool is422,
                                       int rowMultiple, const Sink &sink)
{
    if (!m_jpeg) {
        auto jpeg = std::make_unique<Decompressor>();
        if (!jpeg->create())
            return Outcome::NotHandled;
        m_jpeg = std::move(jpeg);
    }
    return run(data, size, eighths, expected, is422, rowMultiple, sink);
}

// Nothing here may need its destructor run: an error jumps back to the setjmp below.
JpegStrips::Outcome JpegStrips::run(const uint8_t *data, size_t size, int eighths, QSize expected, bool is422,
                                    int rowMultiple, const Sink &sink)
{
    jpeg_decompress_struct *info = &m_jpeg->info;
    if (setjmp(m_jpeg->errors.back)) {
        jpeg_abort_decompress(info);
        return Outcome::Damaged;
    }
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) {
        jpeg_abort_decompress(info);
        return Outcome::Damaged;
    }
    info->raw_data_out = TRUE;
    info->do_fancy_upsampling = FALSE;
    info->dct_method = JDCT_ISLOW;
    info->scale_num = unsigned(eighths);
    info->scale_denom = 8;
    jpeg_calc_output_dimensions(info);
    // Luma two samples wide (and two high in 4:2:0) for each chroma sample, every plane decoded
    // at the same scale, and the size the caller expects: anything else is left to the caller.
    // (At a reduced scale libjpeg decodes the chroma of 4:2:0 at a larger scale than the luma,
    // to spare an upsampling that the planes here do not have.)
    const jpeg_component_info *c = info->comp_info;
    const bool layout = info->num_components == 3 && info->jpeg_color_space == JCS_YCbCr &&
                        c[1].h_samp_factor == c[2].h_samp_factor && c[1].v_samp_factor == c[2].v_samp_factor &&
                        c[0].h_samp_factor == 2 * c[1].h_samp_factor &&
                        c[0].v_samp_factor == (is422 ? 1 : 2) * c[1].v_samp_factor &&
                        c[0].v_samp_factor == info->max_v_samp_factor && c[0].v_samp_factor <= 2 &&
                        std::all_of(c, c + 3, [info](const jpeg_component_info &k) {
                            return k.DCT_scaled_size == info->min_DCT_scaled_size;
                        }) &&
                        int(info->output_width) == expected.width() && int(info->output_height) == expected.height();
    if (!layout) {
        jpeg_abort_decompress(info);
        return Outcome::NotHandled;
    }
    jpeg_start_decompress(info);

    // libjpeg hands out whole rows of blocks (8 luma rows in 4:2:2 and 16 in 4:2:0 at full size):
    // a strip is a whole number of them, and of the caller's rows.
    const int scaled = info->min_DCT_scaled_size;
    const int mcuRows = info->max_v_samp_factor * scaled;
    const int unit = std::lcm(mcuRows, rowMultiple);
    const int stripRows = std::max(1, (kStripRows + unit - 1) / unit) * unit;
    int linesize[3], planeRows[3];
    size_t offset[3], total = 0;
    for (int p = 0; p < 3; ++p) {
        // whole blocks, rounded up to 64 bytes for the vector loops
        linesize[p] = int((c[p].width_in_blocks * unsigned(scaled) + 63) & ~63u);
        planeRows[p] = stripRows * c[p].v_samp_factor / info->max_v_samp_factor;
        offset[p] = total;
        total += size_t(linesize[p]) * size_t(planeRows[p]);
    }
    if (m_buffer.size() < total)
        m_buffer.resize(total);
    uint8_t *base = m_buffer.data();

    JSAMPROW rows[3][2 * DCTSIZE]; // a row of blocks is at most two blocks high (checked above)
    JSAMPARRAY planes[3] = {rows[0], rows[1], rows[2]};
    const int height = int(info->output_height);
    for (int top = 0; top < height; top += stripRows) {
        for (int filled = 0; filled < stripRows && int(info->output_scanline) < height; filled += mcuRows) {
            for (int p = 0; p < 3; ++p) {
                const int first = filled * c[p].v_samp_factor / info->max_v_samp_factor;
                for (int r = 0; r < c[p].v_samp_factor * scaled; ++r)
                    rows[p][r] = base + offset[p] + size_t(linesize[p]) * size_t(first + r);
            }
            if (jpeg_read_raw_data(info, planes, JDIMENSION(mcuRows)) != JDIMENSION(mcuRows)) {
                jpeg_abort_decompress(info);
                return Outcome::Damaged;
            }
        }
        const Strip strip{{base + offset[0], base + offset[1], base + offset[2]},
                          {linesize[0], linesize[1], linesize[2]},
                          top,
                          std::min(stripRows, height - top)};
        if (!sink(strip)) {
            jpeg_abort_decompress(info);
            return Outcome::Damaged;
        }
    }
    jpeg_finish_decompress(info);
    return Outcome::Decoded;
}

} // namespace engine
