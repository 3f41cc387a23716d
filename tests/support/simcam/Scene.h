#pragma once
// The simulated camera's pictures: a scene with the fine detail and sensor noise of a real
// camera's, a disc that moves from picture to picture, and a patch of a known colour at a known
// place that tests look for in what the program recorded.

#include <cstdint>
#include <vector>

namespace simcam {

// The patch, in fractions of the picture's width and height, and its colour (sRGB).
constexpr double kPatchLeft = 0.0625, kPatchTop = 0.0833, kPatchWidth = 0.125, kPatchHeight = 0.1667;
constexpr int kPatchRed = 220, kPatchGreen = 40, kPatchBlue = 200;

// How many different pictures a camera cycles through (made once per size, when first streamed).
constexpr int kPictures = 16;

// One picture as packed RGB, number `index` of the cycle.
std::vector<uint8_t> makeRgb(int width, int height, int index);

// The picture as a JPEG (4:2:2, as cameras send it), or empty when encoding failed.
std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t> &rgb, int width, int height, int quality);

// The picture as YUYV (BT.601, limited range); width must be even.
std::vector<uint8_t> rgbToYuyv(const std::vector<uint8_t> &rgb, int width, int height);

} // namespace simcam
