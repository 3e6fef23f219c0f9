// The programs' side of the video functions: the video module is loaded at
// the first video, from beside the program (a build folder, Windows) or
// from its installed place relative to the program.
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <mutex>

#include "formats/videoModule.h"

namespace lumivane {

namespace {

// A static inside a function is built at first use, so it is ready whatever the order in which
// other statics are set up.
QString& ModuleFolder()
{
    static QString folder;
    return folder;
}

// Either functions is set or error says why not. The pointer comes from the module and is valid
// while that stays loaded.
struct TLoaded {
    const TVideoFunctions* functions = nullptr;
    std::string error;
};

// Tries the folders in order, the one set by hand first, and takes the first module that fits; the
// reasons of the others are gathered for the message.
TLoaded Load()
{
    QStringList folders;
    if (!ModuleFolder().isEmpty())
        folders << ModuleFolder();
    const QString program = QCoreApplication::applicationDirPath();
    folders << program << QDir(program).filePath(QStringLiteral(LUMIVANE_INSTALLED_VIDEO_MODULE));
    QStringList tried;
    for (const QString& folder : folders) {
        // QLibrary adds the platform's prefix and suffix, such as liblumivane_video.so on Linux.
        QLibrary library(QDir(folder).filePath(QStringLiteral("lumivane_video")));
        if (!library.load()) {
            tried << library.errorString();
            continue;
        }
        using Entry = const TVideoFunctions* (*)();
        const auto entry = reinterpret_cast<Entry>(library.resolve(kVideoModuleEntry));
        const TVideoFunctions* functions = entry != nullptr ? entry() : nullptr;
        // The version is checked before any function pointer is used, since another version may
        // lay out the table or its types differently.
        if (functions == nullptr || functions->version != kVideoModuleVersion) {
            tried << QStringLiteral("%1: not a video module of this program").arg(library.fileName());
            library.unload();
            continue;
        }
        // It stays loaded for the program's run.
        return {functions, {}};
    }
    return {nullptr, "videos cannot be read: the video module is missing (" +
                         tried.join(QStringLiteral("; ")).toStdString() + ")"};
}

const TLoaded& Module()
{
    // The first call loads, and concurrent callers wait for it. A failure is kept too, so there is
    // no second attempt, and a folder set later has no effect.
    static std::once_flag once;
    static TLoaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    return loaded;
}

}  // namespace

void SetVideoModuleFolder(const QString& folder)
{
    ModuleFolder() = folder;
}

TVideoInfo ProbeVideo(const QString& fileName)
{
    const TLoaded& module = Module();
    if (module.functions == nullptr)
        return TVideoInfo{{}, 0, module.error};
    return module.functions->probe(fileName);
}

TVideoRead ReadVideoSamples(const QString& fileName, double start, double end, double step,
                            const TVideoSample& sample)
{
    const TLoaded& module = Module();
    // Fills just the error; the other fields keep their defaults, so samples is 0.
    if (module.functions == nullptr)
        return TVideoRead{module.error};
    return module.functions->readFile(fileName, start, end, step, sample);
}

TVideoRead ReadVideoSamples(QIODevice& in, const QString& name, double start, double end, double step,
                            const TVideoSample& sample)
{
    const TLoaded& module = Module();
    if (module.functions == nullptr)
        return TVideoRead{module.error};
    return module.functions->readDevice(in, name, start, end, step, sample);
}

}  // namespace lumivane
