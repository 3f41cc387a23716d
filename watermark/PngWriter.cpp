/*
 * Turns rows of ARGB32 pixels into a PNG on a device: signature, IHDR, a run of IDAT chunks and
 * IEND. writeRgbaPng pulls one row at a time from the caller, feeds it to a zlib stream and passes
 * the compressed output, a buffer at a time, to ChunkWriter, which adds length and checksum. A
 * refused write ends the work and the result is false.
 */
#include "watermark/PngWriter.h"

#include <QtEndian>

#include <vector>
#include <zlib.h>

namespace watermark {
namespace {

class ChunkWriter {
public:
    explicit ChunkWriter(QIODevice &out) : m_out(out) {}

    // The checksum covers the type and the data, but not the length field.
    bool chunk(const char type[4], const uchar *data, size_t size)
    {
        uchar length[4];
        qToBigEndian(quint32(size), length);
        uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(type), 4);
        // zlib's crc32 returns its start value for a null buffer, which would throw away the
        // checksum of the type; IEND comes here with null data.
        if (size)
            crc = crc32(crc, data, uInt(size));
        uchar crcBytes[4];
        qToBigEndian(quint32(crc), crcBytes);
        return put(length, 4) && put(reinterpret_cast<const uchar *>(type), 4) && (size == 0 || put(data, size))
               && put(crcBytes, 4);
    }
    bool put(const uchar *data, size_t size)
    {
        return m_out.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
    }

private:
    QIODevice &m_out;
};

} // namespace

bool writeRgbaPng(int w, int h, const RowSource &rows, QIODevice &out)
{
    if (w <= 0 || h <= 0)
        return false;
    ChunkWriter writer(out);
    static const uchar signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!writer.put(signature, 8))
        return false;
    uchar header[13];
    qToBigEndian(quint32(w), header);
    qToBigEndian(quint32(h), header + 4);
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive-filter method, no interlace
    if (!writer.chunk("IHDR", header, sizeof header))
        return false;

    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    std::vector<uchar> row(size_t(w) * 4 + 1);
    std::vector<uchar> buffer(256 * 1024);
    bool ok = true;
    auto drain = [&](int flush) {
        // A buffer filled to the end may mean that more output is waiting, so deflate runs again
        // until it leaves room.
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            const int r = deflate(&z, flush);
            if (r == Z_STREAM_ERROR)
                return false;
            // deflate may take in a whole row and give nothing out yet; no empty IDAT is written
            // then.
            const size_t produced = buffer.size() - z.avail_out;
            if (produced && !writer.chunk("IDAT", buffer.data(), produced))
                return false;
        } while (z.avail_out == 0);
        return true;
    };
    // Rows of nothing but transparent black (most of an overlay) go out as one shared zero row.
    const std::vector<uchar> zeroRow(size_t(w) * 4 + 1, 0);
    std::vector<QRgb> pixels(static_cast<size_t>(w));
    for (int y = 0; y < h && ok; ++y) {
        const uchar *data = zeroRow.data();
        if (rows(y, pixels.data())) {
            uchar *o = row.data();
            *o++ = 0;  // filter: none
            for (const QRgb c : pixels) {
                *o++ = uchar(qRed(c));
                *o++ = uchar(qGreen(c));
                *o++ = uchar(qBlue(c));
                *o++ = uchar(qAlpha(c));
            }
            data = row.data();
        }
        // Both row buffers hold w * 4 + 1 bytes, so row.size() fits either one: 7681 bytes at a
        // width of 1920, filter byte included.
        z.next_in = const_cast<uchar *>(data);
        z.avail_in = uInt(row.size());
        ok = drain(Z_NO_FLUSH);
    }
    if (ok) {
        z.next_in = nullptr;
        z.avail_in = 0;
        ok = drain(Z_FINISH);
    }
    // Reached after a failure too, so zlib's memory is released either way.
    deflateEnd(&z);
    return ok && writer.chunk("IEND", nullptr, 0);
}

} // namespace watermark
