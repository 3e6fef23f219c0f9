#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "editor/widgets/liveLabel.h"
#include "editor/widgets/lampView.h"
#include "formats/lampSprites.h"
#include "model/playSchedule.h"

class QAction;
class QComboBox;
class QLabel;
class QTimer;
class QToolButton;

namespace lumivane {

class TEditorView;
class TProjectDocument;
class TSettingsStore;
class TmyScreen;




// "Sign view": plays a position exactly as the sign shows it, each frame for
// its ticks × 16.384 ms. Frame ends are worked out from the start of
// playback on a monotonic clock, not by restarting a timer a frame, so after
// any time the frame shown is the one the sign shows. It follows the project
// through the document (an edit, an undo, a position chosen in the main
// window shows at the next frame at the latest) and never changes it.
class TSignView : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kColourSetting = "SIGN_COLOUR";

    TSignView(TProjectDocument& document, TEditorView& view, QWidget* parent = nullptr);
    ~TSignView() override;

    // Times playback from now on by another clock, and starts it again.
    void SetClock(TPlayClock clock);

    // The position played, the step shown and whether it plays.
    int Position() const { return position_; }
    const TPlayStep& Step() const { return step_; }
    bool Playing() const { return playing_; }
    // Nanoseconds of playback so far; it stands still while paused.
    int64_t PlayTime() const;

    // The handlers, under the controls' names.
    void btnPlayClick(bool play);  // Space
    void btnPreviousClick();       // Left
    void btnNextClick();           // Right
    void btnRestartClick();        // Home
    void cbPositionChange(int position);
    void cbColourChange(int index);
    void ToggleFullScreen();  // F11, a double click; Esc leaves
    // The frame's end has come (PlayTimer's handler): shows the step of now.
    void PlayTimerTimer();

    // The widgets, under their component names.
    TLampView* SignLamps = nullptr;
    QWidget* PanelControls = nullptr;
    QToolButton* btnPlay = nullptr;
    QToolButton* btnPrevious = nullptr;
    QToolButton* btnNext = nullptr;
    QToolButton* btnRestart = nullptr;
    QComboBox* cbPosition = nullptr;
    QComboBox* cbColour = nullptr;
    TLiveLabel* lblStatus = nullptr;
    TLiveLabel* lblInfo = nullptr;
    QTimer* PlayTimer = nullptr;
    QAction* actPlay = nullptr;
    QAction* actFullScreen = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildWidgets();
    QAction* AddCommand(const QString& objectName, const QString& text, const QKeySequence& key);
    void ReadColour();
    // Plays a position from its first frame.
    void StartPosition(int position);
    // Works out the step of now from the project as it is, shows it and
    // sets the timer for its end.
    void Refresh();
    void ShowStep();
    void ScheduleEnd();
    std::vector<uint8_t> Ticks() const;
    // Moves to a frame that begins now.
    void GoToFrame(int frame);

    TProjectDocument& document_;
    TEditorView& view_;
    TSettingsStore& store_;
    TPlayClock clock_;
    int position_ = 0;
    int followed_ = -1;  // the main window's position when last looked at
    TPlayStep step_;
    bool playing_ = false;
    int64_t origin_ = 0;    // the clock's time at playback time 0, while playing
    int64_t pausedAt_ = 0;  // the playback time, while paused
    bool placed_ = false;
};

}  // namespace lumivane
