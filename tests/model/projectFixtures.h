#pragma once

#include <string>

#include "model/memImage.h"
#include "model/myAnim.h"

namespace lumivane::testing {

// The six display formats of the sign.
struct Format {
    int width;
    int height;
};
inline constexpr Format kFormats[] = {{72, 10}, {64, 10}, {60, 10}, {48, 14}, {48, 16}, {33, 6}};

// A screen in the pool with the given text, flag and a recognisable pattern.
inline TmyScreen* AddScreen(TmyProject& project, const std::string& text, bool isText, int seed = 0)
{
    TmyScreen* screen = project.AddScreen();
    for (int y = 0; y < screen->Height(); ++y)
        for (int x = 0; x < screen->Width(); ++x)
            if ((x * 7 + y * 3 + seed) % 5 == 0)
                screen->SetPixel(x, y, 1);
    screen->text = text;
    screen->isText = isText;
    return screen;
}

// The one-letter "A" project: one text frame in position 0, 43 ticks. Its
// pixels are whatever the caller draws; the layout does not depend on them.
inline TmyProject MakeLetterAProject()
{
    TmyProject project;
    TmyScreen* screen = project.AddScreen();
    screen->SetPixel(3, 4, 1);
    screen->text = "A";
    screen->isText = true;
    project.positions[0].Add(screen, 43);
    return project;
}

inline int Word(const TMemImage& image, int offset)
{
    return image[offset] | (image[offset + 1] << 8);
}

inline void PutWord(TMemImage& image, int offset, int value)
{
    image[offset] = static_cast<uint8_t>(value & 0xFF);
    image[offset + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace lumivane::testing
