#pragma once
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Decodes a JPEG picture in 4:2:2 or 4:2:0 to its own planes (full range, no colour conversion,
// no upsampling) a strip of rows at a time, into a buffer that stays in the processor's cache, so
// that work on the planes follows each strip while it is still there instead of reading a whole
// decoded picture back from memory. Capture thread only.
class JpegStrips {
public:
    // Rows [top, top + rows) of the decoded picture (luma rows; the chroma planes' rows for them
    // are half as many in 4:2:0).
    struct Strip {
        const uint8_t *data[3];
        int linesize[3];
        int top, rows;
    };
    using Sink = std::function<bool(const Strip &)>;

    JpegStrips();
    ~JpegStrips();
    JpegStrips(const JpegStrips &) = delete;
    JpegStrips &operator=(const JpegStrips &) = delete;

    enum class Outcome {
        Decoded,
        // cut short or corrupt (a warning of the decoder counts), or refused by the sink; the sink
        // may have had strips of it
        Damaged,
        // another layout or size than the caller's (nothing handed out)
        NotHandled,
    };
    // Decodes the picture at `eighths`/8 of its size, which must come out as `expected`, handing
    // the sink strips of a multiple of `rowMultiple` rows (but the last, which ends the picture)
    // from the top down.
    Outcome decode(const uint8_t *data, size_t size, int eighths, QSize expected, bool is422, int rowMultiple,
                   const Sink &sink);

private:
    struct Decompressor;
    Outcome run(const uint8_t *data, size_t size, int eighths, QSize expected, bool is422, int rowMultiple,
                const Sink &sink);
    std::unique_ptr<Decompressor> m_jpeg;
    std::vector<uint8_t> m_buffer;
};

} // namespace engine
