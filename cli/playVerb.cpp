// play: a position in the terminal, at the sign's pace.
#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
// Windows declares this call in another header and with a leading underscore; the macro lets Play
// use one name on both systems.
#define LUMIVANE_ISATTY _isatty
#else
#include <unistd.h>
#define LUMIVANE_ISATTY isatty
#endif

#include "cli/cliSupport.h"
#include "cli/signalHandlers.h"
#include "cli/verbs.h"
#include "model/displayFile.h"
#include "model/playSchedule.h"

namespace lumivane::cli {

namespace {

// Two lamp rows a character cell: the upper lamp lights the upper half of
// the cell, the lower lamp its lower half.
std::string HalfBlockRows(const TmyScreen& screen, const char* lineEnd)
{
    // The index adds 1 for a lit upper lamp and 2 for a lit lower one: upper dark and lower lit
    // gives 2, the lower half block.
    static const char* const kCells[4] = {" ", "\u2580", "\u2584", "\u2588"};
    std::string text;
    for (int y = 0; y < screen.Height(); y += 2) {
        for (int x = 0; x < screen.Width(); ++x) {
            const bool upper = screen.GetPixel(x, y) != 0;
            // With an odd height the last row has no partner. The height is tested first, so
            // GetPixel is not asked for a row beyond the screen, and the missing lamp counts as
            // dark.
            const bool lower = y + 1 < screen.Height() && screen.GetPixel(x, y + 1) != 0;
            text += kCells[(upper ? 1 : 0) + (lower ? 2 : 0)];
        }
        text += lineEnd;
    }
    return text;
}

std::string FrameText(const TmyAnim& anim, const TPlayStep& step, const char* lineEnd)
{
    const TmyFrame& frame = anim.frames[static_cast<size_t>(step.frame)];
    return PlayStatus(step.frame, anim.Count(), frame.time, step.start) + lineEnd +
           HalfBlockRows(*frame.screen, lineEnd);
}

void Write(const std::string& text)
{
    // The length is passed along, so the text needs no end mark. The flush makes a frame visible
    // before the wait that follows it.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Plays until a stop signal, or until `loops` rounds are done (0: no end).
// On a terminal each frame is drawn over the one before.
int Play(const TmyAnim& anim, long long loops)
{
    // Installed before the cursor is hidden, so that Ctrl+C ends the loop below and the cursor is
    // brought back instead of the program dying in between.
    StopSignals stop;
    QString error;
    if (!stop.Install(error))
        return Fail(error);
    const bool terminal = LUMIVANE_ISATTY(fileno(stdout)) != 0;
    // On a terminal each line is cleared to its end, as a status may shrink.
    const char* lineEnd = terminal ? "\x1b[K\n" : "\n";
    const std::vector<uint8_t> ticks = FrameTicks(anim);
    // One status line and the lamp rows halved, rounded up: a height of 10 gives 6 lines, a height
    // of 7 gives 5. It must equal the line ends FrameText writes, or the picture creeps on each
    // redraw. There must be at least one frame, and the first one's height stands for all.
    const int lines = 1 + (anim.frames.front().screen->Height() + 1) / 2;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point origin = Clock::now();
    if (terminal)
        Write("\x1b[?25l");  // no cursor blinking in the lamps
    TPlayStep step = PlayStepAt(ticks, {}, 0);
    for (bool first = true;; first = false) {
        // Tested before drawing, so with --loops 2 the frame that would open the third round is
        // not shown.
        if (loops > 0 && step.loops >= loops)
            break;
        // From the second frame on the cursor first climbs back to the status line.
        Write((terminal && !first ? "\x1b[" + std::to_string(lines) + "A" : std::string()) +
              FrameText(anim, step, lineEnd));
        if (step.Holds()) {
            // A frame of 0 ticks shows for ever: a count of rounds ends here.
            if (loops == 0)
                stop.Wait();
            break;
        }
        // The wait runs to a point measured from the one origin, not for a length counted from
        // now, so time spent drawing does not add up over the rounds. A true result means a stop
        // signal came.
        if (stop.WaitFor(origin + std::chrono::nanoseconds(step.end) - Clock::now()))
            break;
        // The step is looked up by the time really passed, so playback keeps to the clock even
        // after a late wake-up.
        step = PlayStepAt(ticks, step, std::chrono::nanoseconds(Clock::now() - origin).count());
    }
    // The loop is left only by break, so each way out of it passes here and shows the cursor
    // again.
    if (terminal)
        Write("\x1b[?25h");
    return kExitOk;
}

}  // namespace

int RunPlay(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a position in the terminal as the sign shows it, two lamp rows a character cell, each frame\n"
        "for its ticks of 16.384 ms, until Ctrl+C or --loops K rounds. A frame of 0 ticks shows until\n"
        "Ctrl+C; with --loops playback ends on it. With --frames each frame is printed once, under its\n"
        "number, its time and when it begins, and the program ends."));
    parser.addPositionalArgument(QStringLiteral("FILE.gdf"), QStringLiteral("The display file."));
    const QCommandLineOption position = PositionOption();
    const QCommandLineOption loopsOption(
        QStringLiteral("loops"), QStringLiteral("Ends after K rounds (1 or more)."), QStringLiteral("K"));
    const QCommandLineOption framesOption(QStringLiteral("frames"),
                                          QStringLiteral("Prints each frame once with its time and ends."));
    parser.addOptions({position, loopsOption, framesOption});
    if (const int code = ParseVerb(parser, args, 1); code >= 0)
        return code;
    int positionNumber = 0;
    if (const int code = ReadPositionOption(parser, position, positionNumber); code >= 0)
        return code;
    // 0 means no end inside this code, which is why a typed 0 is refused below.
    long long loops = 0;
    if (parser.isSet(loopsOption)) {
        bool ok = false;
        loops = parser.value(loopsOption).toLongLong(&ok);
        if (!ok || loops < 1)
            return UsageError(
                parser, QStringLiteral("--loops %1: expected 1 or more").arg(parser.value(loopsOption)));
    }
    if (loops > 0 && parser.isSet(framesOption))
        return UsageError(parser, QStringLiteral("--frames prints each frame once: no --loops with it"));

    const QString fileName = parser.positionalArguments().at(0);
    DisplayFileContent opened;
    if (const int code = OpenPositionFrames(fileName, positionNumber, opened); code >= 0)
        return code;
    const TmyAnim& anim = opened.project->positions[static_cast<size_t>(positionNumber)];
    if (!parser.isSet(framesOption))
        return Play(anim, loops);
    TPlayStep step;
    for (int i = 0; i < anim.Count(); ++i) {
        step.frame = i;
        Write(FrameText(anim, step, "\n"));
        // Each frame begins where the times before it end: times of 10, 20 and 5 ticks begin at 0,
        // 10 and 30 ticks. A frame of 0 ticks adds nothing, so the next one shows the same start.
        step.start += anim.frames[static_cast<size_t>(i)].time * kTickNs;
    }
    return kExitOk;
}

}  // namespace lumivane::cli
