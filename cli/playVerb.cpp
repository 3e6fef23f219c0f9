// play: a position in the terminal, at the sign's pace.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cliSupport.h"
#include "cli/signalHandlers.h"
#include "cli/terminal.h"
#include "cli/verbs.h"
#include "model/displayFile.h"
#include "model/playSchedule.h"

namespace lumivane::cli {

namespace {

// A frame as lines: its status, then two lamp rows a character cell, the
// upper lamp lighting the upper half of the cell, the lower its lower half.
std::vector<std::string> FrameLines(const TmyAnim& anim, const TPlayStep& step)
{
    static const char* const kCells[4] = {" ", "\u2580", "\u2584", "\u2588"};
    const TmyFrame& frame = anim.frames[static_cast<size_t>(step.frame)];
    const TmyScreen& screen = *frame.screen;
    std::vector<std::string> lines{PlayStatus(step.frame, anim.Count(), frame.time, step.start)};
    for (int y = 0; y < screen.Height(); y += 2) {
        std::string& line = lines.emplace_back();
        for (int x = 0; x < screen.Width(); ++x) {
            const bool upper = screen.GetPixel(x, y) != 0;
            const bool lower = y + 1 < screen.Height() && screen.GetPixel(x, y + 1) != 0;
            line += kCells[(upper ? 1 : 0) + (lower ? 2 : 0)];
        }
    }
    return lines;
}

std::string FrameText(const TmyAnim& anim, const TPlayStep& step)
{
    std::string text;
    for (const std::string& line : FrameLines(anim, step))
        text += line + '\n';
    return text;
}

// The first `columns` characters of a line; each of those play writes takes
// one cell of a terminal.
std::string Cropped(const std::string& utf8, int columns)
{
    int seen = 0;
    for (size_t at = 0; at < utf8.size(); ++at)
        if ((static_cast<uint8_t>(utf8[at]) & 0xC0) != 0x80 && seen++ == columns)
            return utf8.substr(0, at);
    return utf8;
}

void Write(const std::string& text)
{
    // The length is passed along, so the text needs no end mark. The flush makes a frame visible
    // before the wait that follows it.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Plays until a stop signal, or until `loops` rounds are done (0: no end).
// On a terminal each frame is drawn over the one before, cut to the
// terminal's width and height, so no line wraps and the cursor goes back up
// over exactly the rows the frame before took.
int Play(const TmyAnim& anim, long long loops)
{
    StopSignals stop;
    QString error;
    if (!stop.Install(error))
        return Fail(error);
    const bool terminal = IsTerminal(stdout);
    const std::vector<uint8_t> ticks = FrameTicks(anim);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point origin = Clock::now();
    if (terminal)
        Write("\x1b[?25l");  // no cursor blinking in the lamps
    TPlayStep step = PlayStepAt(ticks, {}, 0);
    size_t rowsWritten = 0;
    for (;;) {
        if (loops > 0 && step.loops >= loops)
            break;
        if (terminal) {
            std::vector<std::string> lines = FrameLines(anim, step);
            const TerminalSize size = TerminalSizeOf(stdout);
            // The line below the last one keeps the cursor on the screen.
            if (size.rows > 1)
                lines.resize(std::min(lines.size(), static_cast<size_t>(size.rows - 1)));
            std::string text = rowsWritten > 0 ? "\x1b[" + std::to_string(rowsWritten) + "A" : std::string();
            // Each line is cleared to its end, as a status may shrink.
            for (const std::string& line : lines)
                text += (size.columns > 0 ? Cropped(line, size.columns) : line) + "\x1b[K\n";
            Write(text);
            rowsWritten = lines.size();
        } else {
            Write(FrameText(anim, step));
        }
        if (step.Holds()) {
            // A frame of 0 ticks shows for ever: a count of rounds ends here.
            if (loops == 0)
                stop.Wait();
            break;
        }
        if (stop.WaitFor(origin + std::chrono::nanoseconds(step.end) - Clock::now()))
            break;
        step = PlayStepAt(ticks, step, std::chrono::nanoseconds(Clock::now() - origin).count());
    }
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
        Write(FrameText(anim, step));
        step.start += anim.frames[static_cast<size_t>(i)].time * kTickNs;
    }
    return kExitOk;
}

}  // namespace lumivane::cli
