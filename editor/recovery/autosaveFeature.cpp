// Autosaves of the unsaved project, and recovering those that editors left
// behind when they ended without saving.
#include "editor/recovery/autosaveFeature.h"

#include <QTimer>
#include <QUndoStack>
#include <algorithm>

#include "devicelink/settingsStore.h"
#include "editor/recovery/autosave.h"
#include "editor/document/projectDocument.h"
#include "editor/widgets/editorView.h"
#include "editor/widgets/thumbnail.h"
#include "editor/widgets/userPrompts.h"

namespace lumivane {

TAutosaveFeature::TAutosaveFeature(TProjectDocument& document, TEditorView& view, const QString& folder,
                                   QObject* parent)
    : QObject(parent), document_(document), view_(view)
{
    if (folder.isEmpty())
        return;
    autosave_ = std::make_unique<TAutosave>(folder);
    AutosaveTimer = new QTimer(this);
    AutosaveTimer->setObjectName(QStringLiteral("AutosaveTimer"));
    connect(AutosaveTimer, &QTimer::timeout, this, &TAutosaveFeature::TimerTimer);
    // Every change to the project is a step of the undo stack.
    connect(&document_.undoStack(), &QUndoStack::indexChanged, this, [this] { ++changeCount_; });
    connect(&document_.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (!clean) {
            StartTimer();
            return;
        }
        // Saved, or replaced after the question: the autosave has nothing
        // left to keep.
        AutosaveTimer->stop();
        if (const QString error = autosave_->Remove(); !error.isEmpty())
            view_.ShowNotice(error);
    });
    connect(autosave_.get(), &TAutosave::FailingChanged, this, [this](bool failing, const QString& message) {
        // Said once, not at every interval, and once more when a write
        // succeeds again.
        if (failing)
            view_.Prompts().ShowMessage(view_.Window(), message);
        view_.ShowNotice(message);
        failing_ = failing;
    });
}

TAutosaveFeature::~TAutosaveFeature() = default;

void TAutosaveFeature::StartTimer()
{
    const int seconds = AutosaveSeconds(view_.Store().ReadOptionalIntegerSetting(QStringLiteral("AUTOSAVE")));
    if (seconds == 0 || AutosaveTimer->isActive())
        return;
    AutosaveTimer->start(seconds * 1000);
}

void TAutosaveFeature::TimerTimer()
{
    if (document_.saved()) {
        AutosaveTimer->stop();
        return;
    }
    if (changeCount_ == autosavedCount_)
        return;
    autosavedCount_ = changeCount_;
    autosave_->Write(Document());
}

QByteArray TAutosaveFeature::Document() const
{
    TAutosaveInfo info;
    info.originalName = document_.fileName();
    info.position = std::max(0, view_.CurrentPosition());
    info.row = std::max(0, view_.CurrentRow());
    info.written = QDateTime::currentDateTimeUtc();
    return AutosaveToJson(document_.project(), info);
}

void TAutosaveFeature::Closing(bool quitting)
{
    if (!autosave_)
        return;
    AutosaveTimer->stop();
    // "-q" closes without the question: unsaved work stays for the next
    // start. Otherwise it was saved, or the user chose to drop it.
    if (quitting && !document_.saved()) {
        const QString error = autosave_->WriteNow(Document());
        if (!error.isEmpty())
            view_.Prompts().ShowMessage(view_.Window(), error);
        return;
    }
    // A file that stays is offered at the next start, unless it holds the
    // very project of its display file. The status line goes with the
    // window: a failure is said in a box.
    if (const QString error = autosave_->Remove(); !error.isEmpty())
        view_.Prompts().ShowMessage(view_.Window(), error);
}

void TAutosaveFeature::OfferRecovery()
{
    if (!autosave_ || view_.Prompts().Unattended())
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
    const std::vector<TRecoveryChoice> choices = view_.Prompts().ChooseRecovery(view_.Window(), offers);
    bool recovered = false;
    for (std::size_t i = 0; i < stale.size() && i < choices.size(); ++i) {
        if (choices[i] == TRecoveryChoice::Discard) {
            if (const QString error = DiscardStaleAutosave(stale[i]); !error.isEmpty())
                view_.ShowNotice(error);
        } else if (choices[i] == TRecoveryChoice::Recover && !recovered && stale[i].content.project)
            recovered = Recover(stale[i]);
    }
    // The rest are let go with their locks, for a later start.
}

bool TAutosaveFeature::Recover(TStaleAutosave& autosave)
{
    if (!view_.AskToSave())
        return false;
    const TAutosaveInfo info = autosave.content.info;
    document_.Replace(std::move(*autosave.content.project), info.originalName);
    autosave.content.project.reset();
    document_.SetFileName(info.originalName);
    view_.ShowFrame(info.position, info.row);
    // Unsaved under its original name: Save asks where, as it always does.
    document_.undoStack().resetClean();
    view_.UpdateTitle();
    // The old file goes only once this editor's own holds the project.
    autosavedCount_ = changeCount_;
    const QString error = autosave_->WriteNow(Document());
    if (error.isEmpty())
        DiscardStaleAutosave(autosave);
    else
        view_.Prompts().ShowMessage(view_.Window(), error);
    return true;
}

}  // namespace lumivane
