/*
 * Turns a screen into rows of text and counts its lit lamps, so that tests can compare pictures.
 * Both functions take any pixel value but 0 as lit.
 */
#pragma once

#include <string>
#include <vector>

#include "model/myAnim.h"

namespace lumivane::testing {

// A screen as a string a row, "#" lit and "." dark.
inline std::vector<std::string> Rows(const TmyScreen& screen)
{
    std::vector<std::string> rows;
    for (int y = 0; y < screen.Height(); ++y) {
        std::string row;
        for (int x = 0; x < screen.Width(); ++x)
            row += screen.GetPixel(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Counts pixels, not their values: a pixel of 7 adds 1.
inline int LitCount(const TmyScreen& screen)
{
    int lit = 0;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            lit += screen.GetPixel(x, y) ? 1 : 0;
    return lit;
}

}  // namespace lumivane::testing
