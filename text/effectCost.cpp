/*
 * Works out what adding a text effect would do to a project's memory, and puts that into words.
 * MeasureEffectCost measures the project as it is and again with the effect's frames in it;
 * SmallestStepThatFits repeats this for one step after another. CostLine and CostText turn the
 * figures into text, and CostText takes the step found as an argument.
 */
#include "text/effectCost.h"

#include <cstdio>

namespace lumivane {

TEffectCost MeasureEffectCost(const TmyProject& project, int position, const TEffectFrames& effect)
{
    TEffectCost cost;
    cost.frames = static_cast<int>(effect.frames.size());
    cost.screens = static_cast<int>(effect.screens.size());
    cost.before = MeasureMemory(project);

    // The same frames with the effect's added: MeasureMemory reads only the
    // frames, the screens they show and the settings, never the pool.
    TmyProject with;
    with.mode = project.mode;
    with.lines = project.lines;
    with.positions = project.positions;
    TmyAnim& anim = with.positions.at(static_cast<size_t>(position));
    // A frame names its screen by index, so frames that show the same screen hand Add the same
    // pointer.
    for (const TEffectFrame& frame : effect.frames)
        anim.Add(const_cast<TmyScreen*>(&effect.screens[static_cast<size_t>(frame.screen)]), frame.time);
    cost.after = MeasureMemory(with);
    cost.bytes = cost.after.bytes - cost.before.bytes;
    return cost;
}

std::string GroupedNumber(int64_t number)
{
    std::string digits = std::to_string(number < 0 ? -number : number);
    // Goes from right to left, so that an inserted comma does not move the places still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. Stopping at 0 keeps a comma from the front of
    // 123.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), 1, ',');
    return number < 0 ? "-" + digits : digits;
}

namespace {

// The memory gauge's percentage of an image of this many bytes.
std::string Percent(int64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0.0f %%", static_cast<double>(bytes - 1) * 100.0 / kMemSize);
    return text;
}

std::string Plural(int64_t count, const char* one, const char* many)
{
    return GroupedNumber(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string CostLine(const TEffectCost& cost)
{
    return "adds " + Plural(cost.frames, "frame", "frames") + ", " +
           Plural(cost.screens, "screen", "screens") + ", " + Plural(cost.bytes, "byte", "bytes") +
           ": memory " + Percent(cost.before.bytes) + " \u2192 " + Percent(cost.after.bytes);
}

std::optional<int> SmallestStepThatFits(const TmyProject& project, int position, std::string_view text,
                                        const TmyFonts& fonts, int font, TTextEffect effect)
{
    if (!effect.UsesStep())
        return std::nullopt;
    // Steps are tried one by one from the effect's own, each with its frames made anew, so the
    // first fit is the smallest even if the cost does not fall evenly from step to step.
    for (int step = std::max(effect.step, kMinEffectStep); step <= kMaxEffectStep; ++step) {
        effect.step = step;
        const TEffectFrames frames =
            MakeTextEffect(text, fonts, font, effect, project.dispWidth, project.dispHeight);
        if (MeasureEffectCost(project, position, frames).Fits())
            return step;
    }
    return std::nullopt;
}

std::string CostText(const TEffectCost& cost, const TTextEffect& effect, std::optional<int> smallestStep)
{
    std::string text = CostLine(cost);
    if (cost.Fits())
        return text;
    text += "\ndoes not fit: " + DoesNotFitText(cost.after);
    // No step can mean that none fits or that the effect has no step; the second case adds no
    // line.
    if (smallestStep)
        text += "\nstep " + std::to_string(*smallestStep) + " is the smallest that fits";
    else if (effect.UsesStep())
        text += "\nno step up to " + std::to_string(kMaxEffectStep) + " fits";
    return text;
}

}  // namespace lumivane
