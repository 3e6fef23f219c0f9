#include "model/transformScreen.h"

#include <algorithm>

namespace lumivane {

namespace {

// Sets every pixel of the screen from the pixel of its old picture that the
// source function names.
template <typename Source>
void Remap(TmyScreen& screen, Source source)
{
    const TmyScreen old = screen;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x) {
            const auto [fromX, fromY] = source(x, y);
            screen.SetPixel(x, y, old.GetPixel(fromX, fromY));
        }
}

// a mod n in 0 .. n - 1, for negative a too.
int Wrap(int a, int n)
{
    const int r = a % n;
    return r < 0 ? r + n : r;
}

}  // namespace

void FlipHorizontally(TmyScreen& screen)
{
    const int last = screen.Width() - 1;
    Remap(screen, [last](int x, int y) { return std::pair{last - x, y}; });
}

void FlipVertically(TmyScreen& screen)
{
    const int last = screen.Height() - 1;
    Remap(screen, [last](int x, int y) { return std::pair{x, last - y}; });
}

void InvertScreen(TmyScreen& screen)
{
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            screen.SetPixel(x, y, screen.GetPixel(x, y) == 0 ? 1 : 0);
}

void RotateScreen180(TmyScreen& screen)
{
    const int lastX = screen.Width() - 1;
    const int lastY = screen.Height() - 1;
    Remap(screen, [lastX, lastY](int x, int y) { return std::pair{lastX - x, lastY - y}; });
}

void ShiftScreen(TmyScreen& screen, int columns, int rows)
{
    const int width = screen.Width();
    const int height = screen.Height();
    if (width <= 0 || height <= 0)
        return;
    // Reduced first, so that amounts near the ends of int cannot overflow.
    const int dx = Wrap(columns, width);
    const int dy = Wrap(rows, height);
    if (dx == 0 && dy == 0)
        return;
    Remap(screen, [=](int x, int y) {
        return std::pair{(x - dx + width) % width, (y - dy + height) % height};
    });
}

std::vector<TmyScreen*> DistinctScreens(const TmyAnim& anim)
{
    std::vector<TmyScreen*> screens;
    for (const TmyFrame& frame : anim.frames)
        if (frame.screen != nullptr && std::ranges::find(screens, frame.screen) == screens.end())
            screens.push_back(frame.screen);
    return screens;
}

}  // namespace lumivane
