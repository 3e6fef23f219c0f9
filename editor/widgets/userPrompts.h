#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "formats/animationExport.h"

class QWidget;

class QDialog;

namespace lumivane {

// An autosave left by an editor that ended without saving, as the recovery
// dialog shows it.
struct TRecoveryOffer {
    QString originalName;  // the display file it belongs to; empty when it was never saved
    QDateTime written;
    QImage thumbnail;  // null for an empty project
    QString problem;   // "file:reason" when it cannot be read; it can still be discarded
};

enum class TRecoveryChoice { Recover, Discard, Later };

// Every message box, question, input box and file dialog of the editor's
// windows goes through this interface, so that tests (and a run without a
// display) can answer them.
// Where an animation is exported to and how it looks, and which position's:
// the dialog offers the positions that have frames (`frameCounts`, a count
// for each; none offered when empty).
struct TExportChoice {
    QString fileName;  // .gif, or .png for a file a frame or a strip
    TExportOptions options;
    int position = -1;
    std::vector<int> frameCounts = {};
};

class TUserPrompts {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~TUserPrompts() = default;

    // True when nobody is there to answer (a run without a display): the
    // boxes are answered at once, the safe way.
    virtual bool Unattended() const { return false; }

    // A question with Yes, No and Cancel ("Save current data?"); closing the
    // box is Cancel.
    virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
    // An error box with Retry and Cancel ("Error 4"); true for Retry.
    virtual bool AskRetry(QWidget* parent, const QString& text) = 0;
    // A message with an OK button ("chybne data", "name.gdf:what is wrong").
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // An information box with an OK button ("Data was trasferred correctly").
    virtual void ShowInformation(QWidget* parent, const QString& text) = 0;
    // A one-line input box; nothing when the user cancels.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                           const QString& defaultText) = 0;
    // The columns (right when positive) and rows (down when positive) to
    // shift a picture by, from -width to width and from -height to height;
    // nothing when the user cancels.
    virtual std::optional<std::pair<int, int>> AskShift(QWidget* parent, int width, int height) = 0;
    // The display file dialogs ("Graphics Display File (*.gdf)", suffix
    // .gdf); an empty name when the user cancels. The save dialog asks
    // before it overwrites a file.
    virtual QString OpenFileName(QWidget* parent, const QString& initialName) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& initialName) = 0;
    // The recovery dialog: one choice per offer, at most one of them
    // Recover. Closing the dialog keeps them all for later, as this default
    // does.
    virtual std::vector<TRecoveryChoice> ChooseRecovery(QWidget* parent,
                                                        const std::vector<TRecoveryOffer>& offers);
    // The dialog that picks a font file to import (TrueType, BDF, PCF, FON,
    // ...); an empty name when the user cancels.
    virtual QString OpenFontFileName(QWidget* parent) = 0;
    // The dialog that names the BDF file a font is exported to ("BDF font
    // (*.bdf)", suffix .bdf), starting at initialName; it asks before it
    // overwrites a file. An empty name when the user cancels.
    virtual QString SaveBdfFileName(QWidget* parent, const QString& initialName) = 0;
    // The picture to import: any the toolkit reads; an empty name when the
    // user cancels.
    virtual QString PictureFileName(QWidget* parent, const QString& initialName) = 0;
    // The pictures and videos to import at once; empty when the user
    // cancels. This default asks for one with PictureFileName.
    virtual QStringList PictureFileNames(QWidget* parent, const QString& initialName);
    // The import dialog, until the user accepts or cancels it; true when
    // accepted. This default runs it.
    virtual bool AskPictureImport(QWidget* parent, QDialog& dialog);
    // The file and options of an export, starting from a proposal; nothing
    // when the user cancels. The files it would replace are asked about
    // after it, all at once (ConfirmReplacing).
    virtual std::optional<TExportChoice> AskExport(QWidget* parent, const TExportChoice& proposal) = 0;
};

// Answers for a run without a display: every message goes to standard
// error, every question is answered the safe way at once (Cancel, no retry,
// no file), and `failed` tells whether an error was shown.
class TUnattendedPrompts : public TUserPrompts {
public:
    bool Unattended() const override { return true; }
    Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
    bool AskRetry(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowInformation(QWidget* parent, const QString& text) override;
    std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& defaultText) override;
    std::optional<std::pair<int, int>> AskShift(QWidget* parent, int width, int height) override;
    QString OpenFileName(QWidget* parent, const QString& initialName) override;
    QString SaveFileName(QWidget* parent, const QString& initialName) override;
    QString OpenFontFileName(QWidget* parent) override;
    QString SaveBdfFileName(QWidget* parent, const QString& initialName) override;
    QString PictureFileName(QWidget* parent, const QString& initialName) override;
    std::optional<TExportChoice> AskExport(QWidget* parent, const TExportChoice& proposal) override;

    bool failed = false;
};

}  // namespace lumivane
