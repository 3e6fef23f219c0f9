/*
 * Keeps unsaved work in a JSON file per editor and finds the files that ended editors left. Write
 * queues a document for a single background thread, where RunPending passes it to Commit; the
 * result comes back to Report as a queued call. WriteNow commits on the caller's thread instead.
 * The pending document, the running flag and the generation number are shared between threads
 * under mutex_. A lock file beside each autosave tells FindStaleAutosaves whether its editor still
 * runs.
 */
#include "editor/recovery/autosave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStorageInfo>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "model/memImage.h"

namespace lumivane {

namespace {

const QString kFileSuffix = QStringLiteral(".json");
const QString kLockSuffix = QStringLiteral(".lock");
// Far more than the JSON of the largest project an editor makes; a file
// beyond it is not one of ours.
constexpr qint64 kMaxAutosaveBytes = 256 * 1024 * 1024;
const QString kNotKept = QStringLiteral("; unsaved work is not being kept until it can be written");
// A QTimer counts milliseconds in an int.
constexpr int kMaxAutosaveSeconds = INT_MAX / 1000;

QString Reason(const QString& fileName, const QString& reason)
{
    return fileName + QLatin1Char(':') + reason;
}

// A lock that counts as stale only when its editor no longer runs, never by
// its age: an editor may run for weeks.
std::unique_ptr<QLockFile> MakeLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

// "ab.json" gives "ab.lock" in the same folder, which must match the name TAutosave::Lock builds.
QString LockPathOf(const QFileInfo& file)
{
    return file.dir().filePath(file.completeBaseName() + kLockSuffix);
}

// A file that is already gone counts as removed, so calling this twice is harmless.
QString RemoveFile(const QString& path)
{
    QFile file(path);
    if (!file.exists() || file.remove())
        return {};
    return Reason(path, QStringLiteral("cannot be removed: %1").arg(file.errorString()));
}

// Whether a project is that of the display file it names: compiled, it is
// the file's bytes.
bool SameAsItsFile(TAutosaveContent& content)
{
    if (!content.project || content.info.originalName.isEmpty())
        return false;
    QFile file(content.info.originalName);
    if (!QFileInfo(file).isFile() || file.size() > kMemSize || !file.open(QIODevice::ReadOnly))
        return false;
    const auto image = std::make_unique<TMemImage>();
    // The result is the offset of the last byte, so 99 means 100 bytes to compare. A negative one
    // counts as not the same, which keeps the autosave.
    const int lastOffset = CompileImage(*content.project, *image);
    return lastOffset >= 0 &&
           file.readAll() == QByteArray(reinterpret_cast<const char*>(image->data()), lastOffset + 1);
}

TAutosaveContent ReadAutosave(const QString& path)
{
    TAutosaveContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        content.error = file.errorString();
        return content;
    }
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxAutosaveBytes) {
        content.error = QStringLiteral("too large for an autosave");
        return content;
    }
    return AutosaveFromJson(file.readAll());
}

}  // namespace

// No setting gives the default and 0 turns autosaving off. Anything else, negative numbers
// included, is clamped; the upper limit keeps seconds * 1000 within an int.
int AutosaveSeconds(std::optional<int32_t> setting)
{
    if (!setting)
        return kDefaultAutosaveSeconds;
    if (*setting == 0)
        return 0;
    return std::clamp<int>(*setting, kMinAutosaveSeconds, kMaxAutosaveSeconds);
}

TAutosave::TAutosave(QString folder)
    : folder_(std::move(folder)), name_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // One thread keeps the writes in order and stops two of them from replacing the same file at
    // once.
    pool_.setMaxThreadCount(1);
}

TAutosave::~TAutosave()
{
    pool_.waitForDone();
}

QString TAutosave::FilePath() const
{
    return QDir(folder_).filePath(name_ + kFileSuffix);
}

// Taken at the first write and then kept, before the autosave file exists, so another editor's
// search never finds that file unlocked. After a failure lock_ stays empty and the next write
// tries again.
QString TAutosave::Lock()
{
    if (lock_)
        return {};
    if (!QDir().mkpath(folder_))
        return Reason(folder_, QStringLiteral("cannot create the folder"));
    auto lock = MakeLock(QDir(folder_).filePath(name_ + kLockSuffix));
    if (!lock->tryLock(0))
        return Reason(lock->fileName(), lock->error() == QLockFile::PermissionError
                                            ? QStringLiteral("permission denied")
                                            : QStringLiteral("cannot be locked"));
    lock_ = std::move(lock);
    return {};
}

void TAutosave::Write(QByteArray document)
{
    if (const QString error = Lock(); !error.isEmpty()) {
        Report(error + kNotKept);
        return;
    }
    const QMutexLocker locker(&mutex_);
    // Only the newest document waits: if three arrive during one write, the first two are never
    // written.
    pending_ = std::move(document);
    if (!running_) {
        running_ = true;
        pool_.start([this] { RunPending(); });
    }
}

void TAutosave::RunPending()
{
    for (;;) {
        QByteArray document;
        int generation = 0;
        {
            const QMutexLocker locker(&mutex_);
            if (!pending_) {
                // Cleared under the same lock that found nothing pending. Otherwise a Write in
                // between could leave its document without a task to take it.
                running_ = false;
                return;
            }
            document = std::move(*pending_);
            pending_.reset();
            generation = generation_;
        }
        // Runs without the mutex, so Write does not wait for the disk while the data is written.
        const QString error = Commit(document, generation);
        // Events for an object that is gone are dropped, and the destructor
        // waits for this thread.
        QMetaObject::invokeMethod(
            this, [this, error] { Report(error); }, Qt::QueuedConnection);
    }
}

