#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <memory>
#include <optional>
#include <vector>

#include "formats/autosaveFile.h"

namespace lumivane {

class TmyScreen;

// The AUTOSAVE setting: seconds between autosaves while a project is
// unsaved. Without the setting 120; 0 switches autosaving off; anything else
// below 2 counts as 2.
inline constexpr int kDefaultAutosaveSeconds = 120;
inline constexpr int kMinAutosaveSeconds = 2;
int AutosaveSeconds(std::optional<int32_t> setting);

// One editor's autosave in the folder that all editors share: a JSON file of
// its own (name.json) and beside it the lock file (name.lock) that the editor
// holds while it runs. A file whose lock nobody holds was left by an editor
// that ended without cleaning up: a crash, a kill, a power cut.
//
// Writes run on a thread of their own, so that a slow disk never holds up
// the window; each replaces the file whole (QSaveFile), so a crash in the
// middle of a write leaves the previous autosave.
class TAutosave : public QObject {
    Q_OBJECT

public:
    explicit TAutosave(QString folder);
    // Waits for a write in progress and lets the lock go; the file stays.
    ~TAutosave() override;

    const QString& Folder() const { return folder_; }
    QString FilePath() const;

    // Writes in the background; a newer document replaces one whose write
    // has not begun.
    void Write(QByteArray document);
    // Writes at once: an empty text, or "name:reason".
    QString WriteNow(const QByteArray& document);
    // Removes this editor's file; a write not yet made is dropped. An empty
    // text, or "name:reason" when the file is there and cannot be removed.
    QString Remove();
    // Waits until every write asked for is made.
    void WaitForWrites();

    // Whether the last write failed (and unsaved work is not being kept).
    bool Failing() const { return failing_; }

signals:
    // After each background write: ok, or false with "name:reason".
    void Written(bool ok, const QString& message);
    // Once when writes begin to fail, with what AutosaveFailureText says,
    // and once when one succeeds again, with AutosaveWorksAgainText: not at
    // every interval.
    void FailingChanged(bool failing, const QString& message);

private:
    // Takes this editor's lock before its first file; "name:reason" when it
    // cannot.
    QString Lock();
    // The write under the mutex, unless a removal came after it was asked for.
    QString Commit(const QByteArray& document, int generation);
    void RunPending();
    // On the window's thread: Written, and FailingChanged when that changes.
    void Report(const QString& error);

    QString folder_;
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QThreadPool pool_;
    QMutex mutex_;
    int generation_ = 0;               // counts removals
    std::optional<QByteArray> pending_;
    bool running_ = false;             // a pool job takes pending_
    bool failing_ = false;             // on the window's thread
};

// What a failed autosave write says: the file, why (the disk is full, or
// the reason the system gives for systemError, else the toolkit's text), and
// that unsaved work is not being kept until it can be written.
QString AutosaveFailureText(const QString& fileName, int systemError, const QString& toolkitError,
                            bool diskFull = false);
// What the first write that succeeds after failures says.
QString AutosaveWorksAgainText(const QString& fileName);

// An autosave whose editor no longer runs. While this object lives it holds
// the file's lock, so that another editor starting at the same time does not
// offer it too; letting it go keeps the file for a later start.
struct TStaleAutosave {
    QString path;
    std::unique_ptr<QLockFile> lock;
    TAutosaveContent content;   // the project, or the error that kept it from reading
};

// The stale autosaves of the folder, newest first, those that cannot be read
// last. One whose project is the very project of its display file (saved
// after the autosave was written, the autosave then failing to go) holds no
// unsaved work: it is not offered, and is removed.
std::vector<TStaleAutosave> FindStaleAutosaves(const QString& folder);
// Deletes the file and its lock: an empty text, or "name:reason" when the
// file stays.
QString DiscardStaleAutosave(TStaleAutosave& autosave);

// The screen that stands for a project in the recovery dialog: the first
// frame of the position the user was on, else of the first position with
// frames, else the first screen of the pool; nothing for an empty project.
const TmyScreen* ThumbnailScreen(const TmyProject& project, int position);

}  // namespace lumivane
