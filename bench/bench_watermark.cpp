// Times ComposeWatermark as the program uses it: the dialog's preview at 320 x 240 (run on every
// keystroke and slider step) and the overlay file at 1920 x 1080 (text + image + frame, single
// and tiled, PNG written). Prints one JSON line of medians in milliseconds; the PNG encoding
// of the tiled picture by Qt's general PNG writer is given as the reference.
//   bench-watermark [--runs N]
#include "bench/BenchStats.h"
#include "watermark/ComposeWatermark.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QBuffer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double threadCpuMs() { return bench::threadCpuSeconds() * 1e3; }

using bench::median;

// Medians of wall time and of this thread's CPU time: on a shared machine the CPU time is the
// steadier figure, the wall time what a user waits.
struct Timing {
    double wall, cpu;
};

Timing measure(int runs, const std::function<void()> &work)
{
    work(); // warm caches (fonts, glyphs)
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double c0 = threadCpuMs();
        t.start();
        work();
        wall.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - c0);
    }
    return {median(wall), median(cpu)};
}

WatermarkSettings fullWatermark(bool single)
{
    WatermarkSettings s;
    s.enabled = true;
    s.position = 8;
    s.single = single;
    s.xStep = s.yStep = "15";
    s.textOn = true;
    s.text = "Vantorel Orvinta - recorded live";
    s.fontSize = "20";
    s.fontStyle = 1;
    s.fontAlign = 2;
    s.fontColor = 0x00FFFFFF;
    s.textOpacity = 90;
    s.imageOn = true;
    s.imageSize = 100;
    s.textPlacement = 2;
    s.imageOpacity = 80;
    s.frameOn = true;
    s.borderSize = "2";
    s.borderColor = 0x00FFFFFF;
    s.background = 0x00402010;
    s.frameOpacity = 50;
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int runs = 41;
    const QStringList args = app.arguments();
    if (int i = int(args.indexOf("--runs")); i > 0 && i + 1 < args.size())
        runs = std::max(1, args[i + 1].toInt());

    QTemporaryDir dir;
    const QString png = dir.filePath("imagetmp.png");
    const QImage logo = watermark::placeholderImage();
    const QString face = QStringLiteral("DejaVu Sans");

    const QImage sample = watermark::samplePicture();
    const Timing preview = measure(runs * 5, [&] {
        WatermarkSettings s = fullWatermark(true);
        s.fontSize = "12";
        s.imageSize = 40;
        QImage D;
        watermark::ComposeWatermark(s, face, logo, sample, D, true, QString());
    });

    // As the overlay builder calls it: one black frame-sized picture as source and destination.
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(Qt::black);
    auto fileMode = [&](bool single) {
        return measure(runs, [&, single] {
            WatermarkSettings s = fullWatermark(single);
            watermark::ComposeWatermark(s, face, logo, picture, picture, false, png);
        });
    };
    const Timing single = fileMode(true);
    const Timing tile = fileMode(false);

    // Reference: only encoding the tiled result, the part no composition can avoid.
    const QImage tiled = QImage(png).convertToFormat(QImage::Format_ARGB32);
    const Timing encodeTile = measure(runs, [&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(tiled);
    });

    std::printf("{\"runs\": %d, \"preview_320x240_ms\": {\"wall\": %.2f, \"cpu\": %.2f}, "
                "\"file_1920x1080_single_ms\": {\"wall\": %.2f, \"cpu\": %.2f}, "
                "\"file_1920x1080_tile_ms\": {\"wall\": %.2f, \"cpu\": %.2f}, "
                "\"qt_png_encode_of_tile_ms\": {\"wall\": %.2f, \"cpu\": %.2f}, \"tile_vs_qt_encode_cpu\": %.2f}\n",
                runs, preview.wall, preview.cpu, single.wall, single.cpu, tile.wall, tile.cpu, encodeTile.wall,
                encodeTile.cpu, tile.cpu / encodeTile.cpu);
    return 0;
}
