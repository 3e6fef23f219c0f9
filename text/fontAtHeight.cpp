/*
 * Finds the largest size of a font face whose import has at most the requested number of rows,
 * then gives the result exactly that height. Each candidate size is tried by a real import, since
 * the rows are known only afterwards. Scalable faces are searched one size at a time from an
 * estimate, bitmap faces through the sizes they list.
 */
#include "text/fontAtHeight.h"

#include <algorithm>
#include <functional>

namespace lumivane {

namespace {

bool Fits(const FontImportResult& result, int height)
{
    // The result is tested first because a failed import has no font to read a height from.
    return result && result.font->height <= height;
}

}  // namespace

FontImportResult ImportFontAtHeight(std::span<const uint8_t> file, int height, FontImportOptions options)
{
    FontImportResult result;
    if (height < 1 || height > kMaxFontHeight) {
        result.error = "a font of " + std::to_string(height) + " rows: expected 1 to " +
                       std::to_string(kMaxFontHeight);
        return result;
    }
    const FontFaces faces = ListFontFaces(file);
    if (!faces.error.empty() || options.face < 0 || options.face >= static_cast<int>(faces.faces.size())) {
        options.size = 0;
        return ImportFont(file, options);  // says what is wrong with the file or the face
    }
    const FontFaceInfo& face = faces.faces[static_cast<std::size_t>(options.face)];
    const auto at = [&](int size) {
        options.size = size;
        return ImportFont(file, options);
    };

    FontImportResult last;
    if (face.scalable) {
        // A face's rows grow with its size, by a little more than the size
        // for most: the search starts above the answer and goes down, or up
        // while even that fits.
        int size = std::clamp(2 * height + 2, 1, kMaxImportSize);
        last = at(size);
        if (Fits(last, height)) {
            // Going up stops at the first size that fails or is too tall, keeping the one before
            // it.
            while (size < kMaxImportSize) {
                FontImportResult larger = at(size + 1);
                if (!Fits(larger, height))
                    break;
                last = std::move(larger);
                ++size;
            }
            result = std::move(last);
        } else {
            // The starting size has already been tried, so the descent begins one below it and
            // ends at size 1.
            for (--size; size >= 1 && !result; --size) {
                last = at(size);
                if (Fits(last, height))
                    result = std::move(last);
            }
        }
    } else {
        std::vector<int> strikes = face.sizes;
        // Largest first, so the first strike that fits is the answer.
        std::sort(strikes.begin(), strikes.end(), std::greater<>());
        for (const int strike : strikes) {
            last = at(strike);
            if (Fits(last, height)) {
                result = std::move(last);
                break;
            }
        }
    }
    if (!result) {
        result = FontImportResult{};
        // The last attempt's error is added only if that import failed; one that was merely too
        // tall leaves none.
        result.error = "no size of the face makes a font of at most " + std::to_string(height) + " rows" +
                       (last.error.empty() ? std::string() : ": " + last.error);
        return result;
    }
    // The best fit may be shorter, say 8 rows when 9 were asked for; the caller still gets a font
    // of 9.
    result.font->height = static_cast<uint8_t>(height);
    return result;
}

}  // namespace lumivane
