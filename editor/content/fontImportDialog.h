#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "model/myAnim.h"
#include "text/fontImport.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace lumivane {

// The sample of an imported font drawn in lamps, the way the sign shows it.
class TFontPreview : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCellSize = 6;
    using QWidget::QWidget;

    void SetScreen(TmyScreen screen);
    const TmyScreen& Screen() const { return screen_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TmyScreen screen_{1, 1};
};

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
    TFontPreview* Preview = nullptr;
    QLabel* StatusLabel = nullptr;
    QDialogButtonBox* Buttons = nullptr;

private:
    void Reimport();

    std::vector<uint8_t> file_;
    FontImportResult result_;
    bool nameEdited_ = false;
};

}  // namespace lumivane
