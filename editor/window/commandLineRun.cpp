// The command line, which opens files, writes them to the sign and switches
// the cable from scripts.
#include "editor/window/commandLineRun.h"

#include <QThread>
#include <QWidget>
#include <cstdio>

#include "editor/transfer/Unit2.h"
#include "editor/document/projectDocument.h"
#include "editor/widgets/editorView.h"
#include "editor/widgets/userPrompts.h"

namespace lumivane {

TCommandLineRun::TCommandLineRun(TProjectDocument& document, TEditorView& view, TTransferHooks hooks,
                                 QObject* parent)
    : QObject(parent), document_(document), view_(view), hooks_(std::move(hooks))
{
}

// Only records and reports the failure; the loop in Run() decides whether to stop. The status is
// set before the early return, so a message that a box already gave still counts.
void TCommandLineRun::Failed(const QString& what, bool told)
{
    status_ = 1;
    // Without a display the box's text went to standard error already.
    if (told && view_.Prompts().Unattended())
        return;
    // Reached with a display even when a box was shown, so a script also finds the reason on
    // standard error.
    std::fprintf(stderr, "lumivane: %s\n", qPrintable(what));
    std::fflush(stderr);
}

void TCommandLineRun::Quit()
{
    // Set before close(), which delivers the close event before it returns: whoever handles that
    // event must already find Quitting() true.
    quitting_ = true;
    view_.Window()->close();
}

void TCommandLineRun::WriteToSign(bool lastLoadFailed, const QString& lastFile)
{
    // After a failed load the document does not hold the file the script named, so writing it
    // would send the wrong project to the sign.
    if (lastLoadFailed) {
        Failed(QStringLiteral("-x: nothing written, %1 did not load").arg(lastFile));
        return;
    }
    if (form2_ == nullptr)
        return;
    // Set just for this one transfer and cleared again at the end, whichever way the transfer
    // went.
    form2_->autoWrite = true;
    // False means the dialog never ran, so there is no outcome to look at. The message may span
    // lines; "A\nB" becomes "A: B" to keep the report on one line.
    if (!hooks_.transferData())
        Failed(QStringLiteral("-x: nothing written: %1")
                   .arg(hooks_.doesNotFitMessage().replace(QLatin1Char('\n'), QStringLiteral(": "))),
               true);
    else if (!form2_->LastOutcome().succeeded())
        Failed(QStringLiteral("-x: the write failed: %1").arg(form2_->FailureText()),
               form2_->LastOutcome().kind != TTransferOutcome::Kind::NotRun);
    form2_->autoWrite = false;
}

void TCommandLineRun::Run()
{
    bool lastLoadFailed = false;
    QString lastFile;
    // The index also moves inside the loop, where "-f" takes the argument after it.
    for (qsizetype i = 0; i < arguments_.size(); ++i) {
        const QString& argument = arguments_.at(i);
        // Settles a cell edit that is still open before the argument loads, writes or closes
        // anything.
        view_.CommitCellEdit();
        QString fileName;
        if (argument == QLatin1String("-f")) {
            // The next argument is the file, whatever it looks like.
            if (i + 1 < arguments_.size())
                fileName = arguments_.at(++i);
        } else if (argument == QLatin1String("-x")) {
            WriteToSign(lastLoadFailed, lastFile);
        } else if (argument == QLatin1String("-0") || argument == QLatin1String("-1")) {
            // Blocks this thread for a second before each switch, so in "-1 -0" the two cable
            // calls are at least a second apart.
            QThread::sleep(1);
            const bool on = argument == QLatin1String("-1");
            if (form2_ == nullptr || !(on ? form2_->CableOn() : form2_->CableOff()))
                Failed(QStringLiteral("%1: the cable cannot be switched %2: %3")
                           .arg(argument, on ? QStringLiteral("on") : QStringLiteral("off"),
                                form2_ != nullptr ? form2_->FailureText() : QString()));
        } else if (argument == QLatin1String("-q")) {
            Quit();
            return;
        } else if (!argument.startsWith(QLatin1Char('-'))) {
            fileName = argument;
        }
        // Still empty for switches, for an empty argument and for a "-f" at the end of the line:
        // nothing is loaded then. Unknown arguments that begin with a dash are passed over the
        // same way.
        if (!fileName.isEmpty()) {
            lastLoadFailed = !view_.LoadFromFile(fileName);
            lastFile = fileName;
            if (lastLoadFailed)
                Failed(QStringLiteral("%1 did not load").arg(fileName), true);
            document_.SetFileName(fileName);
            view_.UpdateTitle();
        }
        // Without a display nobody can see an error: the run ends with it.
        if (view_.Prompts().Unattended() && status_ != 0) {
            Quit();
            return;
        }
    }
}

}  // namespace lumivane
