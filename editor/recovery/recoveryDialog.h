#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "editor/widgets/userPrompts.h"

class QDialogButtonBox;
class QRadioButton;

namespace lumivane {

// Offers the autosaves of editors that ended without saving: one row each,
// with the project's file name, when it was written and a thumbnail, and the
// choice "Recover", "Discard" or "Later". Only one can be recovered, into
// this window; the first that can be is chosen to begin with, the others
// are kept for later. Cancelling keeps every one for later.
class TRecoveryDialog : public QDialog {
    Q_OBJECT

public:
    TRecoveryDialog(const std::vector<TRecoveryOffer>& offers, QWidget* parent = nullptr);

    // What the user chose, one per offer; all Later unless the dialog was
    // accepted.
    std::vector<TRecoveryChoice> Choices() const;
    QRadioButton* ChoiceButton(int row, TRecoveryChoice choice) const;
    QDialogButtonBox* Buttons() const { return buttons_; }

private:
    void RecoverChosen(int row);

    std::vector<std::array<QRadioButton*, 3>> rows_;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace lumivane
