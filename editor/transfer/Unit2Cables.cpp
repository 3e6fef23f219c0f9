// The transfer dialog's "All cables" write and its "Show differences".
#include <QCheckBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

#include "devicelink/settingsStore.h"
#include "editor/transfer/Unit2.h"
#include "editor/transfer/differencesDialog.h"
#include "editor/widgets/longWork.h"
#include "editor/widgets/userPrompts.h"
#include "model/projectDiff.h"

namespace lumivane {

namespace {

// One cable's line in lstCables while its write runs: "ttyUSB1: Writing ... 40%".
class TCableRow : public TTransferView {
public:
    // The row borrows the item and does not own it; the list deletes its items, so the rows must
    // be gone before lstCables is cleared.
    TCableRow(QListWidgetItem* item, QString port) : item_(item), port_(std::move(port)) { Show(); }

    void ShowStatus(const QString& text) override
    {
        // A new status starts a new phase, so the old position is dropped: after "Writing ... 40%"
        // the next text stands without a percentage until a position above 0 arrives.
        if (text != status_)
            position_ = 0;
        status_ = text;
        Show();
    }
    void SetProgressMax(int max) override { max_ = max; }
    void SetProgressPosition(int position) override
    {
        position_ = position;
        Show();
    }
    // Each cable ends with its result line; nobody is asked per cable.
    bool AskRetry(int) override { return false; }
    // These stay empty because the signFinished handler replaces the row's text with the cable's
    // result once its write ends.
    void ShowSuccess() override {}
    void ShowVerifyMismatch(const TVerifyMismatch&) override {}
    void ShowPortError(const QString&) override {}

private:
    void Show()
    {
        QString text =
            QStringLiteral("%1: %2").arg(port_, status_.isEmpty() ? QStringLiteral("waiting") : status_);
        // With max_ 250 and position_ 100 this appends " 40%". Testing max_ first avoids a
        // division by zero, and a position past the maximum stays at 100%.
        if (max_ > 0 && position_ > 0)
            text += QStringLiteral(" %1%").arg(std::min(100, position_ * 100 / max_));
        item_->setText(text);
    }

    QListWidgetItem* item_;
    QString port_;
    QString status_;
    int max_ = 0;
    int position_ = 0;
};

}  // namespace

void TForm2::BuildCableWidgets(QVBoxLayout* left)
{
    chkAllCables = new QCheckBox(QStringLiteral("All cables"), chkAutoConf->parentWidget());
    chkAllCables->setObjectName(QStringLiteral("chkAllCables"));
    chkAllCables->setAccessibleName(QStringLiteral("All cables"));
    chkAllCables->setToolTip(QStringLiteral("Write writes every cable found, all at once"));
    left->addWidget(chkAllCables);

    lstCables = new QListWidget(this);
    lstCables->setObjectName(QStringLiteral("lstCables"));
    lstCables->setAccessibleName(QStringLiteral("Cables"));
    lstCables->setFixedHeight(80);
    lstCables->hide();
    // The cast is unchecked, so the dialog's own layout has to exist and be a QVBoxLayout before
    // this runs.
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, lstCables);

    btnShowDifferences = new QPushButton(QStringLiteral("Show differences"), StatusBar1);
    btnShowDifferences->setObjectName(QStringLiteral("btnShowDifferences"));
    btnShowDifferences->setAccessibleName(QStringLiteral("Show differences"));
    btnShowDifferences->setAutoDefault(false);
    StatusBar1->addPermanentWidget(btnShowDifferences);
    btnShowDifferences->hide();

    // clicked fires for the user's clicks and not for setChecked, so setting the box from code
    // does not store ALL_CABLES. If storing fails, the box keeps its new state and the user sees
    // the message.
    connect(chkAllCables, &QCheckBox::clicked, this, [this] {
        chkAllCablesClick();
        try {
            store_.WriteIntegerSetting(QStringLiteral("ALL_CABLES"), chkAllCables->isChecked() ? 1 : 0);
        } catch (const std::exception& error) {
            prompts_.ShowMessage(this, QString::fromStdString(error.what()));
        }
    });
    connect(btnShowDifferences, &QPushButton::clicked, this, &TForm2::ShowDifferencesClick);
}

