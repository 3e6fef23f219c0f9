// Importing 250 PNG frames in one call, as a position exported a PNG a
// frame comes back ("frame_%03d.png"). Set LUMIVANE_BENCH_FRAMES to a
// folder to keep the pictures there, for timing other readers on them.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "formats/animationExport.h"
#include "formats/pictureImport.h"
#include "model/memImage.h"

namespace {

using namespace lumivane;

constexpr int kFrames = 250;

// Returns an empty name when the export fails, which the benchmark takes as its sign to skip. The
// folder is made first if it isn't there, since it may be one the user named.
QString MakeFrames(const QString& folder)
{
    TmyProject project;
    for (int f = 0; f < kFrames; ++f) {
        TmyScreen* screen = project.AddScreen();
        for (int x = 0; x < 72; ++x)
            screen->SetPixel(x, (x + f) % 10, 1);
        // The diagonal repeats every 10 frames, while this lamp on row 0 moves on with each one:
        // frames 1 and 11 share a diagonal but differ at columns 1 and 11.
        screen->SetPixel(f % 72, 0, 1);
        project.positions[0].Add(screen, 4);
    }
    QDir().mkpath(folder);
    const QString name = QDir(folder).filePath(QStringLiteral("frame.png"));
    if (!ExportAnimation(project.positions[0], name, {}).error.empty())
        return {};
    return QDir(folder).filePath(QStringLiteral("frame_%03d.png"));
}

void BM_Import250PngFrames(benchmark::State& state)
{
    // Static, because the benchmark library may call this function several times while it settles
    // the iteration count: the frames are written once and the folder lasts until the program
    // ends.
    static QTemporaryDir temporary;
    static const QString pattern =
        MakeFrames(std::getenv("LUMIVANE_BENCH_FRAMES") != nullptr
                       ? QString::fromLocal8Bit(std::getenv("LUMIVANE_BENCH_FRAMES"))
                       : temporary.path());
    if (pattern.isEmpty()) {
        state.SkipWithError("the frames could not be written");
        return;
    }
    std::string error;
    // The pattern becomes file names before the loop, so only the reading is timed.
    const QStringList files = ExpandPictureNames({pattern}, error);
    size_t frames = 0;
    for (auto _ : state) {
        const TImportedFrames imported = ReadImport(files, 72, 10, {}, {kMemSize, kMaxScreens, true});
        if (!imported.error.empty())
            state.SkipWithError(imported.error.c_str());
        frames = imported.frames.frames.size();
    }
    state.counters["files"] = files.size();
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_Import250PngFrames)->Unit(benchmark::kMillisecond);

}  // namespace
