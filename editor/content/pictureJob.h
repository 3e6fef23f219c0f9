#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "model/myAnim.h"

class QWidget;

namespace lumivane {

class TUserPrompts;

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
