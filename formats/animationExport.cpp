/*
 * Writes an animation as a GIF, as one PNG for each frame or as one PNG strip. ExportAnimation()
 * checks the request, builds a lit and a dark cell for the look and scale, and hands them to the
 * writer for the kind of file. Pictures are put together by copying those cells lamp by lamp, so
 * all of them share one palette. Screens with the same lamps are found first, and a bounded cache
 * keeps their pictures. The writers return an empty string both on success and when cancelled, so
 * the cancelled flag must be read too.
 */
#include "formats/animationExport.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/gifWriter.h"
#include "formats/lampSprites.h"
#include "formats/pictureFiles.h"

namespace lumivane {

namespace {

// A strip larger than this would not open again: the toolkit refuses to
// read pictures of more than 256 MiB.
constexpr long long kMaxStripBytes = 256LL * 1024 * 1024;

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// A look's palette and its two cells, lit and dark, as indices into it.
struct LookCells {
    // Both cells carry this palette, and a picture they are copied into must carry it too, since
    // only indices are copied.
    QList<QRgb> palette;
    QImage lit;
    QImage dark;
};

// The index must lie within the palette.
QImage FilledCell(int side, int index, const QList<QRgb>& palette)
{
    QImage cell(side, side, QImage::Format_Indexed8);
    cell.setColorTable(palette);
    cell.fill(static_cast<uint>(index));
    return cell;
}

LookCells MakeLookCells(const TExportOptions& options)
{
    const int side = options.scale;
    if (options.look == TPictureLook::Plain) {
        // White is index 0 and used for dark lamps, black is index 1 and used for lit ones.
        const QList<QRgb> palette{kWhite, kBlack};
        return {palette, FilledCell(side, 1, palette), FilledCell(side, 0, palette)};
    }
    // Every picture is made of these two cells, so their colours are all
    // the colours there are; white, the ground, comes first.
    const QImage lit = LampCellImage(side, true);
    const QImage dark = LampCellImage(side, false);
    QList<QRgb> palette{kWhite};
    // Starts with white so that a white pixel in a cell does not add it a second time.
    std::unordered_map<QRgb, int> seen{{kWhite, 0}};
    for (const QImage* cell : {&lit, &dark}) {
        for (int y = 0; y < side; ++y) {
            // Reads the cell as 32-bit pixels, so LampCellImage() must keep to such a format.
            const auto* line = reinterpret_cast<const QRgb*>(cell->constScanLine(y));
            for (int x = 0; x < side; ++x) {
                // Forces the top byte to opaque, so pixels that differ only there count as one
                // colour and match the entry for white.
                const QRgb colour = line[x] | 0xFF000000u;
                if (seen.emplace(colour, static_cast<int>(palette.size())).second)
                    palette.append(colour);
            }
        }
    }
    // An indexed picture holds 256 colours at most. Both cells are put side by side and reduced
    // together, so that they end up with one common palette.
    if (palette.size() > 256) {
        QImage both(2 * side, side, QImage::Format_RGB32);
        for (int y = 0; y < side; ++y) {
            // Four bytes a pixel: with a side of 20, the lit cell takes bytes 0 to 79 of a row and
            // the dark one bytes 80 to 159.
            std::memcpy(both.scanLine(y), lit.constScanLine(y), static_cast<size_t>(side) * 4);
            std::memcpy(both.scanLine(y) + static_cast<size_t>(side) * 4, dark.constScanLine(y),
                        static_cast<size_t>(side) * 4);
        }
        palette = both.convertToFormat(QImage::Format_Indexed8).colorTable();
    }
    return {palette, lit.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither),
            dark.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither)};
}

// Draws a screen's cells into picture at column offset left (in cells).
void DrawCells(QImage& picture, int left, const TmyScreen& screen, const LookCells& cells)
{
    // The cell's width is the scale. The picture must have one byte a pixel and room for left plus
    // the screen's width in cells.
    const int side = cells.lit.width();
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            const QImage& cell = screen.GetPixel(x, y) != 0 ? cells.lit : cells.dark;
            // Copies the cell row by row. With a side of 4, left 32 and x 2, each row starts at
            // byte (32 + 2) * 4 = 136.
            for (int row = 0; row < side; ++row)
                std::memcpy(picture.scanLine(y * side + row) + static_cast<size_t>(left + x) * side,
                            cell.constScanLine(row), static_cast<size_t>(side));
        }
    }
}

