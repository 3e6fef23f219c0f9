#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "editor/widgets/liveLabel.h"
#include "model/myAnim.h"
#include "text/fontImport.h"
#include "text/legibility.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace lumivane {

class TLampView;

// "Import font": the face and the size of a font file, whether its glyphs
// are trimmed to their ink, the name of the font to make, "AaBb 0123 €"
// drawn with the font as it would be imported, and what the legibility
// check finds in it (for the sign given). OK is enabled while the face at
// that size makes a font.
class TFontImportDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr const char32_t* kSample = U"AaBb 0123 \u20ac";

    // faces: ListFontFaces of file, at least one.
    TFontImportDialog(const QString& fileName, const FontFaces& faces, std::vector<uint8_t> file,
                      QWidget* parent = nullptr, TLegibilitySign sign = {});

    // The font of the face and size chosen; empty when they make none.
    const FontImportResult& Result() const { return result_; }
    QString FontName() const;

    QComboBox* FaceBox = nullptr;
    QSpinBox* SizeBox = nullptr;
    QCheckBox* TrimBox = nullptr;
    QLineEdit* NameBox = nullptr;
    TLampView* Preview = nullptr;
    TLiveLabel* StatusLabel = nullptr;
    TLiveLabel* FindingsLabel = nullptr;
    QDialogButtonBox* Buttons = nullptr;

private:
    void Reimport();

    std::vector<uint8_t> file_;
    TLegibilitySign sign_;
    FontImportResult result_;
    bool nameEdited_ = false;
};

}  // namespace lumivane
