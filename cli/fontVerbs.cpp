// fonts, render and font-import; the text screens of "build".
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <memory>
#include <string_view>

#include "cli/cliSupport.h"
#include "cli/fontSources.h"
#include "cli/textScreens.h"
#include "cli/verbs.h"
#include "text/bdfImport.h"
#include "text/renderText.h"

namespace lumivane::cli {

namespace {

constexpr int kDefaultRenderWidth = 72;
constexpr int kDefaultRenderHeight = 10;
constexpr int kMaxRenderExtent = 1024;

QCommandLineOption FontsDirOption()
{
    return QCommandLineOption(
        QStringLiteral("fonts"),
        QStringLiteral("Loads the fonts of DIR alone instead of the usual font folders."),
        QStringLiteral("DIR"));
}

QString FromBytes(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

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

QString ScreenText(const TmyScreen& screen)
{
    QString out;
    out.reserve((screen.Width() + 1) * screen.Height());
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x)
            out += screen.GetPixel(x, y) ? QLatin1Char('#') : QLatin1Char('.');
        out += QLatin1Char('\n');
    }
    return out;
}

}  // namespace

RenderTextScreen MakeTextScreenRenderer(const QString& fontsDir)
{
    struct State {
        QString fontsDir;
        bool tried = false;
        bool usable = false;
        QString loadError;
        LoadedFonts loaded;
    };
    auto state = std::make_shared<State>();
    state->fontsDir = fontsDir;
    return [state](TmyScreen& screen, const QString& fontName, QString& error) {
        if (!state->tried) {
            state->tried = true;
            state->usable = LoadFonts(state->fontsDir, state->loaded, state->loadError);
        }
        if (!state->usable) {
            error = state->loadError;
            return false;
        }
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
    for (const FontError& skipped : loaded.scan.skipped)
        PrintErr(QStringLiteral("lumivane-cli: skipped %1\n").arg(FromBytes(skipped.What())));
    const TmyFonts& fonts = loaded.fonts;
    if (fonts.Count() == 0)
        PrintErr(QStringLiteral("lumivane-cli: no fonts found in %1\n")
                     .arg(loaded.folders.join(QStringLiteral(", "))));
    QString out;
    for (int i = 0; i < fonts.Count(); ++i) {
        out += QStringLiteral("%1\t%2\t%3\t%4\n")
                   .arg(i)
                   .arg(FromBytes(fonts.FontName(i)))
                   .arg(fonts.FontHeight(i))
                   .arg(FromBytes(loaded.scan.loaded[static_cast<size_t>(i)].string()));
    }
    PrintOut(out);
    return kExitOk;
}

int RunRender(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders a text into a screen and prints it as rows of '#' (lit) and '.' (dark)."));
    parser.addPositionalArgument(QStringLiteral("TEXT"),
                                 QStringLiteral("The text, characters U+0001 to U+00FF."));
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

    int width = kDefaultRenderWidth;
    int height = kDefaultRenderHeight;
    if (parser.isSet(size) && !ParseSize(parser.value(size), width, height)) {
        return UsageError(parser, QStringLiteral("--size %1: expected WIDTHxHEIGHT, each 1 to %2")
                                      .arg(parser.value(size))
                                      .arg(kMaxRenderExtent));
    }
    std::string text;
    QString error;
    if (!TextBytes(parser.positionalArguments().at(0), text, error))
        return Fail(error);

    LoadedFonts loaded;
    if (!LoadFonts(parser.value(fontsDir), loaded, error))
        return Fail(error);
    const int index = ResolveFont(loaded, parser.value(font), error);
    if (index < 0)
        return Fail(error);

    TmyScreen screen(width, height);
    RenderText(screen, text, loaded.fonts, index);
    PrintOut(ScreenText(screen));
    return kExitOk;
}

int RunFontImport(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts a BDF bitmap font into a font file. The glyphs of codes 32 to 159 are taken from\n"
        "the BDF glyphs of the same ENCODING and trimmed to their ink; at most 8 columns a glyph\n"
        "and 19 rows a font."));
    parser.addPositionalArgument(QStringLiteral("FILE.bdf"), QStringLiteral("The BDF font."));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("The font file to write; its name less .fnt names the font."),
        QStringLiteral("NAME.fnt"));
    const QCommandLineOption spaceWidth(
        QStringLiteral("space-width"),
        QStringLiteral("Columns of the space, 1 to 8 (default: half the BDF space's advance)."),
        QStringLiteral("N"));
    parser.addOptions({output, spaceWidth});
    if (const int code = ParseVerb(parser, args, 1); code >= 0)
        return code;

    const QString outName = parser.value(output);
    if (outName.isEmpty())
        return UsageError(parser, QStringLiteral("missing -o NAME.fnt"));
    const QString baseName = QFileInfo(outName).fileName();
    if (!baseName.endsWith(QStringLiteral(".fnt"), Qt::CaseInsensitive) || baseName.size() <= 4 ||
        baseName.startsWith(QLatin1Char('.')))
        return UsageError(parser, QStringLiteral("%1: a font file is named NAME.fnt").arg(outName));
    BdfImportOptions options;
    if (parser.isSet(spaceWidth)) {
        bool ok = false;
        options.spaceWidth = parser.value(spaceWidth).toInt(&ok);
        if (!ok || options.spaceWidth < 1 || options.spaceWidth > kMaxGlyphWidth)
            return UsageError(
                parser, QStringLiteral("--space-width %1: expected 1 to 8").arg(parser.value(spaceWidth)));
    }

    const QString inName = parser.positionalArguments().at(0);
    QByteArray bdf;
    QString error;
    if (!ReadInputFile(inName, QStringLiteral("a BDF font"), bdf, error))
        return Fail(error);

    const BdfImportResult imported =
        ImportBdf(std::string_view(bdf.constData(), static_cast<size_t>(bdf.size())), options);
    if (!imported)
        return Fail(QStringLiteral("%1:%2").arg(inName, QString::fromStdString(imported.error)));

    const std::vector<uint8_t> bytes = FontFileBytes(*imported.font);
    QSaveFile out(outName);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !out.commit())
        return Fail(QStringLiteral("%1:%2").arg(outName, out.errorString()));
    PrintOut(QStringLiteral("%1: height %2, %3 glyphs, space %4 columns\n")
                 .arg(outName)
                 .arg(imported.font->height)
                 .arg(imported.glyphCount)
                 .arg(imported.font->chars[' '].width));
    return kExitOk;
}

}  // namespace lumivane::cli
