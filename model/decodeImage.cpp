/*
 * Reads a memory image back into a project, the reverse of CompileImage. The display format is
 * checked first, then the mode and lines are read, then the screens, and last the animations,
 * whose frames can only refer to screens already read. Every address and length comes from the
 * image itself, so each is compared with kMemSize before it is followed. The first error ends the
 * decoding and is returned with the offset where it was found.
 */
#include <algorithm>
#include <string>

#include "model/memImage.h"
#include "model/placeNames.h"

namespace lumivane {

namespace {

// Low byte first, as PutWord stores it: 0x34, 0x12 give 0x1234.
int Word(const TMemImage& image, int offset)
{
    return image[offset] | (image[offset + 1] << 8);
}

ImageError Error(std::string message, int offset)
{
    return ImageError{std::move(message), offset};
}

// Collects bytes from offset up to a 0 byte or maxBytes bytes, whichever
// comes first, never past the image's end.
std::string ReadText(const TMemImage& image, int offset, int maxBytes)
{
    // The result does not tell what ended the text; a caller has to compare its size with
    // maxBytes.
    std::string text;
    for (int i = offset; i < kMemSize && i < offset + maxBytes && image[i] != 0; ++i)
        text.push_back(static_cast<char>(image[i]));
    return text;
}

}  // namespace

std::optional<ImageError> CheckImageFormat(const TMemImage& image)
{
    const int width = image[kWidthOffset];
    const int height = image[kHeightOffset];
    const std::string format = std::to_string(width) + " x " + std::to_string(height);
    if (width == 0 || height == 0)
        return Error("not a display image: the display format " + format + " has no pixels",
                     width == 0 ? kWidthOffset : kHeightOffset);
    if (height > kMaxScreenHeight)
        return Error("not a display image: the display format " + format + " is more than " +
                         std::to_string(kMaxScreenHeight) + " rows high",
                     kHeightOffset);
    // A record's length is one byte that counts itself and the bitmap, whose rows are whole bytes.
    // 72 x 10 needs 10 * 9 + 1 = 91 and fits; 128 x 16 needs 16 * 16 + 1 = 257 and does not.
    if (height * ((width + 7) / 8) + 1 > 255)
        return Error("not a display image: a screen of " + format + " does not fit a screen record",
                     kWidthOffset);
    return std::nullopt;
}

bool IsErasedImage(const TMemImage& image)
{
    // The header alone decides; the bytes after it are not looked at.
    return std::all_of(image.begin(), image.begin() + kHeaderSize, [](uint8_t b) { return b == 0xFF; });
}

DecodeResult DecodeImage(const TMemImage& image, int modeIfInvalid)
{
    DecodeResult result;
    if (auto error = CheckImageFormat(image)) {
        result.error = *error;
        return result;
    }

    TmyProject project;
    project.SetDisplayFormat(image[kWidthOffset], image[kHeightOffset]);

    int c = kHeaderSize;
    const int mode = image[c++];
    // An unknown mode is no error: the caller's choice replaces it.
    project.mode = mode <= 5 ? mode : modeIfInvalid;
    for (std::string& line : project.lines) {
        line = ReadText(image, c, kMaxLineBytes);
        // The 1 steps over the ending 0, or over the byte after a line that filled kMaxLineBytes.
        c += static_cast<int>(line.size()) + 1;
    }

    for (int n = 0; n < kMaxScreens; ++n) {
        const int address = Word(image, kScreenTableOffset + 2 * n);
        // The first 0 ends the table, so screens are numbered without gaps and the numbers in
        // frames match project.screens.
        if (address == 0)
            break;
        const std::string where = "screen " + std::to_string(n) + " at offset " + std::to_string(address);
        if (address >= kMemSize) {
            result.error = Error(where + " lies outside the image", kScreenTableOffset + 2 * n);
            return result;
        }
        // The length counts its own byte: 91 at address 1000 puts the bitmap at 1001 to 1090, the
        // kind at 1091 and the text from 1092.
        const int length = image[address];
        // The record needs its length byte, the bitmap, the kind byte and at
        // least the text's terminating 0 (or 13 text bytes) inside the image.
        const int kindOffset = address + length;
        if (kindOffset + 1 >= kMemSize) {
            result.error = Error(where + ": the record runs past the end of the image", address);
            return result;
        }
        const std::string text = ReadText(image, kindOffset + 1, kMaxScreenTextBytes);
        const int textEnd = kindOffset + 1 + static_cast<int>(text.size());
        // A text of full size needs no ending 0; a shorter one that reached the image's end has
        // none.
        if (text.size() < kMaxScreenTextBytes && textEnd >= kMemSize) {
            result.error = Error(where + ": the text runs past the end of the image", kindOffset + 1);
            return result;
        }

        TmyScreen* screen = project.AddScreen();
        // One byte longer than the bitmap, as length includes itself; that last byte stays 0.
        screen->packed.assign(static_cast<size_t>(length), 0);
        for (int i = 0; i + 1 < length; ++i)
            screen->packed[i] = image[address + 1 + i];
        screen->text = text;
        screen->Unpack();
        screen->isText = image[kindOffset] == 0;
        // The packed bytes were only needed by Unpack; CompileImage packs the screen again.
        screen->packed.clear();
    }

    // The place in the table gives the position; the copy of it that CompileImage writes after the
    // end mark is not read.
    for (int p = 0; p < kPositionCount; ++p) {
        int offset = Word(image, kPositionTableOffset + 2 * p);
        if (offset == 0)
            continue;
        const std::string where = PositionPlace(p);
        TmyAnim& anim = project.positions[p];
        while (true) {
            if (offset >= kMemSize) {
                result.error = Error(where + ": the animation runs past the end of the image", offset);
                return result;
            }
            // A frame is three bytes: mark, screen number and time. Any byte other than the mark
            // ends the animation, not just kAnimEndMark.
            if (image[offset] != kFrameMark)
                break;
            if (offset + 2 >= kMemSize) {
                result.error = Error(where + ": the animation runs past the end of the image", offset);
                return result;
            }
            const int number = image[offset + 1];
            if (number >= static_cast<int>(project.screens.size())) {
                result.error = Error(FramePlace(p, anim.Count()) + ": no screen " +
                                         std::to_string(number) + " (the image has " +
                                         std::to_string(project.screens.size()) + ")",
                                     offset + 1);
                return result;
            }
            // The frame points to the project's own screen, so several frames can share one.
            anim.Add(project.screens[number].get(), image[offset + 2]);
            offset += 3;
        }
    }

    project.saved = true;
    // The project is handed over only here, so a result with an error never carries a half-read
    // one.
    result.project = std::move(project);
    return result;
}

}  // namespace lumivane
