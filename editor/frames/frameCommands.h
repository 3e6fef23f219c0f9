#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "model/myAnim.h"

class QAction;
class QBoxLayout;
class QLabel;
class QMenu;
class QPainter;
class QRect;
class QWidget;

namespace lumivane {

class TEditorView;
class TFrameGrid;
class TProjectDocument;

// Commands on several frames of the position shown at once: selecting,
// moving and deleting them, duplicating, the frame clipboard, and screens
// shown by several frames. Each is one command on the document.
class TFrameCommands : public QObject {
    Q_OBJECT

public:
    TFrameCommands(TProjectDocument& document, TEditorView& view, TFrameGrid& frameList);

    // Makes the actions, puts them in the Frame menu and the frame list's
    // context menu, and lets the frame list claim their keys.
    void Build(QMenu* frameMenu);

    // The frames the frame commands act on: the rows selected through the
    // handle column, or else the current row; only rows that hold frames.
    std::vector<int> SelectedFrameRows() const;
    void DeleteFramesClick();    // Ctrl+Delete
    void DuplicateFrameClick();  // "Duplicate frame"
    void CopyFramesClick();
    void CutFramesClick();
    void PasteFramesClick();
    void PasteLinkClick();  // "Paste as link"
    void UnlinkFrameClick();
    // A drag of one of several selected rows moves them all; false when the
    // drag concerns one row only.
    bool MoveSelectedFrames(int from, int to);
    // Where else the screen of a row is shown, for its thumbnail's hint;
    // empty when no other frame shows it.
    QString LinkHint(int row) const;
    void DrawLinkMark(QPainter& painter, const QRect& rect, const TmyScreen& screen) const;
    // What the mark means, in `layout` under the frame list; shown while
    // the position shown has a linked frame.
    void AddLinkLegend(QBoxLayout& layout);
    void RefreshLinkLegend();

    QAction* actDuplicateFrame = nullptr;
    QAction* actCopyFrames = nullptr;
    QAction* actCutFrames = nullptr;
    QAction* actPasteFrames = nullptr;
    QAction* actPasteLink = nullptr;
    QAction* actUnlinkFrame = nullptr;
    QAction* actDeleteFrames = nullptr;
    QMenu* PopupFrames = nullptr;  // the frame list's context menu
    QLabel* lblLinkLegend = nullptr;

private:
    // The animation of the position shown, or null.
    const TmyAnim* Anim() const;
    // Replaces the position's frames by `after` as one command and selects
    // `selected` rows with `current` the current one.
    void ChangeFrames(std::vector<TmyFrame> after, const QString& text, const std::vector<int>& selected,
                      int current);
    // The same, the frames after made by a function that may add screens to the pool.
    void ChangeFrames(const std::function<std::vector<TmyFrame>(TmyProject&)>& makeAfter, const QString& text,
                      const std::vector<int>& selected, int current);
    void PasteFrames(bool link);

    TProjectDocument& document_;
    TEditorView& view_;
    TFrameGrid* pgm;
    QLabel* legendWords_ = nullptr;
};

}  // namespace lumivane
