// effect: a text made into frames of a position, scrolling, paged, blinking
// or typed.
#include "cli/cliSupport.h"
#include "cli/fontSources.h"
#include "cli/verbs.h"
#include "formats/nativePath.h"
#include "model/displayFile.h"
#include "text/effectCost.h"
#include "text/transliterate.h"
#include "text/unicodeText.h"

namespace lumivane::cli {

namespace {

// The order matters: RunEffect casts the index of the matching name straight to TVerticalPlace, so
// the names must stay in step with that type's values.
constexpr const char* kPlaceNames[] = {"top", "middle", "bottom"};

// "scroll-left, scroll-right, … or typewriter": the help wraps it between
// words, where a value name of them all would be cut mid-word.
QString EffectNameList()
{
    QStringList names;
    for (const char* name : kEffectNames)
        names << QString::fromLatin1(name);
    // The last name is taken off to be joined with "or": names a, b and c give "a, b or c".
    // takeLast needs a list that is not empty, so kEffectNames must hold at least one name.
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// An integer option within [low, high]; false when given and not one.
bool ReadInt(const QCommandLineParser& parser, const QCommandLineOption& option, int low, int high,
             int& value, QString& error)
{
    // An option that was not given counts as success and leaves value untouched, so the caller's
    // initial value serves as the default.
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    // toInt clears ok for text that is no whole number and for one too large for an int, so both
    // end in the same message as a number out of range. value is written after the check and keeps
    // its old content on failure.
    const int read = parser.value(option).toInt(&ok);
    if (!ok || read < low || read > high) {
        error = QStringLiteral("--%1 %2: expected %3 to %4")
                    .arg(option.names().constLast(), parser.value(option))
                    .arg(low)
                    .arg(high);
        return false;
    }
    value = read;
    return true;
}

}  // namespace

// Runs in stages: the arguments are checked before a file is opened, then the project and fonts
// are loaded, the text is converted and its frames are made and measured. The project changes only
// after the frames are known to fit, and the output is written last, so a failure on the way
// leaves the output file untouched.
int RunEffect(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes a text into frames appended to a position: scrolling, in pages, blinking or typed,\n"
        "frames that show the same lamps sharing one screen. Characters the font has no glyph for\n"
        "are transliterated (\u0141\u00f3d\u017a gives Lodz); what still has none is named and left out."));
    parser.addPositionalArgument(QStringLiteral("FILE.gdf"), QStringLiteral("The display file."));
    const QCommandLineOption position = PositionOption();
    const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("The text, in any language."),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption effect(QStringLiteral("effect"), QStringLiteral("The effect: %1.").arg(EffectNameList()),
                                    QStringLiteral("NAME"));
    const QCommandLineOption font(QStringLiteral("font"),
                                  QStringLiteral("The font, by name or index (default: font 0)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption step(QStringLiteral("step"),
                                  QStringLiteral("Lamps a frame of a scroll, %1 to %2 (default 1).")
                                      .arg(kMinEffectStep)
                                      .arg(kMaxEffectStep),
                                  QStringLiteral("S"));
    const QCommandLineOption time(QStringLiteral("time"),
                                  QStringLiteral("Ticks of 16.384 ms a frame, 1 to 255 (default 4)."),
                                  QStringLiteral("T"));
    const QCommandLineOption hold(QStringLiteral("hold"),
                                  QStringLiteral("Ticks of a held frame (a page, the end of a scroll-in or "
                                                 "typing), 0 to 255 (default 61)."),
                                  QStringLiteral("H"));
    const QCommandLineOption spacing(
        QStringLiteral("spacing"),
        QStringLiteral("Columns between letters, 0 to %1 (default 1).").arg(kMaxEffectSpacing),
        QStringLiteral("P"));
    const QCommandLineOption blinks(
        QStringLiteral("blinks"),
        QStringLiteral("Times blink shows the text, 1 to %1 (default 3).").arg(kMaxBlinks),
        QStringLiteral("N"));
    const QCommandLineOption valign(QStringLiteral("valign"),
                                    QStringLiteral("A font lower than the sign sits at the top (default), "
                                                   "middle or bottom."),
                                    QStringLiteral("top|middle|bottom"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The display file to write."), QStringLiteral("OUT.gdf"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    QStringLiteral("Print what the frames would cost and write nothing."));
    const QCommandLineOption fontsDir = FontsDirOption();
    parser.addOptions(
        {position, text, effect, font, step, time, hold, spacing, blinks, valign, output, dryRun, fontsDir});
    if (const int code = ParseVerb(parser, args, 1); code >= 0)
        return code;
    // QCommandLineParser treats options as optional, so the required ones are checked by hand here
    // and below.
    if (!parser.isSet(position))
        return UsageError(parser, QStringLiteral("missing --position N"));
    const int positionNumber = ParsePosition(parser.value(position));
    if (positionNumber < 0) {
        return UsageError(parser, QStringLiteral("--position %1: expected 0 to %2")
                                      .arg(parser.value(position))
                                      .arg(kPositionCount - 1));
    }
    if (!parser.isSet(text))
        return UsageError(parser, QStringLiteral("missing --text TEXT"));
    if (!parser.isSet(effect))
        return UsageError(parser, QStringLiteral("missing --effect %1").arg(EffectNameList()));
    // A dry run needs no output file. When both options are given the dry run wins, since the verb
    // returns before writing.
    if (!parser.isSet(output) && !parser.isSet(dryRun))
        return UsageError(parser, QStringLiteral("missing -o OUT.gdf (or --dry-run)"));

    // The defaults that the help names (step 1, time 4, hold 61, spacing 1, blinks 3) are not set
    // here: they are whatever TTextEffect starts with, so a change there has to be made in the
    // help too.
    TTextEffect values;
    const std::optional<TEffectKind> kind = EffectByName(parser.value(effect).toStdString());
    if (!kind) {
        // Passing both texts to one arg call replaces the markers in a single pass, so a "%2"
        // typed by the user shows as typed.
        return UsageError(
            parser, QStringLiteral("--effect %1: expected %2").arg(parser.value(effect), EffectNameList()));
    }
    values.kind = *kind;
    QString error;
    // The chain stops at the first failure, so error describes the first bad option in this order.
    // The numbers are checked even when the chosen effect has no use for them, so a bad --blinks
    // fails a scroll as well.
    if (!ReadInt(parser, step, kMinEffectStep, kMaxEffectStep, values.step, error) ||
        !ReadInt(parser, time, 1, 255, values.time, error) ||
        !ReadInt(parser, hold, 0, 255, values.hold, error) ||
        !ReadInt(parser, spacing, 0, kMaxEffectSpacing, values.spacing, error) ||
        !ReadInt(parser, blinks, 1, kMaxBlinks, values.blinks, error))
        return UsageError(parser, error);
    if (parser.isSet(valign)) {
        const QString place = parser.value(valign);
        int index = 0;
        // The match is exact, capitals included: "bottom" stops at index 2, while "Bottom" runs on
        // to 3, which stands for no match.
        while (index < 3 && place != QLatin1String(kPlaceNames[index]))
            ++index;
        if (index == 3)
            return UsageError(parser,
                              QStringLiteral("--valign %1: expected top, middle or bottom").arg(place));
        values.place = static_cast<TVerticalPlace>(index);
    }
    if (CountCharacters(parser.value(text).toStdString()) > kMaxEffectText)
        return UsageError(parser, QStringLiteral("--text: at most %1 characters").arg(kMaxEffectText));

    const QString fileName = parser.positionalArguments().at(0);
    DisplayFileContent opened = OpenDisplayFile(NativePath(fileName));
    if (!opened.project)
        return Fail(QString::fromStdString(opened.error));
    // project refers into opened, which therefore has to stay alive and keep its project until the
    // image is compiled.
    TmyProject& project = *opened.project;
    LoadedFonts loaded;
    if (!LoadFonts(parser.value(fontsDir), loaded, error))
        return Fail(error);
    // --font has no default value, so without it ResolveFont gets an empty text and is what has to
    // supply the font 0 that the help promises.
    const int fontIndex = ResolveFont(loaded, parser.value(font), error);
    if (fontIndex < 0)
        return Fail(error);

    TTransliterator transliterator;
    const TTransliteration converted =
        transliterator.Transliterate(parser.value(text).toStdString(), loaded.fonts, fontIndex);
    // Lost or replaced characters are a warning, not a failure. The notes go to standard error,
    // which keeps a dry run's standard output to the cost line.
    for (const std::string& note : TransliterationNotes(converted))
        PrintErr(QStringLiteral("lumivane-cli: warning: %1\n").arg(QString::fromStdString(note)));
    // A text whose characters were all left out would make an effect with nothing to show, so it
    // ends here.
    if (converted.bytes.empty())
        return Fail(QStringLiteral("--text: nothing of the text can be drawn in the font"));

    const TEffectFrames frames = MakeTextEffect(converted.bytes, loaded.fonts, fontIndex, values,
                                                project.dispWidth, project.dispHeight);
    // Measured against the project before the frames are added; AddEffectFrames must not run
    // earlier, or they would be counted twice.
    const TEffectCost cost = MeasureEffectCost(project, positionNumber, frames);
    // Printed before the fit is tested, so a dry run shows the cost of frames that are too big as
    // well. It still ends with the failure code then, which lets a script use it as a test.
    if (parser.isSet(dryRun))
        PrintOut(QString::fromStdString(CostLine(cost)) + QLatin1Char('\n'));
    if (!cost.Fits()) {
        // Looked for only once the frames have failed to fit, to give the message a step that
        // would work; it stays empty when there is none to offer.
        const std::optional<int> smallest =
            SmallestStepThatFits(project, positionNumber, converted.bytes, loaded.fonts, fontIndex, values);
        // CostText may span several lines; joining them with "; " keeps the failure message on
        // one.
        return Fail(QStringLiteral("%1:the frames do not fit the sign: %2")
                        .arg(fileName, QString::fromStdString(CostText(cost, values, smallest))
                                           .replace(QLatin1Char('\n'), QStringLiteral("; "))));
    }
    if (parser.isSet(dryRun))
        return kExitOk;

    AddEffectFrames(project, positionNumber, -1, frames);
    TMemImage image;
    // Compiling the whole project is the last check on memory: a negative offset means that there
    // is no usable image, and the verb ends before the output file is opened.
    const int lastOffset = CompileImage(project, image);
    if (lastOffset < 0)
        return Fail(QStringLiteral("%1:the project no longer fits the sign's memory").arg(fileName));
    // The result is an error text, empty on success.
    const std::string written = WriteDisplayFile(NativePath(parser.value(output)), image, lastOffset);
    if (!written.empty())
        return Fail(QString::fromStdString(written));
    return kExitOk;
}

}  // namespace lumivane::cli
