#pragma once

#include <QDialog>
#include <QImage>
#include <vector>

#include "model/projectDiff.h"

class QListWidget;
class QPushButton;

namespace lumivane {

// Where the sign differs from the project: the differences as lines, and
// each frame that differs side by side in lamps (project | sign), the
// lamps that differ marked; "Write again" accepts the dialog.
class TDifferencesDialog : public QDialog {
    Q_OBJECT
public:
    // signName names the sign's port in the caption.
    TDifferencesDialog(const TmyProject& project, const TmyProject& sign, const TProjectDiff& diff,
                       const QString& signName, QWidget* parent = nullptr);

    QListWidget* lstDifferences = nullptr;
    QPushButton* btnWriteAgain = nullptr;
    QPushButton* btnClose = nullptr;
    // The side by side pictures, in the order of the frame differences.
    std::vector<QImage> pictures;
};

// A frame side by side: the project's screen on the left, the sign's on the
// right, cellSize pixels a lamp; a side that has no frame stays blank, and
// the lamps that differ between the two are marked.
QImage SideBySide(const TmyScreen* project, const TmyScreen* sign, int width, int height, int cellSize);

}  // namespace lumivane