QImage Picture(const TmyScreen& screen, const LookCells& cells)
{
    const int side = cells.lit.width();
    QImage picture(screen.Width() * side, screen.Height() * side, QImage::Format_Indexed8);
    picture.setColorTable(cells.palette);
    DrawCells(picture, 0, screen, cells);
    return picture;
}

// Plain pictures are written with one bit a pixel.
QImage ForPng(const QImage& picture, const TExportOptions& options)
{
    // The lamp look may need up to 256 colours, so it stays at one byte a pixel.
    if (options.look != TPictureLook::Plain)
        return picture;
    // The picture holds nothing but black and white, so the threshold loses nothing.
    return picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

// Returns an empty string on success, else the message to show, which names the file.
std::string WritePng(const QString& fileName, const QImage& picture)
{
    if (const QString problem = OutputFileProblem(fileName); !problem.isEmpty())
        return FileProblem(fileName, problem);
    // Writes to a temporary file that replaces the target at commit(). Each early return below
    // drops it and leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return FileProblem(fileName, file.errorString());
    // The format is named outright, because the writer gets a device and the temporary names do
    // not end in ".png".
    QImageWriter writer(&file, "png");
    if (!writer.write(picture))
        return FileProblem(fileName, writer.errorString());
    if (!file.commit())
        return FileProblem(fileName, file.errorString());
    return {};
}

// Each distinct screen of an animation once, and which of them each frame
// shows: the pictures of a long animation are made once a screen, not once
// a frame.
struct DistinctScreens {
    // Points into the animation, which must outlive this and stay unchanged while it is used.
    std::vector<const TmyScreen*> screens;
    // One entry for each frame, an index into screens.
    std::vector<int> ofFrame;
};

// Frames that show A, B, A, C, where C has the same lamps as A, give the screens A and B and the
// indices 0, 1, 0, 0.
DistinctScreens FindDistinctScreens(const TmyAnim& anim)
{
    DistinctScreens distinct;
    // Spares frames that share a screen object the comparison of lamps.
    std::unordered_map<const TmyScreen*, int> byAddress;
    std::unordered_map<std::string, int> byLamps;
    for (const TmyFrame& frame : anim.frames) {
        // The 0 only holds the place for a new screen; the real index is stored below, once the
        // lamps have been looked up.
        auto [known, added] = byAddress.emplace(frame.screen, 0);
        if (added) {
            // One byte a lamp, reduced to 0 or 1, so any two values other than 0 count as the same
            // lit lamp. The size is not part of the key.
            std::string lamps(static_cast<size_t>(frame.screen->Width()) * frame.screen->Height(), '\0');
            for (int y = 0; y < frame.screen->Height(); ++y)
                for (int x = 0; x < frame.screen->Width(); ++x)
                    lamps[static_cast<size_t>(y) * frame.screen->Width() + x] =
                        frame.screen->GetPixel(x, y) ? 1 : 0;
            // The number of screens so far is the index this one gets if it is new.
            const auto [same, isNew] =
                byLamps.emplace(std::move(lamps), static_cast<int>(distinct.screens.size()));
            if (isNew)
                distinct.screens.push_back(frame.screen);
            known->second = same->second;
        }
        distinct.ofFrame.push_back(known->second);
    }
    return distinct;
}

// The pictures of the distinct screens, each made when first asked for and
// kept while they take less than a budget: a long export of few screens
// makes each once, and one of many large pictures never holds them all.
class PictureCache {
public:
    // Keeps a reference to distinct, so that must outlive the cache.
    PictureCache(const DistinctScreens& distinct, std::function<QImage(const TmyScreen&)> make)
        : distinct_(distinct), make_(std::move(make))
    {
    }

    // Returns a QImage by value. Copies share their pixels, so this is cheap, and the picture
    // stays valid when the cache is emptied later.
    QImage Get(int id)
    {
        if (const auto found = kept_.find(id); found != kept_.end())
            return found->second;
        QImage picture = make_(*distinct_.screens[static_cast<size_t>(id)]);
        // Empties the whole cache rather than dropping single pictures. With pictures of 10 MiB
        // three are kept, and the fourth clears them and starts again at 10. One picture larger
        // than the budget is still kept, alone.
        if (bytes_ + picture.sizeInBytes() > kBudgetBytes) {
            kept_.clear();
            bytes_ = 0;
        }
        bytes_ += picture.sizeInBytes();
        kept_.emplace(id, picture);
        return picture;
    }

private:
    static constexpr qsizetype kBudgetBytes = 32LL * 1024 * 1024;
    const DistinctScreens& distinct_;
    std::function<QImage(const TmyScreen&)> make_;
    std::unordered_map<int, QImage> kept_;
    qsizetype bytes_ = 0;
};

// A GIF written through QSaveFile, under a temporary name until it is
// whole; cancelled is set when progress stops it. Frames in a row that show
// the same lamps are one picture, their delays added.
std::string WriteGif(const QString& fileName, const TmyAnim& anim, const TExportOptions& options,
                     const LookCells& cells, const TFrameProgress& progress, bool& cancelled)
{
    if (const QString problem = OutputFileProblem(fileName); !problem.isEmpty())
        return FileProblem(fileName, problem);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return FileProblem(fileName, file.errorString());
    // Gives the size of the whole GIF. There must be at least one frame, which ExportAnimation()
    // has checked.
    const TmyScreen& first = *anim.frames.front().screen;
    TGifEncoder gif(file, first.Width() * options.scale, first.Height() * options.scale, cells.palette);
    // Screens whose lamps differ can still look the same (a lamp of one
    // pixel): the pictures are told apart by their own pixels.
    const DistinctScreens distinct = FindDistinctScreens(anim);
    PictureCache pictures(distinct, [&cells](const TmyScreen& screen) { return Picture(screen, cells); });
    // For each distinct screen, the index of the first one whose picture looks the same, or its
    // own.
    std::vector<int> pictureOf;
    std::unordered_multimap<size_t, int> byPixels;
    for (int id = 0; id < static_cast<int>(distinct.screens.size()); ++id) {
        const QImage picture = pictures.Get(id);
        const size_t hash = qHash(QByteArrayView(picture.constBits(), picture.sizeInBytes()));
        int same = id;
        // Equal hashes only suggest a match, so the pixels are compared before two screens are
        // taken as one picture.
        for (auto [at, end] = byPixels.equal_range(hash); at != end && same == id; ++at)
            if (pictures.Get(at->second) == picture)
                same = at->second;
        if (same == id)
            byPixels.emplace(hash, id);
        pictureOf.push_back(same);
    }
    const int count = anim.Count();
    // Goes from frame to screen to picture. With ofFrame 0, 1, 2 and pictureOf 0, 1, 1, frames 1
    // and 2 show the same picture and are merged below.
    const auto pictureAt = [&](int frame) {
        return pictureOf[static_cast<size_t>(distinct.ofFrame[static_cast<size_t>(frame)])];
    };
    // Has no step of its own: the progress loop at the end moves i past the frames just written.
    for (int i = 0; i < count;) {
        const int id = pictureAt(i);
        long long centiseconds = 0;
        int end = i;
        // Runs on to the first frame with another picture and adds up the delays, each rounded on
        // its own: 3, 3 and 5 make one picture of 11 centiseconds.
        while (end < count && pictureAt(end) == id)
            centiseconds += GifCentiseconds(anim.frames[static_cast<size_t>(end++)].time);
        if (!gif.AddFrame(pictures.Get(id), centiseconds, id))
            break;
        // Progress counts the animation's frames, not the merged pictures, so it still reaches the
        // full count.
        for (; i < end; ++i) {
            if (progress && !progress(i + 1, count)) {
                cancelled = true;
                // Makes sure that the unfinished file never replaces the target.
                file.cancelWriting();
                return {};
            }
        }
    }
    // Must come before commit(), so that the GIF is complete when it takes its real name.
    if (!gif.Finish())
        return FileProblem(fileName, QString::fromStdString(gif.error()));
    if (!file.commit())
        return FileProblem(fileName, file.errorString());
    return {};
}

// Where a PNG of a frame is written until every frame is: beside its own
// name, hidden.
QString PartName(const QString& fileName)
{
    // "out/a_000.png" becomes "out/.a_000.png.lumivane-part". Staying in the same folder keeps the
    // later rename within one file system.
    const QFileInfo file(fileName);
    return file.dir().filePath(QStringLiteral(".%1.lumivane-part").arg(file.fileName()));
}

// The file a name stands for: a link is followed, so that the file it
// names is written and the link stays.
QString LinkTarget(const QString& fileName)
{
    const QFileInfo file(fileName);
    return file.isSymLink() ? file.symLinkTarget() : fileName;
}

// PNG files of one frame each, each under a temporary name until every
// frame is written, then renamed at once.
std::string WritePngFrames(const TmyAnim& anim, const QStringList& names, const TExportOptions& options,
                           const LookCells& cells, const TFrameProgress& progress, bool& cancelled)
{
    QStringList parts;
    // Captures the list by reference, so it removes whatever has been added by the time it is
    // called.
    const auto dropParts = [&parts] {
        for (const QString& part : parts)
            QFile::remove(part);
    };
    const DistinctScreens distinct = FindDistinctScreens(anim);
    PictureCache pictures(distinct, [&cells, &options](const TmyScreen& screen) {
        return ForPng(Picture(screen, cells), options);
    });
    for (int i = 0; i < anim.Count(); ++i) {
        // The link is followed first, so the temporary file lies beside the real file and not
        // beside the link.
        const QString target = LinkTarget(names[i]);
        if (const QString problem = OutputFileProblem(target); !problem.isEmpty()) {
            dropParts();
            return FileProblem(names[i], problem);
        }
        // Listed before it is written, so a failed write is cleaned up as well; removing a file
        // that is not there does no harm.
        parts << PartName(target);
        const QImage picture = pictures.Get(distinct.ofFrame[static_cast<size_t>(i)]);
        if (std::string error = WritePng(parts.back(), picture); !error.empty()) {
            dropParts();
            // Named after the file asked for, not its temporary name.
            return FileProblem(names[i], QString::fromStdString(error).mid(parts.back().size() + 1));
        }
        if (progress && !progress(i + 1, anim.Count())) {
            cancelled = true;
            dropParts();
            return {};
        }
    }
    // No target is touched until every frame is written. If the rename of index 2 of 5 fails,
    // files 0 and 1 are already in place, and the temporary files 2 to 4 are removed.
    for (int i = 0; i < parts.size(); ++i) {
        std::error_code error;
        // Replaces an existing target, which QFile::rename() would refuse to do. The error code
        // keeps it from throwing.
        std::filesystem::rename(NativePath(parts[i]), NativePath(LinkTarget(names[i])), error);
        if (error) {
            for (int j = i; j < parts.size(); ++j)
                QFile::remove(parts[j]);
            return FileProblem(names[i], QString::fromStdString(error.message()));
        }
    }
    return {};
}

}  // namespace

