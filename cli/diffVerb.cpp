// diff: what differs between two display files, as a sign would show them.
#include "cli/cliSupport.h"
#include "cli/differences.h"
#include "cli/verbs.h"
#include "model/displayFile.h"
#include "formats/nativePath.h"

namespace lumivane::cli {

void PrintDifferences(const TProjectDiff& diff, const QString& nameA, const QString& nameB)
{
    // Makes texts from the files printable: QuotedText turns control bytes into \xNN, so that a
    // text line cannot move the cursor or recolour the screen.
    const auto quote = [](const std::string& text) { return QuotedText(text).toStdString(); };
    for (const std::string& line : DescribeDifferences(diff, nameA.toStdString(), nameB.toStdString(), quote))
        PrintOut(QString::fromStdString(line) + QLatin1Char('\n'));
}

int RunDiff(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Compares two display files in what the sign shows: the format, the mode, the text "
                       "lines and, per position, the frames that differ (and in how many lamps), moved, "
                       "are missing or extra. Exit status 0 when they are equal, 1 when they differ, 2 "
                       "when a file cannot be read."));
    parser.addPositionalArgument(QStringLiteral("A.gdf"), QStringLiteral("The display file compared with."));
    parser.addPositionalArgument(QStringLiteral("B.gdf"), QStringLiteral("The display file compared."));
    // -1 means go on, while 0 is a real exit code (help shown), hence the comparison with 0.
    if (const int code = ParseVerb(parser, args, 2); code >= 0)
        return code;

    const QStringList names = parser.positionalArguments();
    DisplayFileContent a = OpenDisplayFile(NativePath(names.at(0)));
    DisplayFileContent b = OpenDisplayFile(NativePath(names.at(1)));
    // Both files are opened before this check, but the loop ends at the first failure: when
    // neither can be read, A's error alone is shown.
    for (const DisplayFileContent* opened : {&a, &b}) {
        if (!opened->project) {
            // Fail's return value is dropped because trouble has to end as 2 here; 1 would tell a
            // calling script that the files differ.
            Fail(QString::fromStdString(opened->error));
            return kExitTrouble;
        }
    }
    const TProjectDiff diff = CompareProjects(*a.project, *b.project);
    PrintDifferences(diff, names.at(0), names.at(1));
    return diff.Equal() ? kExitEqual : kExitDiffer;
}

}  // namespace lumivane::cli
