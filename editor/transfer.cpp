// "Transfer data" and the command line, which writes files to the sign and
// switches the cable from scripts.
#include <QAction>
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "editor/Unit1.h"
#include "editor/Unit2.h"
#include "editor/userPrompts.h"

namespace lumivane {

void TForm1::SetTransferDialog(TForm2* dialog)
{
    form2_ = dialog;
    actTransfer->setEnabled(dialog != nullptr);
    // UniqueConnection keeps a second call of this method from making one trigger start two
    // transfers.
    connect(actTransfer, &QAction::triggered, this, &TForm1::SpeedButton1Click, Qt::UniqueConnection);
}

// False means that nothing was sent, for want of a dialog or because the project does not fit.
// True only means that the dialog ran; how the transfer ended is in its LastOutcome().
bool TForm1::SpeedButton1Click()
{
    if (form2_ == nullptr)
        return false;
    // An edit still open in a cell has to reach the project before it is compiled.
    CommitCellEdit();
    TMemImage image{};
    const int lastOffset = CompileImage(document_.project(), image);
    RefreshGauge();
    if (lastOffset < 0) {
        // The buffer would hold an older image: nothing is sent.
        setup_.prompts.ShowMessage(this, DoesNotFitMessage());
        // The dialog clears this flag when it is shown. It is not shown here, so a flag left set
        // would turn the next transfer into an immediate write.
        form2_->autoWrite = false;
        return false;
    }
    TTransferContext& transfer = form2_->context();
    // The offset counts from 0: a last offset of 99 makes 100 bytes.
    transfer.memSize = lastOffset + 1;
    std::copy_n(image.begin(), transfer.memSize, transfer.memImage.begin());
    // Blocks until the dialog closes. With autoWrite set, showing it starts the write.
    form2_->exec();

    // Only a read that succeeded changes the project; a write, a failed read
    // or just closing the dialog leave it as it is.
    if (!form2_->TakeReadImage())
        return true;
    if (IsErasedImage(transfer.memImage)) {
        setup_.prompts.ShowMessage(this, QString::fromLatin1(kErasedSignText));
        return true;
    }
    DecodeResult decoded = DecodeImage(transfer.memImage, document_.project().mode);
    if (!decoded) {
        setup_.prompts.ShowMessage(
            this, QStringLiteral("The sign's memory cannot be opened: %1")
                      .arg(QString::fromStdString(decoded.error.message)));
        return true;
    }
    // If the user backs out of the save question, the read image is dropped and the open project
    // stays.
    if (AskToSave()) {
        document_.Replace(std::move(*decoded.project), {});
    }
    return true;
}

// Pass told as true when a message box has already shown the text, so that an unattended run does
// not print it twice.
void TForm1::CommandLineFailed(const QString& what, bool told)
{
    commandLineStatus_ = 1;
    // Without a display the box's text went to standard error already.
    if (told && setup_.prompts.Unattended())
        return;
    std::fprintf(stderr, "lumivane: %s\n", qPrintable(what));
    std::fflush(stderr);
}

// Arguments act strictly in order, so a file has to come before the -x that writes it. The loop
// ends early at -q, or at the first failure in an unattended run.
void TForm1::RunCommandLine()
{
    bool lastLoadFailed = false;
    QString lastFile;
    for (qsizetype i = 0; i < arguments_.size(); ++i) {
        const QString& argument = arguments_.at(i);
        CommitCellEdit();
        QString fileName;
        if (argument == QLatin1String("-f")) {
            // The next argument is the file, whatever it looks like.
            if (i + 1 < arguments_.size())
                fileName = arguments_.at(++i);
        } else if (argument == QLatin1String("-x")) {
            // After a failed load the project is not the one the script named, so it must not go
            // to the sign.
            if (lastLoadFailed) {
                CommandLineFailed(QStringLiteral("-x: nothing written, %1 did not load").arg(lastFile));
            } else if (form2_ != nullptr) {
                form2_->autoWrite = true;
                // form2_ is known to exist here, so false can only mean that the image does not
                // fit. A write that never ran was not announced in a box, hence the check for
                // NotRun.
                if (!SpeedButton1Click())
                    CommandLineFailed(QStringLiteral("-x: nothing written: %1")
                                          .arg(QString(DoesNotFitMessage())
                                                   .replace(QLatin1Char('\n'), QStringLiteral(": "))),
                                      true);
                else if (!form2_->LastOutcome().succeeded())
                    CommandLineFailed(QStringLiteral("-x: the write failed: %1").arg(form2_->FailureText()),
                                      form2_->LastOutcome().kind != TTransferOutcome::Kind::NotRun);
                form2_->autoWrite = false;
            }
        } else if (argument == QLatin1String("-0") || argument == QLatin1String("-1")) {
            QThread::sleep(1);
            const bool on = argument == QLatin1String("-1");
            if (form2_ == nullptr || !(on ? form2_->CableOn() : form2_->CableOff()))
                CommandLineFailed(QStringLiteral("%1: the cable cannot be switched %2: %3")
                                      .arg(argument, on ? QStringLiteral("on") : QStringLiteral("off"),
                                           form2_ != nullptr ? form2_->FailureText() : QString()));
        } else if (argument == QLatin1String("-q")) {
            quitting_ = true;
            close();
            return;
        } else if (!argument.startsWith(QLatin1Char('-'))) {
            // A bare argument is a file to load; an unrecognised option is passed over.
            fileName = argument;
        }
        if (!fileName.isEmpty()) {
            lastLoadFailed = !LoadFromFile(fileName);
            lastFile = fileName;
            if (lastLoadFailed)
                CommandLineFailed(QStringLiteral("%1 did not load").arg(fileName), true);
            document_.SetFileName(fileName);
            UpdateTitle();
        }
        // Without a display nobody can see an error: the run ends with it.
        if (setup_.prompts.Unattended() && commandLineStatus_ != 0) {
            quitting_ = true;
            close();
            return;
        }
    }
}

}  // namespace lumivane
