#pragma once

#include <QTimer>
#include <QWidget>
#include <vector>

#include "formats/lampSprites.h"
#include "model/myAnim.h"

namespace lumivane {

// Frames played in lamps at the sign's pace: each shows for its time in
// ticks of 16.384 ms, then the next, and after the last the first again. It
// holds its own copies of the screens, so whoever shows frames here (the
// text effect dialog, a view of the sign) needs to keep nothing alive.
class TLampPreview : public QWidget {
    Q_OBJECT

public:
    struct Frame {
        int screen = 0;  // index into the screens
        int ticks = 0;   // 0: the frame stays
    };

    explicit TLampPreview(QWidget* parent = nullptr);

    // Plays these frames from the first; no frames shows nothing.
    void SetFrames(std::vector<TmyScreen> screens, std::vector<Frame> frames);
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int CurrentFrame() const { return current_; }
    // Shows the next frame, as the timer does when the current one's time is up.
    void Advance();
    // Milliseconds a frame of this many ticks shows.
    static int FrameInterval(int ticks);
    bool Playing() const { return timer_.isActive(); }
    int TimerInterval() const { return timer_.interval(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Show(int frame);

    std::vector<TmyScreen> screens_;
    std::vector<Frame> frames_;
    int current_ = 0;
    int width_ = 72;
    int height_ = 10;
    QTimer timer_;
    TLampSprites sprites_;
};

}  // namespace lumivane
