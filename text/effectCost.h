#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/memoryUse.h"
#include "text/textEffect.h"

namespace lumivane {

// What an effect's frames add to a project, measured on the project as it
// would be with them (MeasureMemory), before and after.
struct TEffectCost {
    int frames = 0;
    int screens = 0;
    int64_t bytes = 0;
    TMemoryUse before;
    TMemoryUse after;

    bool Fits() const { return after.Fits(); }
};

// The project is not changed: its frames are measured with the effect's
// frames added to the position.
TEffectCost MeasureEffectCost(const TmyProject& project, int position, const TEffectFrames& effect);

// "adds 148 frames, 74 screens, 6,660 bytes: memory 23 % → 44 %" (UTF-8).
std::string CostLine(const TEffectCost& cost);

// The step, from the effect's own up to 16, with which the effect's frames
// fit the project; nothing when none does or the step changes nothing.
std::optional<int> SmallestStepThatFits(const TmyProject& project, int position, std::string_view text,
                                        const TmyFonts& fonts, int font, TTextEffect effect);

// The cost line, and for an effect that does not fit, by how much
// (DoesNotFitText) and the smallest step that fits, one a line.
std::string CostText(const TEffectCost& cost, const TTextEffect& effect, std::optional<int> smallestStep);

// 6660 as "6,660".
std::string GroupedNumber(int64_t number);

}  // namespace lumivane
