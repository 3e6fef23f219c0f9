// "Transfer data": the project to the sign, or the sign's memory into the
// editor.
#include <QAction>

#include "editor/window/Unit1.h"
#include "editor/transfer/Unit2.h"
#include "editor/window/commandLineRun.h"
#include "editor/widgets/userPrompts.h"

namespace lumivane {

void TForm1::SetTransferDialog(TForm2* dialog)
{
    form2_ = dialog;
    commandLine_->SetTransferDialog(dialog);
    actTransfer->setEnabled(dialog != nullptr);
    connect(actTransfer, &QAction::triggered, this, &TForm1::SpeedButton1Click, Qt::UniqueConnection);
}

bool TForm1::SpeedButton1Click()
{
    if (form2_ == nullptr)
        return false;
    // What goes to the sign is what the user sees, floating lamps put down.
    const std::optional<TCompiled> compiled = CompileForOutput();
    if (!compiled) {
        // The buffer would hold an older image: nothing is sent.
        form2_->autoWrite = false;
        return false;
    }
    const TMemImage& image = compiled->image;
    const int lastOffset = compiled->lastOffset;
    TTransferContext& transfer = form2_->context();
    transfer.memSize = lastOffset + 1;
    std::copy_n(image.begin(), transfer.memSize, transfer.memImage.begin());
    form2_->exec();
    if (!form2_->ResultText().isEmpty())
        ShowNotice(form2_->ResultText());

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
    if (AskToSave()) {
        document_.Replace(std::move(*decoded.project), {});
    }
    return true;
}

}  // namespace lumivane
