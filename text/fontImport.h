#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "text/myFont.h"

namespace lumivane {

// Fonts of other programs become fonts of our own through FreeType, which
// reads BDF, PCF (gzip-compressed too), Windows FNT and FON, TrueType and
// OpenType.

inline constexpr int kMaxImportSize = 255;  // pixels
// Font files larger than this are refused before they are read; the largest
// CJK TrueType fonts stay below it.
inline constexpr std::size_t kMaxFontFileBytes = std::size_t{64} << 20;

struct FontImportOptions {
    int face = 0;         // the face of a file that holds several (a FON)
    int size = 0;         // pixels: a strike of a bitmap face, or the size
                          // a scalable face is drawn at; 0 picks the largest
                          // at which every glyph of codes 32 to 126 fits
    bool cp1252 = true;   // fill codes 128 to 159 with Windows-1252's extras
    int spaceWidth = -1;  // columns of an inkless space (1..8); -1 takes
                          // half the space's advance, rounded up (its
                          // advance when the glyphs are not trimmed)
    bool trim = true;     // glyphs trimmed to their ink; false keeps each
                          // glyph's cell (see ImportFont)
};

struct FontImportResult {
    PmyChars font;                      // unnamed; the file it is saved to names it
    std::string error;                  // when font is empty
    std::vector<std::string> warnings;  // extras left out
    int glyphCount = 0;                 // codes 32..159 that got the face's glyph
    int size = 0;                       // the pixel size imported
    std::string family;                 // of the face, as the font file names it
    std::string style;
    bool scalable = false;  // drawn from outlines, not a strike
    explicit operator bool() const { return font != nullptr; }
};

// Converts one face of a font file (its bytes) to a font of our own. The
// rules are decided by codes 32 to 126 alone: the font's rows are the rows
// that any of them inks (at most 19), every glyph is trimmed to its ink (at
// most 8 columns), an inkless space gets half its advance, rounded up; one of
// them that does not fit refuses the import, naming the glyph and the size.
// Codes 128 to 159 get Windows-1252's extras (the euro sign, curly quotes,
// dashes...), by code from FNT and FON faces, by Unicode from the others; an
// extra that does not fit those rows and 8 columns is left out with a warning.
//
// Without trimming every glyph keeps its cell instead: the font's rows are
// the face's ascent and descent, a glyph is as wide as its advance and keeps
// its place in the cell, ink in the column right of the advance becomes the
// glyph's trailing column. Every code 32 to 159 gets its character's glyph
// (codes 128 to 159 by Windows-1252, the five it leaves unassigned by their
// own code); ink outside the rows or the 8 columns is left out with a
// warning. A font exported as BDF (ExportBdf) comes back as it was.
FontImportResult ImportFont(std::span<const uint8_t> file, const FontImportOptions& options = {});

struct FontFaceInfo {
    std::string family;
    std::string style;
    std::string format;  // FreeType's name: "BDF", "PCF", "Windows FNT", "TrueType", "CFF"...
    bool scalable = false;
    std::vector<int> sizes;  // the strikes of a bitmap face, in pixels
};

struct FontFaces {
    std::vector<FontFaceInfo> faces;
    std::string error;  // when the file is no font
};

// The faces of a font file and their strikes.
FontFaces ListFontFaces(std::span<const uint8_t> file);

// Reads a font file for import (ReadRegularFile): only a regular file is
// read, without waiting for a pipe or a device; a file larger than
// kMaxFontFileBytes is refused.
std::optional<FontError> ReadFontFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes);

// A name for an imported font in the manner of the shipped ones: its rows,
// then the face's family and style, and the size of a scalable face
// ("08 DejaVu Sans Mono Bold 9px"). No path separators.
std::string ImportedFontName(const FontImportResult& result);

}  // namespace lumivane