// FailingChanged is emitted only when the state flips, Written for every result. Starting from
// working, the results good, bad, bad, good emit FailingChanged at the second and the fourth.
void TAutosave::Report(const QString& error)
{
    const bool failing = !error.isEmpty();
    if (failing != failing_) {
        failing_ = failing;
        emit FailingChanged(failing, failing ? error : AutosaveWorksAgainText(FilePath()));
    }
    emit Written(!failing, error);
}

// QSaveFile replaces the target only at commit(), so a failed write leaves the previous autosave
// whole.
QString TAutosave::Commit(const QByteArray& document, int generation)
{
    QSaveFile file(FilePath());
    // The system's reason is taken right after the call that failed; the
    // toolkit's own text for a full disk is often "Unknown error".
    const auto failure = [&file, &document, this] {
        const int systemError = errno;
        const QStorageInfo storage(folder_);
        const bool diskFull =
            storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < document.size();
        return AutosaveFailureText(file.fileName(), systemError, file.errorString(), diskFull);
    };
    // Clears an older error number; if none is set by a failure, the text falls back to the
    // toolkit's.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure();
    if (file.write(document) != document.size() || !file.flush()) {
        const QString error = failure();
        file.cancelWriting();
        return error;
    }
    // Held through commit(). Remove either raises the generation first, and this write is dropped
    // without an error, or waits and then deletes the finished file.
    const QMutexLocker locker(&mutex_);
    if (generation != generation_) {
        file.cancelWriting();
        return {};
    }
    if (!file.commit())
        return failure();
    return {};
}

QString TAutosave::WriteNow(const QByteArray& document)
{
    if (const QString error = Lock(); !error.isEmpty())
        return error;
    // Lets queued documents finish first, so an older one cannot replace this one afterwards.
    WaitForWrites();
    int generation = 0;
    {
        const QMutexLocker locker(&mutex_);
        generation = generation_;
    }
    return Commit(document, generation);
}

// Raising the generation cancels a write already under way, and clearing pending_ one that has not
// begun. Without a lock this object has written nothing, so there is no file to delete. The lock
// stays, and later writes use the same name.
QString TAutosave::Remove()
{
    const QMutexLocker locker(&mutex_);
    ++generation_;
    pending_.reset();
    return lock_ ? RemoveFile(FilePath()) : QString();
}

namespace {

// A full quota is a full disk to the user; Windows has no such error number.
bool IsQuotaError(int systemError)
{
#ifdef EDQUOT
    return systemError == EDQUOT;
#else
    (void)systemError;
    return false;
#endif
}

}  // namespace

QString AutosaveFailureText(const QString& fileName, int systemError, const QString& toolkitError,
                            bool diskFull)
{
    QString reason;
    // Lack of space outranks the error number: 1000 bytes free for a document of 5000 reads as a
    // full disk whatever the system reported.
    if (diskFull || systemError == ENOSPC || IsQuotaError(systemError))
        reason = QStringLiteral("the disk is full");
    else if (systemError != 0)
        reason = QString::fromLocal8Bit(std::strerror(systemError));
    else
        reason = toolkitError;
    return Reason(fileName, reason + kNotKept);
}

QString AutosaveWorksAgainText(const QString& fileName)
{
    return Reason(fileName, QStringLiteral("written again; unsaved work is being kept"));
}

// Must not be called with mutex_ held: RunPending needs it to finish, and both would wait forever.
void TAutosave::WaitForWrites()
{
    pool_.waitForDone();
}

std::vector<TStaleAutosave> FindStaleAutosaves(const QString& folder)
{
    std::vector<TStaleAutosave> found;
    std::vector<QDateTime> times;
    const QDir dir(folder);
    // Regular files only: a pipe or a device never blocks the start.
    const QFileInfoList files = dir.entryInfoList({QLatin1Char('*') + kFileSuffix}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        auto lock = MakeLock(LockPathOf(file));
        // A lock that cannot be had at once means the editor still runs, so its file is left
        // alone.
        if (!lock->tryLock(0))
            continue;
        TStaleAutosave stale;
        stale.path = file.filePath();
        // The lock travels with the result, so another editor starting meanwhile cannot offer the
        // same file.
        stale.lock = std::move(lock);
        stale.content = ReadAutosave(stale.path);
        if (SameAsItsFile(stale.content)) {
            DiscardStaleAutosave(stale);
            continue;
        }
        if (!stale.content.info.written.isValid())
            stale.content.info.written = file.lastModified();
        found.push_back(std::move(stale));
    }
    // Readable autosaves come first, newest first within each group; equal times keep the order by
    // name. Readable 10:00, unreadable 12:00 and readable 11:00 come out as 11:00, 10:00, 12:00.
    std::stable_sort(found.begin(), found.end(), [](const TStaleAutosave& a, const TStaleAutosave& b) {
        const bool aRead = a.content.project.has_value();
        const bool bRead = b.content.project.has_value();
        return aRead != bRead ? aRead : a.content.info.written > b.content.info.written;
    });
    return found;
}

// The file goes before the lock is released, so no other editor can pick it up in between. The
// lock is released even if removal fails, and a later start can find the file again.
QString DiscardStaleAutosave(TStaleAutosave& autosave)
{
    const QString error = RemoveFile(autosave.path);
    autosave.lock.reset();
    return error;
}

// Falls back from the given position to the first one with frames, then to the first screen, then
// to null. The pointer is valid only while the project keeps that screen.
const TmyScreen* ThumbnailScreen(const TmyProject& project, int position)
{
    if (position >= 0 && position < kPositionCount && !project.positions[position].frames.empty())
        return project.positions[position].frames.front().screen;
    for (const TmyAnim& anim : project.positions)
        if (!anim.frames.empty())
            return anim.frames.front().screen;
    return project.screens.empty() ? nullptr : project.screens.front().get();
}

}  // namespace lumivane
