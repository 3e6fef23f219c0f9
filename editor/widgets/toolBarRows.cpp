/*
 * Spreads a window's tool bars over rows and drops the button captions when that makes the bars
 * fit better. An event filter on the window calls Arrange when its width, font or style changes.
 * Arrange takes the bar widths that Measure found for both styles, lets LayOut plan the rows for
 * each, picks a style and then sets the breaks. The width lists and the breaks share the order of
 * bars_, so an index means the same bar in all of them.
 */
#include "editor/widgets/toolBarRows.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace lumivane {

namespace {

// The tool bar buttons of the design are at least this wide.
constexpr int kDesignButtonWidth = 48;

std::vector<QToolButton*> ButtonsOf(QToolBar& bar)
{
    std::vector<QToolButton*> buttons;
    for (QToolButton* button : bar.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        // The bar's own overflow button is none of its buttons.
        if (button->objectName() != QLatin1String("qt_toolbar_ext_button"))
            buttons.push_back(button);
    return buttons;
}

}  // namespace

TToolBarRows::TToolBarRows(QMainWindow& window, std::vector<QToolBar*> bars, QSet<QWidget*> designed)
    : QObject(&window), window_(window), bars_(std::move(bars)), designed_(std::move(designed))
{
    setObjectName(QStringLiteral("ToolBarRows"));
    window_.installEventFilter(this);
}

bool TToolBarRows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
            case QEvent::Resize:
                // Rows depend on the width alone, so a change of height costs nothing.
                if (window_.width() != width_)
                    Arrange();
                break;
            case QEvent::FontChange:
            case QEvent::StyleChange:
                // Font and style change what every button needs, so the stored widths no longer
                // hold.
                measured_ = false;
                width_ = -1;
                Arrange();
                break;
            default:
                break;
        }
    }
    // The window still gets its events: the base filter returns false.
    return QObject::eventFilter(watched, event);
}

void TToolBarRows::SetCompact(bool compact)
{
    compact_ = compact;
    for (QToolBar* bar : bars_) {
        for (QToolButton* button : ButtonsOf(*bar)) {
            const bool designed = designed_.contains(button);
            if (!designed)
                button->setToolButtonStyle(compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
            // A button is never narrower than it needs: the bar sends what
            // does not fit to its overflow menu instead of squeezing its
            // caption.
            button->setMinimumWidth(0);
            // Designed buttons keep the design's width in both styles; the others may shrink to
            // their icon when compact.
            const int least = designed || !compact ? kDesignButtonWidth : 0;
            button->setMinimumWidth(std::max(least, button->sizeHint().width()));
        }
        // The bar's next size hint must come from the new button widths, and Measure reads it
        // straight after.
        bar->layout()->invalidate();
    }
}

void TToolBarRows::Measure()
{
    const bool compact = compact_;
    captioned_.clear();
    compactWidths_.clear();
    // Both styles are really applied to the buttons and measured, captions first; the style in use
    // is put back afterwards.
    for (const bool mode : {false, true}) {
        SetCompact(mode);
        for (QToolBar* bar : bars_)
            (mode ? compactWidths_ : captioned_).push_back(bar->sizeHint().width());
    }
    SetCompact(compact);
    measured_ = true;
}

TToolBarRows::Layout TToolBarRows::LayOut(const std::vector<int>& widths, int available) const
{
    Layout layout;
    layout.rows = widths.empty() ? 0 : 1;
    layout.breaks.assign(widths.size(), false);
    int row = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Widths 300, 400 and 200 in 600 pixels: 300 + 400 is too much, so the second bar starts a
        // row; 400 + 200 fits exactly and stays, which makes two rows. The test for row > 0 keeps
        // a bar that is too wide by itself from leaving an empty row before it.
        if (row > 0 && row + widths[i] > available) {
            layout.breaks[i] = true;
            ++layout.rows;
            row = 0;
        }
        row += widths[i];
        // Counts only what a bar lacks even with a row to itself: 700 in 600 pixels adds 100.
        layout.overflow += std::max(0, widths[i] - available);
    }
    return layout;
}

void TToolBarRows::Arrange()
{
    width_ = window_.width();
    if (!measured_)
        Measure();
    const Layout captioned = LayOut(captioned_, width_);
    const Layout compact = LayOut(compactWidths_, width_);
    // Captions, unless a bar would not fit the window with them.
    const bool useCompact = compact.overflow < captioned.overflow;
    // Compact wins only with less overflow, so on a tie the captions stay, even if they take more
    // rows.
    if (useCompact != compact_)
        SetCompact(useCompact);
    const Layout& chosen = useCompact ? compact : captioned;
    // The first bar never starts a new row, so its break is not touched. For the others the window
    // is changed only where its break differs from the plan.
    for (size_t i = 1; i < bars_.size(); ++i) {
        const bool broken = window_.toolBarBreak(bars_[i]);
        if (chosen.breaks[i] && !broken)
            window_.insertToolBarBreak(bars_[i]);
        else if (!chosen.breaks[i] && broken)
            window_.removeToolBarBreak(bars_[i]);
    }
    rows_ = chosen.rows;
}

}  // namespace lumivane
