/*
 * Builds the command-line options that steer an import and turns what was typed for them into a
 * TImportOptions. One ImportOptionSet serves both halves: All() hands its options to a parser, and
 * once that parser has processed the arguments, Read() looks the same options up and fills the
 * settings. Read() goes option by option and stops at the first bad value, with the fields before
 * it already changed, so the settings are of use only when it returns true. Times go through
 * ParseTime(), where a negative result marks a text that is no time.
 */
#include "cli/importOptions.h"

#include <QRegularExpression>

#include "cli/cliSupport.h"

namespace lumivane::cli {

namespace {

// Feeds both help and error texts from the name tables, so a new dither name shows up in either.
// The help of --fit lists its ways by hand and has to be kept in step with kPlacementNames.
QString Names(const char* const* names, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QLatin1String(names[i]);
    return list.join(QLatin1Char('|'));
}

QString Expected(const QCommandLineOption& option, const QString& value, const QString& what)
{
    // The three texts go into one arg() call, which fills the places in a single pass: a typed
    // value that itself contains %3 is left as it is. A gamma of 12 gives "--gamma 12: expected
    // 0.1 to 10".
    return QStringLiteral("--%1 %2: expected %3").arg(option.names().constFirst(), value, what);
}

}  // namespace

double ParseTime(const QString& text)
{
    // Hours can stand only before minutes, as their group is nested in that of the minutes. No
    // sign is accepted, so -1 cannot be mistaken for a time that was typed.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(?:([0-9]+):)?([0-9]+):)?([0-9]+(?:[.,][0-9]*)?)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return -1;
    const double seconds = QString(match.captured(3)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // Without a colon the seconds may go past 59: "90" is 90 seconds, while "0:90" is refused
    // below.
    if (match.captured(2).isEmpty())
        return seconds;
    if (seconds >= 60)
        return -1;
    // "1:02:03.5" gives 3600 + 120 + 3.5 = 3723.5. Only the seconds are held below 60, so "75:00"
    // is a valid 4500.
    return match.captured(1).toDouble() * 3600 + match.captured(2).toDouble() * 60 + seconds;
}

ImportOptionSet::ImportOptionSet()
    : fit(QStringLiteral("fit"),
          QStringLiteral(
              "Where the picture lands: fit (whole, centred), fill (covers the sign), stretch, or none "
              "(1:1 at the offset; the default)."),
          QStringLiteral("fit|fill|stretch|none")),
      offset(QStringLiteral("offset"),
             QStringLiteral("With --fit none: the lamp of the picture's top-left pixel "
                            "(default 0,0)."),
             QStringLiteral("X,Y")),
      dither(QStringLiteral("dither"),
             QStringLiteral("How shades become lamps: %1 (default none: the threshold).")
                 .arg(Names(kDitherNames, kDitherCount).replace(QLatin1Char('|'), QStringLiteral(", "))),
             QStringLiteral("WAY")),
      threshold(
          QStringLiteral("threshold"),
          QStringLiteral("With --dither none: lamps are lit below this lightness, 0 to 256 (default 100), or "
                         "auto (Otsu's method)."),
          QStringLiteral("N|auto")),
      gamma(QStringLiteral("gamma"),
            QStringLiteral("Above 1 lightens the middle shades, 0.1 to 10 (default 1)."),
            QStringLiteral("G")),
      brightness(QStringLiteral("brightness"),
                 QStringLiteral("Added to the lightness, -100 to 100 (default 0)."), QStringLiteral("B")),
      contrast(QStringLiteral("contrast"),
               QStringLiteral("-100 (grey) to 100 (twice the contrast), default 0."), QStringLiteral("C")),
      invert(QStringLiteral("invert"),
             QStringLiteral("Light picture pixels light lamps (transparent ones still "
                            "do not).")),
      start(QStringLiteral("start"), QStringLiteral("A video's start, in seconds or M:SS (default 0)."),
            QStringLiteral("T")),
      end(QStringLiteral("end"), QStringLiteral("Where a video stops, in seconds or M:SS (default its end)."),
          QStringLiteral("T")),
      every(QStringLiteral("every"),
            QStringLiteral("A frame of a video every this many ticks of 16.384 ms, 1 to 255 (default %1).")
                .arg(kDefaultVideoStep),
            QStringLiteral("TICKS"))
{
}

QList<QCommandLineOption> ImportOptionSet::All() const
{
    return {fit, offset, dither, threshold, gamma, brightness, contrast, invert, start, end, every};
}

bool ImportOptionSet::Read(const QCommandLineParser& parser, TImportOptions& options, QString& error) const
{
    // A reference, so what is set through it lands in the caller's options.
    TLampConversion& c = options.conversion;
    if (parser.isSet(fit)) {
        const std::optional<TPlacement> placement = PlacementByName(parser.value(fit).toStdString());
        if (!placement) {
            error = Expected(fit, parser.value(fit), Names(kPlacementNames, kPlacementCount));
            return false;
        }
        c.placement = *placement;
    }
    // Has to come after --fit, as the placement tested below is the one just read.
    if (parser.isSet(offset)) {
        const QStringList xy = parser.value(offset).split(QLatin1Char(','));
        // The size is tested first, so that xy[1] exists when it is reached. Trimming lets a
        // quoted "3, 4" through.
        if (xy.size() != 2 || !ParseNumber(xy[0].trimmed(), -10000, 10000, c.offsetX) ||
            !ParseNumber(xy[1].trimmed(), -10000, 10000, c.offsetY)) {
            error = Expected(offset, parser.value(offset), QStringLiteral("two whole numbers X,Y"));
            return false;
        }
        if (c.placement != TPlacement::OneToOne) {
            error = QStringLiteral("--offset places a picture at 1:1 (--fit none) only");
            return false;
        }
    }
    if (parser.isSet(dither)) {
        const std::optional<TDither> way = DitherByName(parser.value(dither).toStdString());
        if (!way) {
            error = Expected(dither, parser.value(dither), Names(kDitherNames, kDitherCount));
            return false;
        }
        c.dither = *way;
    }
    if (parser.isSet(threshold)) {
        // The word is tried before the number and must match exactly, small letters included.
        if (parser.value(threshold) == QLatin1String("auto")) {
            c.threshold = kAutoThreshold;
        } else if (!ParseNumber(parser.value(threshold), 0, 256, c.threshold)) {
            error = Expected(threshold, parser.value(threshold), QStringLiteral("0 to 256 or auto"));
            return false;
        }
    }
    if (parser.isSet(gamma)) {
        bool ok = false;
        c.gamma = QString(parser.value(gamma)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || !(c.gamma >= kMinGamma && c.gamma <= kMaxGamma)) {
            error = Expected(gamma, parser.value(gamma), QStringLiteral("0.1 to 10"));
            return false;
        }
    }
    // Pairs of an option and the field it fills, so that both share one range and one message. The
    // first pair sets the type for the list, so the fields must be of the same type.
    for (const auto& [option, value] : {std::pair{&brightness, &c.brightness}, {&contrast, &c.contrast}}) {
        if (parser.isSet(*option) && !ParseNumber(parser.value(*option), -kMaxAdjust, kMaxAdjust, *value)) {
            error = Expected(*option, parser.value(*option), QStringLiteral("-100 to 100"));
            return false;
        }
    }
    // Assigned even when the option is absent, unlike the other settings, which then keep what the
    // caller put there.
    c.invert = parser.isSet(invert);
    for (const auto& [option, value] : {std::pair{&start, &options.start}, {&end, &options.end}}) {
        if (!parser.isSet(*option))
            continue;
        *value = ParseTime(parser.value(*option));
        if (*value < 0) {
            error =
                Expected(*option, parser.value(*option), QStringLiteral("seconds (12.5) or M:SS (1:02.5)"));
            return false;
        }
    }
    // A negative end means that none was set and skips the test. An end equal to the start is
    // refused as well, since no stretch of video would lie between them.
    if (options.end >= 0 && options.end <= options.start) {
        error = QStringLiteral("--end %1: comes before --start").arg(parser.value(end));
        return false;
    }
    if (parser.isSet(every) && !ParseNumber(parser.value(every), 1, 255, options.every)) {
        error = Expected(every, parser.value(every), QStringLiteral("1 to 255"));
        return false;
    }
    return true;
}

}  // namespace lumivane::cli
