#pragma once
#include "engine/FFmpeg.h"

#include <QImage>
#include <QRect>
#include <memory>
#include <vector>

namespace engine {

// One image overlay as the caller configured it. The picture's own alpha channel always decides
// how much of it covers the video; AlphaBlend with a value of 1..254 scales that further (0 and
// 255 leave the picture's alpha as it is). A transparent colour (0x00BBGGRR) turns the pixels of
// exactly that colour transparent when both Transparent and UseTransparentColor are on.
struct OverlaySettings {
    bool enabled = false;
    bool alphaBlend = false;
    int alphaBlendValue = 255;
    bool transparent = false;
    bool useTransparentColor = false;
    qint64 transparentColor = -1; // none
    int left = 0;
    int top = 0;
    int width = -1;  // -1: the picture's own width
    int height = -1; // -1: the picture's own height
    QImage image;    // as loaded; empty = nothing to draw
};

// The overlay as it lies on a smaller picture of the same frame (the preview's reduced decode):
// its place and size scaled like the picture, so it covers what it covers on the whole frame.
OverlaySettings scaledOverlay(const OverlaySettings &settings, QSize whole, QSize reduced);

// An overlay converted once to the frames' YUV 4:2:0 layout, limited to the bounding box of its
// visible pixels: blending touches only that box.
class PreparedOverlay {
public:
    // Null when the overlay draws nothing on a frame of this size.
    static std::shared_ptr<const PreparedOverlay> prepare(const OverlaySettings &settings, int frameWidth,
                                                          int frameHeight);
    int frameWidth() const { return m_frameW; }
    int frameHeight() const { return m_frameH; }
    QRect box() const { return m_box; }
    // frame: writable AV_PIX_FMT_YUV420P of the size given to prepare().
    void blend(AVFrame *frame) const;

private:
    int m_frameW = 0, m_frameH = 0;
    QRect m_box; // even-aligned, inside the frame
    std::vector<uint8_t> m_y, m_a, m_u, m_v, m_ac; // box-sized planes; chroma at half size
};

} // namespace engine
