/*
 * Supplies the program's identity and its answers to help and version requests. main runs
 * FindInfoRequest on the raw arguments first, prints the matching text and exits, so the scan and
 * both texts must work without an application object.
 */
#include "app/programInfo.h"

#include <QGuiApplication>

namespace lumivane {

void NameApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("Lumivane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumivane"));
    // LUMIVANE_VERSION must expand to a string literal, because QStringLiteral needs one at
    // compile time.
    QGuiApplication::setApplicationVersion(QStringLiteral(LUMIVANE_VERSION));
}

InfoRequest FindInfoRequest(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // The file name is passed by this step plus the loop's own: "-f --help --version" gives
        // Version, and a trailing "-f" just ends the loop.
        if (argument == QLatin1String("-f"))
            ++i;
        else if (argument == QLatin1String("-q"))
            break;
        else if (argument == QLatin1String("--help"))
            return InfoRequest::Help;
        else if (argument == QLatin1String("--version"))
            return InfoRequest::Version;
    }
    return InfoRequest::None;
}

QString EditorHelpText()
{
    // The text ends in a newline because main prints it with fputs, which adds none.
    return QStringLiteral(
        "Usage: lumivane [FILE.gdf | -f FILE] [-x] [-0] [-1] [-q] ...\n"
        "\n"
        "The editor for LED matrix signs. The arguments are taken in order:\n"
        "  FILE.gdf     open the display file\n"
        "  -f FILE      open FILE, whatever it looks like\n"
        "  -x           write the project to the sign\n"
        "  -0, -1       after a second's wait, switch the programming cable off or on\n"
        "  -q           quit; later arguments are ignored\n"
        "  --help       show this help\n"
        "  --version    show the version\n"
        "Other options are ignored. With -q the exit status is 0 when every step\n"
        "succeeded and 1 otherwise. See lumivane(1).\n");
}

QString EditorVersionText()
{
    return QStringLiteral("lumivane %1\n").arg(QStringLiteral(LUMIVANE_VERSION));
}

}  // namespace lumivane
