/*
 * Asks whether existing files may be replaced, and copies an animation so that another thread can
 * read it. The copied frames point at screens the copy owns, so the copy has to outlive its
 * readers.
 */
#include "editor/content/pictureJob.h"

#include <QFileInfo>
#include <unordered_map>

#include "editor/widgets/userPrompts.h"

namespace lumivane {

namespace {

// Replaced files named in the question; the rest are counted.
constexpr int kNamedFiles = 3;

}  // namespace

bool ConfirmReplacing(TUserPrompts& prompts, QWidget* parent, const QStringList& existing)
{
    if (existing.isEmpty())
        return true;
    QString question;
    if (existing.size() == 1) {
        question = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                       .arg(QFileInfo(existing.first()).fileName());
    } else {
        QStringList names;
        // Five existing files give three names and then "and 2 more".
        for (int i = 0; i < existing.size() && i < kNamedFiles; ++i)
            names << QFileInfo(existing[i]).fileName();
        if (existing.size() > kNamedFiles)
            names << QStringLiteral("and %1 more").arg(existing.size() - kNamedFiles);
        question = QStringLiteral("%1 files of this export already exist: %2.\nDo you want to replace them?")
                       .arg(existing.size())
                       .arg(names.join(QStringLiteral(", ")));
    }
    // Any answer other than Yes, Cancel included, stops the export.
    return prompts.AskYesNoCancel(parent, question) == TUserPrompts::Answer::Yes;
}

TAnimationCopy::TAnimationCopy(const TmyAnim& anim)
{
    // A screen shown by several frames is copied once.
    std::unordered_map<const TmyScreen*, TmyScreen*> copies;
    for (const TmyFrame& frame : anim.frames) {
        // This refers to the map's own slot, null for a screen not met before; filling it lets
        // later frames find the copy.
        TmyScreen*& copy = copies[frame.screen];
        if (copy == nullptr) {
            // A separate allocation keeps each screen's address valid while the vector grows.
            screens_.push_back(std::make_unique<TmyScreen>(*frame.screen));
            copy = screens_.back().get();
        }
        anim_.Add(copy, frame.time);
    }
}

}  // namespace lumivane
