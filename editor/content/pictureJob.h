#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "formats/frameProgress.h"
#include "model/myAnim.h"

class QWidget;

namespace lumivane {

class TUserPrompts;

// Runs a picture export or import on a thread of its own, so that the
// window goes on answering, while a window-modal dialog ("ProgressDialog")
// shows the frames done and offers Cancel; Cancel reaches the work through
// its progress. Returns when the work has ended. The work must use nothing
// that the window changes. Without a dialog (a run nobody watches) the work
// runs here and now.
void RunPictureJob(QWidget* parent, const QString& label, bool showDialog,
                   const std::function<void(const TFrameProgress&)>& work);

// Asks once before files are replaced, naming how many and the first few;
// true to go ahead.
bool ConfirmReplacing(TUserPrompts& prompts, QWidget* parent, const QStringList& existing);

// A copy of an animation's frames and of the screens they show, for work
// on another thread while the project stays the window's.
class TAnimationCopy {
public:
    explicit TAnimationCopy(const TmyAnim& anim);
    const TmyAnim& Anim() const { return anim_; }

private:
    std::vector<std::unique_ptr<TmyScreen>> screens_;
    TmyAnim anim_;
};

}  // namespace lumivane
