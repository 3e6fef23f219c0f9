/*
 * Plays a list of frames in a widget, one single-shot timer run per frame. SetFrames takes over
 * the screens and frames and shows frame 0; Show makes a frame current, asks for a repaint and
 * starts the timer for that frame's time. The timeout calls Advance, which shows the following
 * frame, so the chain runs on until a frame of 0 ticks, or a lone frame, leaves the timer stopped.
 */
#include "editor/widgets/lampPreview.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lumivane {

namespace {

constexpr int kPreferredCell = 6;
constexpr int kLeastCell = 2;

}  // namespace

TLampPreview::TLampPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LampPreview"));
    setAccessibleName(QStringLiteral("Preview in lamps"));
    setMinimumSize(kLeastCell * 33, kLeastCell * 6);
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TLampPreview::Advance);
}

int TLampPreview::FrameInterval(int ticks)
{
    // Rounded to the nearest millisecond: 43 ticks of 16.384 ms are 704.512 ms, so the timer gets
    // 705.
    return static_cast<int>(std::lround(ticks * kTickSeconds * 1000.0));
}

void TLampPreview::SetFrames(std::vector<TmyScreen> screens, std::vector<Frame> frames)
{
    screens_ = std::move(screens);
    frames_ = std::move(frames);
    // Without screens the last size stays, so the widget keeps its shape and shows dark lamps.
    if (!screens_.empty()) {
        width_ = screens_.front().Width();
        height_ = screens_.front().Height();
    }
    updateGeometry();
    Show(0);
}

void TLampPreview::Advance()
{
    if (!frames_.empty())
        Show((current_ + 1) % FrameCount());
}

void TLampPreview::Show(int frame)
{
    timer_.stop();
    current_ = frame;
    update();
    // One frame alone, or one that stays, needs no timer.
    if (frame < FrameCount() && FrameCount() > 1 && frames_[static_cast<size_t>(frame)].ticks > 0)
        timer_.start(FrameInterval(frames_[static_cast<size_t>(frame)].ticks));
}

QSize TLampPreview::sizeHint() const
{
    return {width_ * kPreferredCell, height_ * kPreferredCell};
}

void TLampPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The largest whole cell that fits both ways: 500 x 100 pixels for 72 x 10 lamps gives min(6,
    // 10) = 6, and a left margin of (500 - 432) / 2 = 34.
    const int cell =
        std::max(kLeastCell, std::min(width() / std::max(width_, 1), height() / std::max(height_, 1)));
    const TmyScreen* screen = nullptr;
    if (current_ < FrameCount()) {
        const int index = frames_[static_cast<size_t>(current_)].screen;
        if (index >= 0 && index < static_cast<int>(screens_.size()))
            screen = &screens_[static_cast<size_t>(index)];
    }
    const int left = (width() - cell * width_) / 2;
    const int top = (height() - cell * height_) / 2;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const bool lit = screen != nullptr && screen->GetPixel(x, y) != 0;
            painter.drawPixmap(left + x * cell, top + y * cell,
                               sprites_.Sprite(cell, devicePixelRatioF(), false, lit));
        }
    }
}

}  // namespace lumivane
