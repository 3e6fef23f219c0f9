// Renders the tool bar's SVG drawings (editor/icons/*.svg) into the PNG
// files the program carries, at 32 and 64 pixels (name.png, name@2x.png), so
// that starting the editor needs no SVG renderer (rendering them needs
// Debian's libqt6svg6, the SVG icon plugin):
//   cmake --build build --target render_icons && build/tools/render_icons editor/icons
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("editor/icons"));
    int failures = 0;
    for (const QString& name : folder.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        const QIcon icon(folder.filePath(name));
        const QString base = folder.filePath(name.chopped(4));
        for (const auto& [size, suffix] : {std::pair{32, ""}, std::pair{64, "@2x"}}) {
            const QString png = base + QLatin1String(suffix) + QStringLiteral(".png");
            if (icon.isNull() || !icon.pixmap(size, size).save(png)) {
                std::fprintf(stderr, "%s: cannot render (is the SVG icon plugin installed?)\n", qPrintable(png));
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