std::optional<TPictureKind> PictureKindOf(const QString& fileName)
{
    // Looks at the part after the last dot in any case of letters: "a.b.PNG" is a PNG. A name with
    // another suffix or none gives nullopt.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("gif"))
        return TPictureKind::Gif;
    if (suffix == QLatin1String("png"))
        return TPictureKind::Png;
    return std::nullopt;
}

long long GifCentiseconds(int ticks)
{
    // Rounds to the nearest centisecond but never below 2, so a frame of 0 ticks gets 2. Many
    // viewers slow down frames with shorter delays.
    return std::max(2LL, std::llround(ticks * kTickSeconds * 100.0));
}

QList<QRgb> LookPalette(const TExportOptions& options)
{
    return MakeLookCells(options).palette;
}

QImage FramePicture(const TmyScreen& screen, const TExportOptions& options)
{
    // Builds the look's cells anew on each call; an export builds them once for all its frames.
    return Picture(screen, MakeLookCells(options));
}

QStringList PngFrameNames(const QString& fileName, int count)
{
    QString base = fileName;
    // Takes off a ".png" in any case of letters, so "walk.PNG" with 12 frames gives "walk_000.png"
    // to "walk_011.png".
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    // Wide enough for the largest index, and at least 3 digits, so the names sort in frame order:
    // 1,000 frames end at 999 with 3 digits, 1,001 frames need 4.
    const int digits = std::max(3, static_cast<int>(QString::number(std::max(count - 1, 0)).size()));
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1_%2.png").arg(base).arg(i, digits, 10, QLatin1Char('0'));
    return names;
}

