#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "editor/widgets/liveLabel.h"
#include "text/myFont.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace lumivane {

class TUserPrompts;

// "New font": its height, 1 to 19 rows, and what it starts from: no lamps,
// or another program's font (TrueType, BDF, PCF, FON...), one installed on
// the system or any file, made through the importer at the largest size
// that fits that height. OK is enabled while the choice makes a font.
class TNewFontDialog : public QDialog {
    Q_OBJECT

public:
    // installedFolders: where the installed fonts are looked for.
    TNewFontDialog(TUserPrompts& prompts, int height, QWidget* parent = nullptr,
                   const QStringList& installedFolders = InstalledFontFolders());

    // The system's and the user's font folders.
    static QStringList InstalledFontFolders();

    // The font made, named; nothing while the choice makes none.
    const std::optional<TmyChars>& Result() const { return result_; }

    // "Choose…": the font file through the prompts' font file dialog.
    void ChooseFile();
    // The font file to start from; a box names it when it is no font.
    void UseFile(const QString& name);

    QSpinBox* HeightBox = nullptr;
    QRadioButton* EmptyButton = nullptr;
    QRadioButton* FileButton = nullptr;
    QComboBox* InstalledBox = nullptr;
    QPushButton* ChooseButton = nullptr;
    TLiveLabel* FileLabel = nullptr;
    QComboBox* FaceBox = nullptr;
    TLiveLabel* StatusLabel = nullptr;
    QDialogButtonBox* Buttons = nullptr;

private:
    void Remake();

    TUserPrompts& prompts_;
    QString fileName_;
    std::vector<uint8_t> file_;
    std::optional<TmyChars> result_;
};

}  // namespace lumivane
