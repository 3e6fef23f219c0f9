#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace lumivane::testing {

// One picture of a hand-made GIF: a sub-rectangle, its palette indices row
// by row, and its graphics control block.
struct GifPiece {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> indices;
    int disposal = 0;      // DISPOSAL_UNSPECIFIED .. DISPOSE_PREVIOUS
    int delay = 0;         // hundredths of a second
    int transparent = -1;  // palette index, -1 for none
};

// The palette of every fixture: 0 white, 1 black, 2 black as well (used as
// the transparent index, so that a reader ignoring transparency sees dark),
// 3 grey (100, 100, 100).
inline constexpr int kWhite = 0;
inline constexpr int kBlack = 1;
inline constexpr int kClear = 2;
inline constexpr int kGrey = 3;

// A GIF89a of the given logical size, looping for ever, written with giflib.
QByteArray MakeGif(int width, int height, const std::vector<GifPiece>& pieces);

// Writes bytes to a file; false when it cannot.
bool WriteFile(const QString& fileName, const QByteArray& bytes);

}  // namespace lumivane::testing
