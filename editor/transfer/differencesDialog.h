#pragma once

#include <QDialog>
#include <QImage>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "devicelink/transferView.h"
#include "model/projectDiff.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace lumivane {
class TLampView;
}

namespace lumivane {

// Where the sign differs from the project: the differences as lines, and
// each frame that differs side by side in lamps (project | sign), the
// lamps that differ marked, with a legend and what differs in words;
// "Write again" accepts the dialog. The byte the verify found, when known,
// is named where the sign shows the project all the same. A picture is
// drawn when its row comes into view, and only the last few drawn are
// kept, so thousands of differing frames cost no more than those shown.
class TDifferencesDialog : public QDialog {
    Q_OBJECT
public:
    // signName names the sign's port in the caption; the dialog keeps the
    // two projects for its pictures.
    TDifferencesDialog(TmyProject project, TmyProject sign, TProjectDiff diff, const QString& signName,
                       QWidget* parent = nullptr);
    // The byte the verify found different, for a sign that shows the
    // project all the same.
    void SetMismatch(const std::optional<TVerifyMismatch>& mismatch);

    // The side by side picture of row `row` of lstFrames, drawn now unless
    // it is kept from before.
    const QImage& Picture(int row) const;
    // How many pictures have been drawn so far.
    int PicturesDrawn() const { return drawn_; }

    QListWidget* lstDifferences = nullptr;
    // A row for each frame that differs in lamps or is missing on a side.
    QListWidget* lstFrames = nullptr;
    // The frame chosen in lstFrames as the sign shows it, from each side.
    TLampView* lampProject = nullptr;
    TLampView* lampSign = nullptr;
    QPushButton* btnWriteAgain = nullptr;
    QPushButton* btnClose = nullptr;

private:
    // The screen of row `row` of lstFrames on one side; null where that
    // side has no frame.
    const TmyScreen* Screen(bool sign, int row) const;
    void ShowFrame(int row);

    QListWidgetItem* sameShow_ = nullptr;
    TmyProject project_;
    TmyProject sign_;
    std::vector<TFrameDifference> rows_;
    mutable std::unordered_map<int, QImage> kept_;
    mutable std::deque<int> keptOrder_;
    mutable int drawn_ = 0;
};

// A frame side by side: the project's screen on the left, the sign's on the
// right, cellSize pixels a lamp; a side that has no frame stays blank, and
// the lamps that differ between the two are marked.
QImage SideBySide(const TmyScreen* project, const TmyScreen* sign, int width, int height, int cellSize);

// What differs in a frame, in words: "3 lamps differ", "its time differs",
// "missing from the sign", "only on the sign".
QString FrameDifferenceWords(const TFrameDifference& difference);
// Why the verify failed where the sign shows the project all the same:
// "the sign holds a different byte at block 12, offset 5 (0x0F where the
// project has 0x2F)", or without the byte, what it may have been.
QString SameShowText(const std::optional<TVerifyMismatch>& mismatch);

}  // namespace lumivane
