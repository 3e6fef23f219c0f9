#pragma once

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>

#include "editor/widgets/liveLabel.h"
#include "formats/pictureImport.h"
#include "model/myAnim.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QThread;

namespace lumivane {

class TLiveLabel;

class TLampView;

// "Import picture": how pictures or a video become lamps. The frames they
// make are worked out off the window's thread whenever a value changes
// (with progress and Cancel) and then play in the lamp preview at the
// sign's pace; the cost line says what they add to the sign's memory. OK
// is enabled once they are made and fit; when they do not, the line says
// why, and for a video the shortest frame step that fits is offered.
// Nothing is changed here: the frames are the dialog's until its caller
// takes them.
class TPictureImportDialog : public QDialog {
    Q_OBJECT

public:
    TPictureImportDialog(const TmyProject& project, int position, const QStringList& files,
                         const TImportOptions& options, QWidget* parent = nullptr);
    ~TPictureImportDialog() override;

    void SetOptions(const TImportOptions& options);
    TImportOptions Options() const;
    const QStringList& Files() const { return files_; }
    // Whether the frames of the values shown are made (and not stale).
    bool Ready() const { return ready_; }
    // The frames made for the values shown, when Ready.
    const TImportedFrames& Result() const { return result_; }
    // Whether the files hold a video, which has a start, an end and a step.
    bool HasVideo() const { return hasVideo_; }

    TLiveLabel* FilesLabel = nullptr;
    QComboBox* PlacementBox = nullptr;
    QSpinBox* OffsetXBox = nullptr;
    QSpinBox* OffsetYBox = nullptr;
    QComboBox* DitherBox = nullptr;
    QSpinBox* ThresholdBox = nullptr;
    QCheckBox* AutoThresholdBox = nullptr;
    QSlider* BrightnessSlider = nullptr;
    TLiveLabel* BrightnessValue = nullptr;
    QSlider* ContrastSlider = nullptr;
    TLiveLabel* ContrastValue = nullptr;
    QDoubleSpinBox* GammaBox = nullptr;
    QCheckBox* InvertBox = nullptr;
    QDoubleSpinBox* StartBox = nullptr;
    QDoubleSpinBox* EndBox = nullptr;
    QSpinBox* EveryBox = nullptr;
    TLiveLabel* EverySeconds = nullptr;
    TLampView* Preview = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* StopButton = nullptr;
    TLiveLabel* CostLabel = nullptr;
    QPushButton* StepButton = nullptr;
    QDialogButtonBox* Buttons = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Job;
    // The values changed: the frames shown are stale until made anew.
    void Changed();
    void StartJob();
    void StopJob();
    void JobDone(int generation, const TImportedFrames& frames, std::optional<int> step);
    void ShowState();

    const TmyProject& project_;
    int position_;
    QStringList files_;
    TImportRoom room_;
    int defaultTime_;
    bool hasVideo_ = false;
    double videoSeconds_ = 0;  // the video's length, 0 when it is not known
    bool ready_ = false;
    bool stopped_ = false;
    TImportedFrames result_;
    std::optional<int> fittingStep_;
    int generation_ = 0;
    QTimer settle_;   // a value's change settles before the frames are made anew
    QTimer refresh_;  // the progress of the frames being made
    std::unique_ptr<Job> job_;
};

}  // namespace lumivane
