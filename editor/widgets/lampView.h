#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "formats/lampSprites.h"
#include "model/myAnim.h"
#include "model/playSchedule.h"

namespace lumivane {

// The clock playback is timed by: nanoseconds from a fixed moment, never
// going back.
using TPlayClock = std::function<int64_t()>;
// The system's monotonic clock (QElapsedTimer).
TPlayClock MonotonicClock();

// Lamps as the sign shows them: round lamps on black, lit in the sign's
// colour, dark ones faint, no grid, as large as the widget allows and
// centred. Every place the editor shows lamps outside the grid uses it: the
// sign view, the text effect's preview, font import's sample and the
// differences dialog.
//
// It shows one screen, or plays frames at the sign's pace: each for its
// ticks of exactly 16.384 ms, the next beginning where the one before ended
// on a monotonic clock (never a timer restarted a frame, which would drift),
// after the last the first again. It holds copies of the screens, so whoever
// shows frames here keeps nothing alive.
class TLampView : public QWidget {
    Q_OBJECT

public:
    struct Frame {
        int screen = 0;  // index into the screens
        int ticks = 0;   // 0: the frame stays
    };

    explicit TLampView(QWidget* parent = nullptr);

    // One screen; null shows the dark lamps of a width x height sign.
    void Show(const TmyScreen* screen, int width, int height);
    void Show(const TmyScreen& screen) { Show(&screen, screen.Width(), screen.Height()); }
    // The screen shown now.
    const TmyScreen& Screen() const;
    bool Lit(int x, int y) const;

    void SetLook(const TLampLook& look);
    const TLampLook& Look() const { return look_; }
    // The size of a lamp's cell in the widget now.
    int CellSize() const;
    // The cell the widget asks its layout for.
    void SetPreferredCell(int cell);

    // Plays these frames from the first; no frames shows nothing.
    void SetFrames(std::vector<TmyScreen> screens, std::vector<Frame> frames);
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int CurrentFrame() const { return step_.frame < 0 ? 0 : step_.frame; }
    bool Playing() const { return timer_.isActive(); }
    // When the frame shown began and ends, in nanoseconds since playing
    // began (kHoldForever when it stays).
    TPlayStep Step() const { return step_; }
    // The clock playing follows; for tests, one they move by hand.
    void SetClock(TPlayClock clock);
    // Shows the frame the schedule has now, as the timer does when the
    // current one's end is due; a frame that stays moves on to the next.
    void Advance();

    QSize sizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const TmyScreen* Shown() const;
    void ScheduleEnd();

    std::vector<TmyScreen> screens_;
    std::vector<Frame> frames_;
    std::vector<uint8_t> ticks_;
    TPlayStep step_{};
    int width_ = 72;
    int height_ = 10;
    int preferredCell_ = 6;
    TPlayClock clock_;
    int64_t origin_ = 0;
    QTimer timer_;
    TLampLook look_;
    TLampSprites sprites_;
};

}  // namespace lumivane
