// Autosaves of the unsaved project, and recovering those that editors left
// behind when they ended without saving.
#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QTimer>

#include "devicelink/settingsStore.h"
#include "editor/Unit1.h"
#include "editor/autosave.h"
#include "editor/frameGrid.h"
#include "editor/statusLine.h"
#include "editor/thumbnail.h"
#include "editor/userPrompts.h"

namespace lumivane {

void TForm1::SetUpAutosave()
{
    if (setup_.autosaveFolder.isEmpty())
        return;
    autosave_ = std::make_unique<TAutosave>(setup_.autosaveFolder);
    AutosaveTimer = new QTimer(this);
    AutosaveTimer->setObjectName(QStringLiteral("AutosaveTimer"));
    connect(AutosaveTimer, &QTimer::timeout, this, &TForm1::AutosaveTimerTimer);
    // Every change to the project is a step of the undo stack.
    connect(&undoStack_, &QUndoStack::indexChanged, this, [this] { ++changeCount_; });
    connect(&undoStack_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (!autosave_)
            return;
        if (!clean) {
            StartAutosaveTimer();
            return;
        }
        // Saved, or replaced after the question: the autosave has nothing
        // left to keep.
        AutosaveTimer->stop();
        if (const QString error = autosave_->Remove(); !error.isEmpty())
            ShowStatusNotice(*this, error);
    });
    connect(autosave_.get(), &TAutosave::FailingChanged, this, [this](bool failing, const QString& message) {
        // Said once, not at every interval, and once more when a write
        // succeeds again.
        if (failing)
            setup_.prompts.ShowMessage(this, message);
        ShowStatusNotice(*this, message);
        autosaveFailing_ = failing;
    });
}

void TForm1::StartAutosaveTimer()
{
    const int seconds = AutosaveSeconds(setup_.store.ReadOptionalIntegerSetting(QStringLiteral("AUTOSAVE")));
    if (seconds == 0 || AutosaveTimer->isActive())
        return;
    AutosaveTimer->start(seconds * 1000);
}

void TForm1::AutosaveTimerTimer()
{
    if (project_.saved) {
        AutosaveTimer->stop();
        return;
    }
    if (changeCount_ == autosavedCount_)
        return;
    autosavedCount_ = changeCount_;
    autosave_->Write(AutosaveDocument());
}

QByteArray TForm1::AutosaveDocument() const
{
    TAutosaveInfo info;
    info.originalName = fileName_;
    info.position = std::max(0, PositionOf(curAnim));
    info.row = std::max(0, CurrentRow());
    info.written = QDateTime::currentDateTimeUtc();
    return AutosaveToJson(project_, info);
}

void TForm1::AutosaveClosing()
{
    if (!autosave_)
        return;
    AutosaveTimer->stop();
    // "-q" closes without the question: unsaved work stays for the next
    // start. Otherwise it was saved, or the user chose to drop it.
    if (quitting_ && !project_.saved) {
        const QString error = autosave_->WriteNow(AutosaveDocument());
        if (!error.isEmpty())
            setup_.prompts.ShowMessage(this, error);
        return;
    }
    // A file that stays is offered at the next start, unless it holds the
    // very project of its display file.
    autosave_->Remove();
}

void TForm1::OfferRecovery()
{
    if (!autosave_ || setup_.prompts.Unattended())
        return;
    std::vector<TStaleAutosave> stale = FindStaleAutosaves(autosave_->Folder());
    if (stale.empty())
        return;
    std::vector<TRecoveryOffer> offers;
    for (const TStaleAutosave& autosave : stale) {
        TRecoveryOffer offer;
        offer.originalName = autosave.content.info.originalName;
        offer.written = autosave.content.info.written;
        if (autosave.content.project) {
            const TmyProject& project = *autosave.content.project;
            if (const TmyScreen* screen = ThumbnailScreen(project, autosave.content.info.position))
                offer.thumbnail = ScreenThumbnail(*screen);
        } else {
            offer.problem = autosave.path + QLatin1Char(':') + autosave.content.error;
        }
        offers.push_back(offer);
    }
    const std::vector<TRecoveryChoice> choices = setup_.prompts.ChooseRecovery(this, offers);
    bool recovered = false;
    for (std::size_t i = 0; i < stale.size() && i < choices.size(); ++i) {
        if (choices[i] == TRecoveryChoice::Discard) {
            if (const QString error = DiscardStaleAutosave(stale[i]); !error.isEmpty())
                ShowStatusNotice(*this, error);
        } else if (choices[i] == TRecoveryChoice::Recover && !recovered && stale[i].content.project)
            recovered = Recover(stale[i]);
    }
    // The rest are let go with their locks, for a later start.
}

bool TForm1::Recover(TStaleAutosave& autosave)
{
    if (!AskToSave())
        return false;
    const TAutosaveInfo info = autosave.content.info;
    project_ = std::move(*autosave.content.project);
    autosave.content.project.reset();
    ProjectReplaced();
    fileName_ = info.originalName;
    shownFile_ = info.originalName;
    {
        const QSignalBlocker blocker(pozicia);
        pozicia->setCurrentRow(info.position);
    }
    poziciaClick();
    pgm->setCurrentCell(std::min(info.row, curAnim->Count()), TFrameGrid::TableColumn(TFrameGrid::kNameColumn));
    // Unsaved under its original name: Save asks where, as it always does.
    undoStack_.resetClean();
    UpdateTitle();
    // The old file goes only once this editor's own holds the project.
    autosavedCount_ = changeCount_;
    const QString error = autosave_->WriteNow(AutosaveDocument());
    if (error.isEmpty())
        DiscardStaleAutosave(autosave);
    else
        setup_.prompts.ShowMessage(this, error);
    return true;
}

}  // namespace lumivane
