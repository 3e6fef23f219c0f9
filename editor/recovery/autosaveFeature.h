#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QTimer;

namespace lumivane {

class TAutosave;
class TEditorView;
class TProjectDocument;
struct TStaleAutosave;

// Autosaves of the unsaved project at the interval the settings give, and
// the offer to recover those that editors left behind when they ended
// without saving. Without an autosave folder it does nothing.
class TAutosaveFeature : public QObject {
    Q_OBJECT

public:
    TAutosaveFeature(TProjectDocument& document, TEditorView& view, const QString& folder,
                     QObject* parent = nullptr);
    ~TAutosaveFeature() override;

    // This editor's autosave; null without an autosave folder.
    TAutosave* Writer() { return autosave_.get(); }

    // Offers the autosaves that editors no longer running left behind
    // (after the command line, unless nobody is there to answer).
    void OfferRecovery();
    // The window closes: the autosave goes, unless the work was neither
    // saved nor given up (`quitting`: "-q" closed it without asking).
    void Closing(bool quitting);

private:
    void StartTimer();
    void TimerTimer();
    QByteArray Document() const;
    bool Recover(TStaleAutosave& autosave);

    TProjectDocument& document_;
    TEditorView& view_;
    std::unique_ptr<TAutosave> autosave_;
    QTimer* AutosaveTimer = nullptr;
    int changeCount_ = 0;     // steps of the undo stack so far
    int autosavedCount_ = 0;  // changeCount_ at the last autosave
    bool failing_ = false;
};

}  // namespace lumivane