// WriteCables calls this too once its rows are in place, because an empty list stays hidden even
// when the box is ticked.
void TForm2::chkAllCablesClick()
{
    lstCables->setVisible(chkAllCables->isChecked() && lstCables->count() > 0);
    FitSize();
}

// Tests the ports one after another, then hands the cables found to WriteCables. With none found,
// failure_ and result_ take the message, the hint appears and no write starts.
void TForm2::WriteAllCables()
{
    context_.abortRequested = false;
    failure_.clear();
    ShowCableHint(false);
    ShowPleaseWait(true);
    QStringList found;
    for (const QString& port : listPorts_()) {
        ShowStatus(QStringLiteral("Testing %1").arg(port));
        // One port per call lets the status line name the port under test.
        found << FindCables({port}, SpeedPosition());
    }
    ShowPleaseWait(false);
    if (found.isEmpty()) {
        failure_ = QStringLiteral("Programming cable not found");
        result_ = failure_;
        ShowStatus(failure_);
        ShowCableHint(true);
        return;
    }
    // Makes WriteAgain repeat just the offered cable through WriteCables, and keeps lastMismatch_
    // out of the differences dialog.
    writeAgainAll_ = true;
    WriteCables(found);
}

// List item i, rows_[i] and the fleet's cable i all stand for ports[i]; the view lookup and the
// result lines rely on this shared order.
void TForm2::WriteCables(const QStringList& ports)
{
    OfferDifferences({});
    rows_.clear();
    lstCables->clear();
    for (const QString& port : ports) {
        auto* item = new QListWidgetItem(lstCables);
        rows_.push_back(std::make_unique<TCableRow>(item, port));
    }
    chkAllCablesClick();
    fleet_ = std::make_unique<TFleetWrite>(
        ports, SpeedPosition(), context_.memImage, context_.memSize, false,
        [this](int i) -> TTransferView& { return *rows_.at(static_cast<size_t>(i)); });
    connect(fleet_.get(), &TFleetWrite::signFinished, this, [this](int i) {
        lstCables->item(i)->setText(FleetResultText(fleet_->Port(i), fleet_->Outcome(i)));
    });
    // Queued, so CablesDone runs from the event loop after the fleet has returned from emitting.
    // Both connections are made before Start so that no signal is missed.
    connect(fleet_.get(), &TFleetWrite::finished, this, &TForm2::CablesDone, Qt::QueuedConnection);
    closeWhenDone = false;
    DisableButtons();
    ProgressBar1->setValue(0);
    ShowStatus(QStringLiteral("Writing ..."));
    fleet_->Start();
}

// Folds the outcomes of the cables into one: the highest code decides, so a single failure code
// makes the whole write Failed. If one of three cables fails, result_ reads "2 of 3 signs written
// and verified".
void TForm2::CablesDone()
{
    int succeeded = 0;
    QString mismatched;
    for (int i = 0; i < fleet_->Count(); ++i) {
        const TTransferOutcome& outcome = fleet_->Outcome(i);
        succeeded += outcome.succeeded() ? 1 : 0;
        // Keeps the first cable whose verify found a mismatch, as the button can offer one port at
        // a time.
        if (mismatched.isEmpty() && outcome.kind == TTransferOutcome::Kind::Failed &&
            outcome.code == kVerifyMismatch)
            mismatched = fleet_->Port(i);
    }
    const int highest = fleet_->HighestCode();
    lastOutcome_ =
        highest == 0 ? TTransferOutcome{TTransferOutcome::Kind::Succeeded, 0, {}}
                     : TTransferOutcome{TTransferOutcome::Kind::Failed, highest, ResultCodeMeaning(highest)};
    lastWasRead_ = false;
    failure_ = highest == 0 ? QString() : QStringLiteral("Error %1").arg(highest);
    EnableButtons();
    result_ = QStringLiteral("%1 of %2 signs written and verified").arg(succeeded).arg(fleet_->Count());
    ShowStatus(result_);
    ProgressBar1->setValue(0);
    OfferDifferences(mismatched);
    if (highest == 0 && context_.showSuccess)
        ShowSuccess();
}