// Must name the same files as ExportAnimation() writes, so both take the names for single frames
// from PngFrameNames().
QStringList ExportFileNames(const QString& fileName, int count, const TExportOptions& options)
{
    if (PictureKindOf(fileName) == TPictureKind::Png && !options.strip)
        return PngFrameNames(fileName, count);
    return {fileName};
}

QStringList ExistingFiles(const QStringList& fileNames)
{
    QStringList existing;
    // exists() follows links and is false for one whose target is gone, so links are tested as
    // well.
    for (const QString& name : fileNames)
        if (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
            existing << name;
    return existing;
}

TExportResult ExportAnimation(const TmyAnim& anim, const QString& fileName, const TExportOptions& options,
                              const TFrameProgress& progress)
{
    TExportResult result;
    const std::optional<TPictureKind> kind = PictureKindOf(fileName);
    if (!kind) {
        result.error = FileProblem(fileName, QStringLiteral("not a .gif or .png file name"));
        return result;
    }
    // Checked before any cell is made, because the scale sets the size of every picture.
    if (options.scale < kMinExportScale || options.scale > kMaxExportScale) {
        result.error = FileProblem(fileName, QStringLiteral("the scale is %1 to %2 pixels a lamp, not %3")
                                                 .arg(kMinExportScale)
                                                 .arg(kMaxExportScale)
                                                 .arg(options.scale));
        return result;
    }
    // The code below takes the first frame's screen for the size, so there must be one.
    if (anim.frames.empty()) {
        result.error = FileProblem(fileName, QStringLiteral("the position has no frames to export"));
        return result;
    }
    if (options.strip && *kind != TPictureKind::Png) {
        result.error = FileProblem(fileName, QStringLiteral("a strip is written as PNG"));
        return result;
    }
    const LookCells cells = MakeLookCells(options);
    if (*kind == TPictureKind::Gif) {
        result.error = WriteGif(fileName, anim, options, cells, progress, result.cancelled);
        // Files are listed only when they were written in full, neither failed nor cancelled.
        if (result.error.empty() && !result.cancelled)
            result.files << fileName;
        return result;
    }
    if (!options.strip) {
        const QStringList names = PngFrameNames(fileName, anim.Count());
        result.error = WritePngFrames(anim, names, options, cells, progress, result.cancelled);
        if (result.error.empty() && !result.cancelled)
            result.files = names;
        return result;
    }
    const TmyScreen& first = *anim.frames.front().screen;
    // The cast comes first, so the whole product is worked out in 64 bits and cannot wrap before
    // the check below.
    const long long width = static_cast<long long>(first.Width()) * options.scale * anim.Count();
    const long long height = static_cast<long long>(first.Height()) * options.scale;
    // The strip has one byte a pixel, so width times height is its size in bytes. The width is
    // also tested on its own because QImage takes an int. A screen of 32 x 16 lamps at scale 20
    // with 100 frames is 64,000 x 320, or 20,480,000 bytes, and passes.
    if (width * height > kMaxStripBytes || width > 0x7FFFFFFF) {
        result.error =
            FileProblem(fileName, QStringLiteral("a strip of %1 x %2 pixels is too large to open again; "
                                                 "write a file for each frame or a smaller scale")
                                      .arg(width)
                                      .arg(height));
        return result;
    }
    QImage strip(static_cast<int>(width), static_cast<int>(height), QImage::Format_Indexed8);
    // QImage reports a failed allocation as a null image, which must not be drawn into.
    if (strip.isNull()) {
        result.error = FileProblem(
            fileName,
            QStringLiteral("not enough memory for a strip of %1 x %2 pixels").arg(width).arg(height));
        return result;
    }
    strip.setColorTable(cells.palette);
    for (int i = 0; i < anim.Count(); ++i) {
        // The offset counts lamps, not pixels: with screens 32 lamps wide, frame 3 starts at
        // column 96.
        DrawCells(strip, i * first.Width(), *anim.frames[static_cast<size_t>(i)].screen, cells);
        if (progress && !progress(i + 1, anim.Count())) {
            // Nothing has been written at this point, so there is no file to clean up.
            result.cancelled = true;
            return result;
        }
    }
    result.error = WritePng(fileName, ForPng(strip, options));
    if (result.error.empty())
        result.files << fileName;
    return result;
}

}  // namespace lumivane
