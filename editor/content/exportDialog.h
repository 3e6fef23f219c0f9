#pragma once

#include <QDialog>

#include "editor/widgets/userPrompts.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace lumivane {

// "Export animation": the position, the file, which pictures (an animated
// GIF, a PNG file a frame, or one PNG strip), the scale and the look.
class TExportDialog : public QDialog {
    Q_OBJECT

public:
    TExportDialog(QWidget* parent, const TExportChoice& proposal);

    TExportChoice Choice() const;
    void accept() override;

private:
    void Browse();
    // The file name's suffix follows the kind of pictures.
    void KindChosen(int index);
    // A name proposed for a position ("show_03.gif") follows the position.
    void PositionChosen(int index);

    QLineEdit* fileEdit_ = nullptr;
    QComboBox* positionBox_ = nullptr;
    QComboBox* kindBox_ = nullptr;
    QSpinBox* scaleBox_ = nullptr;
    QComboBox* lookBox_ = nullptr;
};

}  // namespace lumivane
