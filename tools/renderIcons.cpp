// Renders SVG drawings into the PNG files the program carries, so that
// neither starting the editor nor installing it needs an SVG renderer
// (rendering them needs Debian's libqt6svg6, the SVG icon plugin).
//
// The tool bar's icons (editor/icons/*.svg) at 32 and 64 pixels (name.png,
// name@2x.png):
//   cmake --build build --target render_icons && build/tools/render_icons editor/icons
// The desktop's icons of an icon-theme tree (app/icons/hicolor): every
// scalable/CONTEXT/name.svg at the theme's fixed sizes, as NxN/CONTEXT/name.png:
//   build/tools/render_icons --theme app/icons/hicolor
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

bool Render(const QString& svg, int size, const QString& png)
{
    const QIcon icon(svg);
    if (!icon.isNull() && QDir().mkpath(QFileInfo(png).path()) && icon.pixmap(size, size).save(png))
        return true;
    std::fprintf(stderr, "%s: cannot render (is the SVG icon plugin installed?)\n", qPrintable(png));
    return false;
}

int RenderToolBar(const QDir& folder)
{
    int failures = 0;
    for (const QString& name : folder.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        const QString base = folder.filePath(name.chopped(4));
        for (const auto& [size, suffix] : {std::pair{32, ""}, std::pair{64, "@2x"}})
            failures += Render(folder.filePath(name), size, base + QLatin1String(suffix) + QStringLiteral(".png")) ? 0 : 1;
    }
    return failures;
}

int RenderTheme(const QDir& theme)
{
    // The sizes desktops look for first; others they scale from these.
    const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
    const QDir scalable(theme.filePath(QStringLiteral("scalable")));
    int failures = 0;
    for (const QString& context : scalable.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(scalable.filePath(context));
        for (const QString& name : folder.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
            for (const int size : sizes) {
                const QString png =
                    theme.filePath(QStringLiteral("%1x%1/%2/%3.png").arg(size).arg(context, name.chopped(4)));
                failures += Render(folder.filePath(name), size, png) ? 0 : 1;
            }
        }
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    int failures = 0;
    if (arguments.size() > 2 && arguments.at(1) == QLatin1String("--theme"))
        failures = RenderTheme(QDir(arguments.at(2)));
    else
        failures = RenderToolBar(QDir(arguments.size() > 1 ? arguments.at(1) : QStringLiteral("editor/icons")));
    return failures == 0 ? 0 : 1;
}
