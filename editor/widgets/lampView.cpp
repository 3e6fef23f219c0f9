/*
 * Shows one screen or plays frames against a clock, drawing each lamp as a copied pixmap. Show and
 * SetFrames both fill the same screens, frames and ticks, and step_ says which frame is current
 * and when it ends. While frames play, ScheduleEnd sets the timer for that end, the timeout calls
 * Advance, and Advance asks the schedule for the step due now and sets the timer again. Times in
 * step_ count from origin_, so origin_ must be taken before a step is worked out.
 */
#include "editor/widgets/lampView.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <memory>

namespace lumivane {

namespace {

constexpr int kLeastCell = 1;
const TmyScreen kNoScreen(1, 1);

}  // namespace

TPlayClock MonotonicClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->nsecsElapsed(); };
}

TLampView::TLampView(QWidget* parent)
    : QWidget(parent), clock_(MonotonicClock()), look_(SignLampLook(TSignColour::Red))
{
    setObjectName(QStringLiteral("LampView"));
    setAccessibleName(QStringLiteral("Lamps"));
    // Qt no longer clears the widget before painting, so paintEvent has to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(72, 10);
    sprites_.SetLook(look_);
    // An end is due at a precise moment: a coarse timer may fire 5% late.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TLampView::Advance);
}

void TLampView::Show(const TmyScreen* screen, int width, int height)
{
    timer_.stop();
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // The stored screen is at least 1 x 1, while width_ and height_ may be 0. A sign of 0 x 10
    // keeps a 1 x 10 screen, but CellSize then gives 0 and only the background is painted.
    TmyScreen shown(std::max(width_, 1), std::max(height_, 1));
    if (screen != nullptr)
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                shown.SetPixel(x, y, screen->GetPixel(x, y) != 0 ? 1 : 0);
    screens_.assign(1, std::move(shown));
    frames_.assign(1, Frame{0, 0});
    ticks_.assign(1, 0);
    // A single frame that holds: the timer stopped above stays stopped, so ScheduleEnd is not
    // needed here.
    step_ = TPlayStep{0, 0, kHoldForever, 0};
    updateGeometry();
    update();
}

const TmyScreen* TLampView::Shown() const
{
    // The step has frame -1 when there are no frames, and a frame's screen index comes unchecked
    // from the caller, so both are tested before use.
    if (step_.frame < 0 || step_.frame >= FrameCount())
        return nullptr;
    const int index = frames_[static_cast<size_t>(step_.frame)].screen;
    if (index < 0 || index >= static_cast<int>(screens_.size()))
        return nullptr;
    return &screens_[static_cast<size_t>(index)];
}

const TmyScreen& TLampView::Screen() const
{
    const TmyScreen* shown = Shown();
    // Callers get a reference even when nothing is shown: a 1 x 1 screen shared by all views.
    return shown != nullptr ? *shown : kNoScreen;
}

bool TLampView::Lit(int x, int y) const
{
    const TmyScreen* shown = Shown();
    // The bounds are the sign's size, not the stored screen's, which can be larger when a side is
    // 0.
    return shown != nullptr && x < width_ && y < height_ && shown->GetPixel(x, y) != 0;
}

void TLampView::SetLook(const TLampLook& look)
{
    look_ = look;
    sprites_.SetLook(look);
    update();
}

int TLampView::CellSize() const
{
    if (width_ == 0 || height_ == 0)
        return 0;
    // Cells are whole pixels, so what is left over becomes the margin. In a widget too small for
    // one pixel a lamp the cell stays 1 and the edges are cut off.
    return std::max(kLeastCell, std::min(width() / width_, height() / height_));
}

void TLampView::SetPreferredCell(int cell)
{
    preferredCell_ = std::max(cell, kLeastCell);
    updateGeometry();
}

void TLampView::SetFrames(std::vector<TmyScreen> screens, std::vector<Frame> frames)
{
    timer_.stop();
    screens_ = std::move(screens);
    frames_ = std::move(frames);
    ticks_.clear();
    // The schedule takes one byte a frame, so times are limited to 0 to 255: 300 ticks play as
    // 255, and a negative time becomes 0, a frame that stays.
    for (const Frame& frame : frames_)
        ticks_.push_back(static_cast<uint8_t>(std::clamp(frame.ticks, 0, 255)));
    if (!screens_.empty()) {
        width_ = screens_.front().Width();
        height_ = screens_.front().Height();
    }
    origin_ = clock_();
    // With frames, playing starts at frame 0 at time 0; without them frame -1 makes Shown return
    // null.
    step_ = PlayStepAt(ticks_, TPlayStep{frames_.empty() ? -1 : 0, 0, kHoldForever, 0}, 0);
    updateGeometry();
    update();
    ScheduleEnd();
}

void TLampView::SetClock(TPlayClock clock)
{
    clock_ = std::move(clock);
    // Readings of two clocks can't be compared, so the origin is taken again from the new one. The
    // frame shown stays, but its time begins anew at 0.
    origin_ = clock_();
    step_ = TPlayStep{step_.frame, 0, step_.end, step_.loops};
    if (!frames_.empty())
        step_ = PlayStepAt(ticks_, step_, 0);
    ScheduleEnd();
}

void TLampView::Advance()
{
    if (frames_.empty())
        return;
    // Nanoseconds since playing began, the unit and origin that the times in step_ use.
    const int64_t now = clock_() - origin_;
    if (step_.Holds()) {
        // A frame that stays is left by hand: the next begins now.
        const int count = FrameCount();
        const int next = (step_.frame + 1) % count;
        // Going back to frame 0 counts as one more loop: of three frames, leaving frame 2 gives
        // next = 0 and loops + 1.
        step_ = PlayStepAt(ticks_, TPlayStep{next, now, kHoldForever, step_.loops + (next == 0 ? 1 : 0)}, now);
    } else {
        // The schedule gets the real time passed, not an order to go one frame on, so a late
        // timeout doesn't shift the frames that follow.
        step_ = PlayStepAt(ticks_, step_, now);
    }
    update();
    ScheduleEnd();
}

void TLampView::ScheduleEnd()
{
    timer_.stop();
    // One frame alone, or one that stays, needs no timer.
    if (FrameCount() < 2 || step_.Holds())
        return;
    // An end already past gives 0, and the timer then fires as soon as the event loop runs.
    // Rounding up works like this: 16,384,000 ns left become 17 ms, not 16.
    const int64_t remaining = std::max<int64_t>(step_.end - (clock_() - origin_), 0);
    // Rounded up: waking early would only set the timer again.
    timer_.start(static_cast<int>(std::min<int64_t>((remaining + 999'999) / 1'000'000, 60'000)));
}

QSize TLampView::sizeHint() const
{
    return {std::max(width_, 1) * preferredCell_, std::max(height_, 1) * preferredCell_};
}

void TLampView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), look_.background);
    const int cell = CellSize();
    if (cell == 0)
        return;
    // The lamps are copies of two drawings of the shared lamp: a full screen
    // of them repaints in a small part of a frame.
    const qreal ratio = devicePixelRatioF();
    const QPixmap& on = sprites_.Sprite(cell, ratio, false, true);
    const QPixmap& off = sprites_.Sprite(cell, ratio, false, false);
    const int left = (width() - cell * width_) / 2;
    const int top = (height() - cell * height_) / 2;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            painter.drawPixmap(left + x * cell, top + y * cell, Lit(x, y) ? on : off);
}

void TLampView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

}  // namespace lumivane
