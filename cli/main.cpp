/*
 * Starts the command-line tool and hands control to one verb. The table kVerbs drives both the
 * usage text and the dispatch, so a verb added there is listed and callable at once. main() sets
 * up the output streams and the application's names, answers a leading help or version option
 * itself, and otherwise runs the verb whose name equals the first argument. The verb's return
 * value becomes the exit code of the process.
 */
#include <QCoreApplication>
#include <iterator>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "cli/cliSupport.h"
#include "cli/verbs.h"
#include "devicelink/settingsStore.h"

using namespace lumivane::cli;

namespace {

// Each row holds the name to match, the synopsis for the usage text and the function to run. The
// usage text keeps the order of the rows. The synopsis repeats the name, so a renamed verb needs
// both changed.
constexpr Verb kVerbs[] = {
    {"info", "info FILE.gdf                 what a display file holds", RunInfo},
    {"dump", "dump FILE.gdf                 the decoded project as JSON", RunDump},
    {"diff", "diff A.gdf B.gdf              what differs between two display files", RunDiff},
    {"build", "build PROJECT.json -o FILE.gdf  compile a JSON project", RunBuild},
    {"fonts", "fonts                         the loaded fonts", RunFonts},
    {"render", "render [--font F] [--size WxH] TEXT  a text rendered as a screen", RunRender},
    {"font-import", "font-import FONTFILE -o NAME.fnt  a font of a TrueType, BDF, PCF or FON font", RunFontImport},
    {"font-check", "font-check FONT [--format WxH]  glyphs a passer-by could not tell apart", RunFontCheck},
    {"font-export", "font-export FONT -o NAME.bdf  a font as a BDF font for other programs", RunFontExport},
    {"effect", "effect FILE.gdf --position N --text TEXT --effect NAME -o OUT.gdf|--dry-run  a text as frames", RunEffect},
    {"export", "export FILE.gdf --position N -o OUT.gif|OUT.png [--scale K] [--lamps] [--strip]", RunExport},
    {"import", "import PICTURE|VIDEO... -o FILE.gdf|--dry-run [--into EXISTING.gdf] --position N [--format WxH] [--fit ...] [--dither ...]", RunImport},
    {"play", "play FILE.gdf --position N [--loops K] [--frames]  a position in the terminal", RunPlay},
    {"detect", "detect                        find the programming cable", RunDetect},
    {"write", "write FILE.gdf [--port P ...|--all]  write a display file to one sign or several", RunWrite},
    {"read", "read -o FILE.gdf              read the sign's memory", RunRead},
    {"verify", "verify FILE.gdf               where the sign differs from a display file", RunVerify},
    {"cable", "cable on|off                  switch the cable on or off", RunCable},
    {"emulate", "emulate [--image FILE]        serve a cable emulator on a pseudo terminal", RunEmulate},
};

QString UsageText()
{
    QString text = QStringLiteral(
        "Usage: lumivane-cli VERB [options] [arguments]\n"
        "       lumivane-cli VERB --help\n\n"
        "Verbs:\n");
    for (const Verb& verb : kVerbs)
        text += QStringLiteral("  %1\n").arg(QString::fromLatin1(verb.synopsis));
    text += QStringLiteral(
        "\nOptions:\n  -h, --help     Shows this help.\n  -v, --version  Shows the version.\n");
    return text;
}

}  // namespace

int main(int argc, char* argv[])
{
#ifdef _WIN32
    // What the verbs print goes out byte for byte, as UTF-8 with plain line
    // ends, on every system: a JSON dump or a picture written to a file must
    // not gain carriage returns. A console shows UTF-8 as such.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
#endif
    // Has to exist before arguments() is called below.
    QCoreApplication app(argc, argv);
    // The editor's names: the tool shares its settings store.
    QCoreApplication::setOrganizationName(QString::fromLatin1(lumivane::TSettingsStore::kOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(lumivane::TSettingsStore::kApplication));
    // Set before dispatch, as the version option here reads it back through applicationVersion().
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMIVANE_VERSION));

    QStringList args = QCoreApplication::arguments();
    // The first argument is the program itself, so fewer than two means that no verb was given.
    // The usage text then goes to standard error with a usage exit code, while a requested --help
    // prints it to standard output and succeeds.
    if (args.size() < 2) {
        PrintErr(UsageText());
        return kExitUsage;
    }
    // Only the first argument is looked at here: "info --help" goes on to the verb info with its
    // --help intact. It is a copy, so it outlives the removal from args below.
    const QString first = args.at(1);
    if (first == QLatin1String("-h") || first == QLatin1String("--help")) {
        PrintOut(UsageText());
        return kExitOk;
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        PrintOut(QStringLiteral("lumivane-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return kExitOk;
    }
    for (const Verb& verb : kVerbs) {
        if (first == QLatin1String(verb.name)) {
            args.removeFirst();  // the verb's own name stands in for the program's
            // For "lumivane-cli info a.gdf" the list is now "lumivane-cli info", "a.gdf", so a
            // verb finds its arguments from index 1 on, as a program of its own would.
            args[0] = QStringLiteral("lumivane-cli %1").arg(first);
            return verb.run(args);
        }
    }
    PrintErr(QStringLiteral("lumivane-cli: unknown verb: %1\n\"lumivane-cli --help\" lists the verbs.\n").arg(first));
    return kExitUsage;
}
