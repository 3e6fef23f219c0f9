#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "editor/widgets/liveLabel.h"
#include "model/myAnim.h"
#include "text/fontImport.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace lumivane {

class TLampView;

// "Import font": the face and the size of a font file, the name of the font
// to make, and "AaBb 0123 €" drawn with the font as it would be imported.
// OK is enabled while the face at that size makes a font.
class TFontImportDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr const char32_t* kSample = U"AaBb 0123 \u20ac";

    // faces: ListFontFaces of file, at least one.
    TFontImportDialog(const QString& fileName, const FontFaces& faces, std::vector<uint8_t> file,
                      QWidget* parent = nullptr);

    // The font of the face and size chosen; empty when they make none.
    const FontImportResult& Result() const { return result_; }
    QString FontName() const;

    QComboBox* FaceBox = nullptr;
    QSpinBox* SizeBox = nullptr;
    QLineEdit* NameBox = nullptr;
    TLampView* Preview = nullptr;
    TLiveLabel* StatusLabel = nullptr;
    QDialogButtonBox* Buttons = nullptr;

private:
    void Reimport();

    std::vector<uint8_t> file_;
    FontImportResult result_;
    bool nameEdited_ = false;
};

}  // namespace lumivane
