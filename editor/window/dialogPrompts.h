/*
 * Answers the TUserPrompts questions with dialogs on the screen, so code that holds the base class
 * need not know that a user is being asked. The methods keep no state, and each takes the widget
 * its dialog belongs to.
 */
#pragma once

#include "editor/widgets/userPrompts.h"

namespace lumivane {

// The real boxes and dialogs.
class TDialogPrompts : public TUserPrompts {
public:
    Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
    bool AskRetry(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowInformation(QWidget* parent, const QString& text) override;
    std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& defaultText) override;
    // The width and height are limits for the two amounts, not starting values.
    std::optional<std::pair<int, int>> AskShift(QWidget* parent, int width, int height) override;
    QString OpenFileName(QWidget* parent, const QString& initialName) override;
    QString SaveFileName(QWidget* parent, const QString& initialName) override;
    // Has no separate result for a dismissed dialog: the caller gets the choices as they stand
    // then.
    std::vector<TRecoveryChoice> ChooseRecovery(QWidget* parent,
                                                const std::vector<TRecoveryOffer>& offers) override;
    QString OpenFontFileName(QWidget* parent) override;
    QString SaveBdfFileName(QWidget* parent, const QString& initialName) override;
    QString PictureFileName(QWidget* parent, const QString& initialName) override;
    QStringList PictureFileNames(QWidget* parent, const QString& initialName) override;
    std::optional<TExportChoice> AskExport(QWidget* parent, const TExportChoice& proposal) override;
};

}  // namespace lumivane