// An empty port withdraws the offer and hides the button.
void TForm2::OfferDifferences(const QString& port)
{
    differencesPort_ = port;
    btnShowDifferences->setVisible(!port.isEmpty());
}

TDifferencesDialog* TForm2::differences() const
{
    return differences_.data();
}

// Reads the sign at differencesPort_ back on a thread of its own, with this form as the view;
// ReadBackDone carries on when the thread ends.
void TForm2::ShowDifferencesClick()
{
    if (Transferring() || differencesPort_.isEmpty())
        return;
    // A buffer of its own: the transfer buffer keeps the compiled image, and
    // the editor does not take what is read here.
    readBackCable_.SetPort(differencesPort_.toStdString());
    readBackCable_.SetSpeed(static_cast<uint8_t>(SpeedPosition()));
    readBackContext_.memSize = kMemSize;
    readBackContext_.showSuccess = false;
    readBackContext_.abortRequested = false;
    readBack_ = std::make_unique<TReadThread>(readBackContext_, *this);
    readBack_->bus = &readBackCable_;
    connect(readBack_.get(), &QThread::finished, this, &TForm2::ReadBackDone, Qt::QueuedConnection);
    DisableButtons();
    btnShowDifferences->setEnabled(false);
    ProgressBar1->setValue(0);
    readBack_->start();
}

void TForm2::ReadBackDone()
{
    if (!readBack_)
        return;
    // finished is emitted just before the thread really ends, and destroying a QThread that still
    // runs aborts the program, so wait for it before giving it up.
    readBack_->wait();
    readBack_.release()->deleteLater();
    // The read is over by now, so an error from closing the port is dropped.
    try {
        readBackCable_.Close();
    } catch (const std::exception&) {
    }
    EnableButtons();
    btnShowDifferences->setEnabled(true);
    // A failed read has had its box already.
    if (!readBackContext_.outcome.succeeded())
        return;
    if (IsErasedImage(readBackContext_.memImage)) {
        prompts_.ShowMessage(this, QString::fromLatin1(kErasedSignText));
        return;
    }
    // Both images are decoded and compared on a thread of their own, with
    // progress and Cancel: thousands of frames must not stop the window.
    DecodeResult sign;
    DecodeResult project;
    TProjectDiff diff;
    // The project is side A and the sign side B, which is how the dialog reads frameA and frameB.
    // The locals are captured by reference, so the work must not outlive this call.
    const auto compare = [&](const TWorkProgress& progress) {
        sign = DecodeImage(readBackContext_.memImage);
        project = DecodeImage(context_.memImage);
        if (sign && project)
            diff = CompareProjects(*project.project, *sign.project, progress);
    };
    if (!RunLongWork(this, QStringLiteral("Comparing the sign with the project"), true, compare))
        return;
    if (!sign) {
        prompts_.ShowMessage(this, QStringLiteral("The sign's memory cannot be decoded: %1")
                                       .arg(QString::fromStdString(sign.error.message)));
        return;
    }
    if (!project) {
        prompts_.ShowMessage(this, QString::fromStdString(project.error.message));
        return;
    }
    auto* dialog = new TDifferencesDialog(std::move(*project.project), std::move(*sign.project),
                                          std::move(diff), differencesPort_, this);
    // The byte is known for a sign written alone.
    if (!writeAgainAll_)
        dialog->SetMismatch(lastMismatch_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open returns at once, so the user's choice arrives through accepted; closing the dialog also
    // deletes it.
    connect(dialog, &QDialog::accepted, this, &TForm2::WriteAgain);
    differences_ = dialog;
    dialog->open();
}

void TForm2::WriteAgain()
{
    if (Transferring())
        return;
    if (writeAgainAll_) {
        context_.abortRequested = false;
        // The braces copy the port into a new list, so it survives when WriteCables empties
        // differencesPort_ through OfferDifferences({}).
        WriteCables({differencesPort_});
    } else {
        Button2Click();
    }
}

}  // namespace lumivane
