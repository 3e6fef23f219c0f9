// fonts and render; the text screens of "build".
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <string_view>

#include "cli/cliSupport.h"
#include "cli/fontSources.h"
#include "cli/textScreens.h"
#include "cli/verbs.h"
#include "text/renderText.h"

namespace lumivane::cli {

namespace {

constexpr int kDefaultRenderWidth = 72;
constexpr int kDefaultRenderHeight = 10;
constexpr int kMaxRenderExtent = 1024;

// Takes "72x10", with a small x and no spaces. Five digits at most keep toInt within range, so
// "99999x10" is read as a number and then refused by the limit. Width and height may be
// overwritten even when the result is false, so a caller must not go on with them then.
bool ParseSize(const QString& text, int& width, int& height)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    width = match.captured(1).toInt();
    height = match.captured(2).toInt();
    return width >= 1 && width <= kMaxRenderExtent && height >= 1 && height <= kMaxRenderExtent;
}

// One character a pixel, top row first, with a line break after each row, the last one included.
QString ScreenText(const TmyScreen& screen)
{
    QString out;
    // The extra column is the line break: a 72x10 screen takes 73 * 10 = 730 characters.
    out.reserve((screen.Width() + 1) * screen.Height());
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x)
            out += screen.GetPixel(x, y) ? QLatin1Char('#') : QLatin1Char('.');
        out += QLatin1Char('\n');
    }
    return out;
}

}  // namespace

// Gives a function that draws a screen's own text and loads the fonts when it is first called. A
// project that does not call it needs no fonts, and many text screens share a single load.
RenderTextScreen MakeTextScreenRenderer(const QString& fontsDir)
{
    struct State {
        QString fontsDir;
        bool tried = false;
        bool usable = false;
        QString loadError;
        LoadedFonts loaded;
    };
    // Shared ownership keeps the fonts alive after this function has returned, and copies of the
    // returned function work on the same state, so a copy does not load them again.
    auto state = std::make_shared<State>();
    state->fontsDir = fontsDir;
    return [state](TmyScreen& screen, const QString& fontName, QString& error) {
        if (!state->tried) {
            // Set before the loading, so a failed load is not tried again: later calls get the
            // message kept in loadError.
            state->tried = true;
            state->usable = LoadFonts(state->fontsDir, state->loaded, state->loadError);
        }
        if (!state->usable) {
            error = state->loadError;
            return false;
        }
        // Looked up on each call, since each screen can name its own font. An empty name is font
        // 0.
        const int font = ResolveFont(state->loaded, fontName, error);
        if (font < 0)
            return false;
        RenderText(screen, screen.text, state->loaded.fonts, font);
        return true;
    };
}

int RunFonts(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lists the loaded fonts: index, name, height and file, separated by tabs."));
    const QCommandLineOption fontsDir = FontsDirOption();
    parser.addOption(fontsDir);
    if (const int code = ParseVerb(parser, args, 0); code >= 0)
        return code;

    LoadedFonts loaded;
    QString error;
    if (!LoadFonts(parser.value(fontsDir), loaded, error))
        return Fail(error);
    // Goes to the error output like the message below, so the tab-separated list can be read by
    // another program.
    for (const FontError& skipped : loaded.scan.skipped)
        PrintErr(QStringLiteral("lumivane-cli: skipped %1\n").arg(FromBytes(skipped.What())));
    const TmyFonts& fonts = loaded.fonts;
    // No fonts is not a failure for a listing: the message is printed, the list is empty and the
    // exit code is still kExitOk.
    if (fonts.Count() == 0)
        PrintErr(QStringLiteral("lumivane-cli: no fonts found in %1\n")
                     .arg(loaded.folders.join(QStringLiteral(", "))));
    QString out;
    for (int i = 0; i < fonts.Count(); ++i) {
        // scan.loaded is read with the font's own index, so it must hold one path for each loaded
        // font in the same order. A skipped file must not take up a place in it. The index printed
        // is the one --font takes, provided the same folders are loaded.
        out += QStringLiteral("%1\t%2\t%3\t%4\n")
                   .arg(i)
                   .arg(FromBytes(fonts.FontName(i)))
                   .arg(fonts.FontHeight(i))
                   .arg(FromBytes(loaded.scan.loaded[static_cast<size_t>(i)].generic_string()));
    }
    PrintOut(out);
    return kExitOk;
}

int RunRender(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders a text into a screen and prints it as rows of '#' (lit) and '.' (dark)."));
    parser.addPositionalArgument(
        QStringLiteral("TEXT"),
        QStringLiteral(
            "The text: characters U+0001 to U+00FF and Windows-1252's (\u20ac, \u2013, \u201c...)."));
    const QCommandLineOption font(QStringLiteral("font"),
                                  QStringLiteral("The font, by name or index (default: font 0)."),
                                  QStringLiteral("NAME|INDEX"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("The screen's size (default: %1x%2).")
                                      .arg(kDefaultRenderWidth)
                                      .arg(kDefaultRenderHeight),
                                  QStringLiteral("WxH"));
    const QCommandLineOption fontsDir = FontsDirOption();
    parser.addOptions({font, size, fontsDir});
    if (const int code = ParseVerb(parser, args, 1); code >= 0)
        return code;

    // These stay as they are without --size; a size that does not parse ends the verb before they
    // are used.
    int width = kDefaultRenderWidth;
    int height = kDefaultRenderHeight;
    if (parser.isSet(size) && !ParseSize(parser.value(size), width, height)) {
        return UsageError(parser, QStringLiteral("--size %1: expected WIDTHxHEIGHT, each 1 to %2")
                                      .arg(parser.value(size))
                                      .arg(kMaxRenderExtent));
    }
    std::string text;
    QString error;
    // The text is converted before any font is read, so a character that cannot be shown is
    // reported without loading the folders.
    if (!TextBytes(parser.positionalArguments().at(0), text, error))
        return Fail(error);

    // Skipped font files are not mentioned here; the listing of the fonts verb names them.
    LoadedFonts loaded;
    if (!LoadFonts(parser.value(fontsDir), loaded, error))
        return Fail(error);
    // Without --font the value is empty, which ResolveFont answers with font 0, or with an error
    // when nothing was loaded.
    const int index = ResolveFont(loaded, parser.value(font), error);
    if (index < 0)
        return Fail(error);

    TmyScreen screen(width, height);
    RenderText(screen, text, loaded.fonts, index);
    PrintOut(ScreenText(screen));
    return kExitOk;
}

}  // namespace lumivane::cli
