// Importing 10 s of a 1920 x 1080 H.264 clip at 30 pictures a second onto a
// 72 x 10 sign, fitted and dithered, a frame every 4 ticks (the default).
// Set LUMIVANE_BENCH_CLIP to a file name to keep the clip there, for
// measuring the command line's peak memory on it.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>

#include "formats/pictureImport.h"
#include "formats/videoFrames.h"
#include "model/memImage.h"
#include "tests/formats/videoClips.h"

namespace {

using namespace lumivane;

// The videos are read by the module the programs load, from where it is built.
const bool kModuleFound = (SetVideoModuleFolder(QStringLiteral(LUMIVANE_VIDEO_MODULE_DIR)), true);

QString MakeClip(const QString& fileName)
{
    testing::Clip clip;
    clip.container = "mp4";
    clip.codec = "libx264";
    clip.codecOptions = {{"preset", "ultrafast"}};
    clip.width = 1920;
    clip.height = 1080;
    clip.times = testing::EvenTimes(30, 10);
    clip.picture = [](int i) {
        QImage picture(1920, 1080, QImage::Format_RGB32);
        picture.fill(QColor(230, 220, 200));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(30, 40, 90));
        painter.drawEllipse(QPointF(200 + i * 5, 540), 300, 300);
        painter.setBrush(QColor(150, 20, 20));
        painter.drawRect(1300, 200 + (i % 60) * 5, 400, 300);
        return picture;
    };
    const std::string error = testing::WriteClip(fileName, clip);
    return error.empty() ? fileName : QString();
}

void BM_ImportFullHdClip(benchmark::State& state)
{
    static QTemporaryDir folder;
    static const QString clip = MakeClip(std::getenv("LUMIVANE_BENCH_CLIP") != nullptr
                                             ? QString::fromLocal8Bit(std::getenv("LUMIVANE_BENCH_CLIP"))
                                             : folder.filePath(QStringLiteral("clip.mp4")));
    if (clip.isEmpty()) {
        state.SkipWithError("the clip could not be made");
        return;
    }
    TImportOptions options;
    options.conversion.placement = TPlacement::Fit;
    options.conversion.dither = static_cast<TDither>(state.range(0));
    size_t frames = 0;
    for (auto _ : state) {
        const TImportedFrames imported = ReadImport({clip}, 72, 10, options, {kMemSize, kMaxScreens, true});
        if (!imported.error.empty())
            state.SkipWithError(imported.error.c_str());
        frames = imported.frames.frames.size();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.SetLabel(kDitherNames[state.range(0)]);
}
BENCHMARK(BM_ImportFullHdClip)->Arg(0)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
