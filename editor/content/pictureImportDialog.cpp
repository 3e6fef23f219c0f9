/*
 * Shows the choices for turning pictures or a video into lamp frames, with a preview and the
 * memory they cost. Changing a value outdates the frames made so far and starts a short timer;
 * when it fires, a worker thread makes the frames anew and queues them to the dialog's thread.
 * Each run carries the generation number it began with, and a result whose number is no longer
 * current is dropped. At most one job exists at a time: before it is replaced or the dialog goes,
 * it is cancelled and its thread waited for. One method derives the texts and the state of OK from
 * the shared flags and the result.
 */
#include "editor/content/pictureImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>

#include "editor/widgets/liveLabel.h"
#include "editor/widgets/lampView.h"
#include "editor/widgets/timeText.h"
#include "formats/videoFrames.h"
#include "text/effectCost.h"

namespace lumivane {

namespace {

// A value's change waits this long for the next before the frames are made
// again, so that a slider dragged along does not start a job a step.
constexpr int kSettleValuesMs = 120;
// The progress bar is polled at this interval, since the worker may not touch widgets itself.
constexpr int kPreviewRefreshMs = 50;
constexpr int kMaxOffset = 9999;

// The order of both caption lists must follow the values of TPlacement and TDither: a box's index
// is cast to the enum and back.
const char* const kPlacementCaptions[kPlacementCount] = {"Fit", "Fill", "Stretch", "1:1"};
const char* const kDitherCaptions[kDitherCount] = {"Threshold",        "Floyd\u2013Steinberg", "Atkinson",
                                                   "Bayer 4 \u00d7 4", "Bayer 8 \u00d7 8",     "Blue noise"};

// Returns the widget with its own type, so that making, naming and storing it fit in one
// expression.
template <typename T>
T* Named(T* widget, const char* name, const QString& accessible)
{
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(accessible);
    return widget;
}

// The layout makes the widgets children of the new row, and the stretch at the end keeps them
// together on the left.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return row;
}

// The range is symmetric, so 0, no adjustment, lies in the middle.
QSlider* AdjustSlider(QWidget* parent, const char* name, const QString& accessible)
{
    auto* slider = Named(new QSlider(Qt::Horizontal, parent), name, accessible);
    slider->setRange(-kMaxAdjust, kMaxAdjust);
    slider->setPageStep(10);
    slider->setMinimumWidth(160);
    return slider;
}

// Takes times up to a day, 86400 s, in hundredths of a second.
QDoubleSpinBox* SecondsBox(QWidget* parent, const char* name, const QString& accessible)
{
    auto* box = Named(new QDoubleSpinBox(parent), name, accessible);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral(" s"));
    box->setRange(0, 24 * 3600);
    box->setSingleStep(0.5);
    return box;
}

// What the files are: "logo.png", "3 pictures", "clip.mp4".
QString FilesText(const QStringList& files)
{
    if (files.size() == 1)
        return QFileInfo(files.front()).fileName();
    // Three files read "3 files: a.png … c.png". Both names go into one arg call, which fills its
    // places at once, so a percent sign with a digit in the first name is not taken for the place
    // of the second.
    return QStringLiteral("%1 files: %2 \u2026 %3")
        .arg(files.size())
        .arg(QFileInfo(files.front()).fileName(), QFileInfo(files.back()).fileName());
}

}  // namespace

// The frames being made on a thread of their own.
struct TPictureImportDialog::Job {
    // The dialog's thread sets cancel and the worker sets done and total; being atomic, they need
    // no lock. The worker holds a plain pointer to the job, so the job may be destroyed only after
    // the thread has finished.
    std::unique_ptr<QThread> thread;
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    std::atomic<int> total{0};
};

// Builds the widgets, fills them from the options and only then connects their signals. No frames
// are made yet: that waits until the dialog is shown.
TPictureImportDialog::TPictureImportDialog(const TmyProject& project, int position, const QStringList& files,
                                           const TImportOptions& options, QWidget* parent)
    : QDialog(parent),
      project_(project),
      position_(position),
      files_(files),
      room_(RoomFor(project, position)),
      defaultTime_(options.defaultTime)
{
    setObjectName(QStringLiteral("PictureImportDialog"));
    setWindowTitle(QStringLiteral("Import picture"));
    for (const QString& file : files_) {
        // Whatever is not a picture file counts as a video, and the longest video sets the length
        // used for the end time.
        if (IsPictureFile(file))
            continue;
        hasVideo_ = true;
        videoSeconds_ = std::max(videoSeconds_, ProbeVideo(file).duration);
    }

    FilesLabel = new TLiveLabel(QStringLiteral("FilesLabel"), QStringLiteral("Files"), this);
    FilesLabel->SetText(FilesText(files_));
    PlacementBox = Named(new QComboBox(this), "PlacementBox", QStringLiteral("Placement"));
    for (const char* caption : kPlacementCaptions)
        PlacementBox->addItem(QString::fromUtf8(caption));
    OffsetXBox = Named(new QSpinBox(this), "OffsetXBox", QStringLiteral("Offset across"));
    OffsetYBox = Named(new QSpinBox(this), "OffsetYBox", QStringLiteral("Offset down"));
    for (QSpinBox* box : {OffsetXBox, OffsetYBox})
        box->setRange(-kMaxOffset, kMaxOffset);
    OffsetXBox->setPrefix(QStringLiteral("x "));
    OffsetYBox->setPrefix(QStringLiteral("y "));
    DitherBox = Named(new QComboBox(this), "DitherBox", QStringLiteral("Dithering"));
    for (const char* caption : kDitherCaptions)
        DitherBox->addItem(QString::fromUtf8(caption));
    ThresholdBox = Named(new QSpinBox(this), "ThresholdBox", QStringLiteral("Threshold"));
    ThresholdBox->setRange(0, 256);
    AutoThresholdBox = Named(new QCheckBox(QStringLiteral("&Automatic"), this), "AutoThresholdBox",
                             QStringLiteral("Automatic threshold"));
    BrightnessSlider = AdjustSlider(this, "BrightnessSlider", QStringLiteral("Brightness"));
    BrightnessValue = new TLiveLabel(QStringLiteral("BrightnessValue"), QStringLiteral("Brightness value"), this);
    ContrastSlider = AdjustSlider(this, "ContrastSlider", QStringLiteral("Contrast"));
    ContrastValue = new TLiveLabel(QStringLiteral("ContrastValue"), QStringLiteral("Contrast value"), this);
    GammaBox = Named(new QDoubleSpinBox(this), "GammaBox", QStringLiteral("Gamma"));
    GammaBox->setRange(kMinGamma, kMaxGamma);
    GammaBox->setSingleStep(0.1);
    InvertBox = Named(new QCheckBox(QStringLiteral("&Invert: light pixels light lamps"), this), "InvertBox",
                      QStringLiteral("Invert"));
    StartBox = SecondsBox(this, "StartBox", QStringLiteral("Start"));
    EndBox = SecondsBox(this, "EndBox", QStringLiteral("End"));
    // 0, the least, stands for the video's end where its length is unknown.
    EndBox->setSpecialValueText(QStringLiteral("its end"));
    EveryBox = Named(new QSpinBox(this), "EveryBox", QStringLiteral("Frame step"));
    EveryBox->setRange(1, kMaxTicks);
    EveryBox->setSuffix(QStringLiteral(" ticks"));
    EverySeconds = new TLiveLabel(QStringLiteral("EverySeconds"), QStringLiteral("Frame step in seconds"), this);
    Preview = new TLampView(this);
    // With no screen given, the preview has just the display's size until the first frames arrive.
    Preview->Show(nullptr, project.dispWidth, project.dispHeight);
    Progress = Named(new QProgressBar(this), "Progress", QStringLiteral("Frames made"));
    StopButton = Named(new QPushButton(QStringLiteral("&Stop"), this), "StopButton", QStringLiteral("Stop"));
    CostLabel = new TLiveLabel(QStringLiteral("CostLabel"), QStringLiteral("Memory cost"), this);
    CostLabel->setWordWrap(true);
    StepButton = Named(new QPushButton(this), "StepButton", QStringLiteral("Use the frame step that fits"));
    Buttons = Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "Buttons",
                    QStringLiteral("Buttons"));
    Buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Files:"), FilesLabel);
    form->addRow(QStringLiteral("&Placement:"), PlacementBox);
    form->addRow(QStringLiteral("&Offset:"), Row(this, {OffsetXBox, OffsetYBox}));
    form->addRow(QStringLiteral("&Dithering:"), DitherBox);
    form->addRow(QStringLiteral("&Threshold:"), Row(this, {ThresholdBox, AutoThresholdBox}));
    form->addRow(QStringLiteral("&Brightness:"), Row(this, {BrightnessSlider, BrightnessValue}));
    form->addRow(QStringLiteral("&Contrast:"), Row(this, {ContrastSlider, ContrastValue}));
    form->addRow(QStringLiteral("&Gamma:"), GammaBox);
    form->addRow(QString(), InvertBox);
    // Without a video the time widgets get no row in the form. They are still children of the
    // dialog and would be drawn over its corner, so they are hidden.
    if (hasVideo_) {
        form->addRow(QStringLiteral("St&art:"), StartBox);
        form->addRow(QStringLiteral("&End:"), EndBox);
        form->addRow(QStringLiteral("A frame e&very:"), Row(this, {EveryBox, EverySeconds}));
    } else {
        for (QWidget* w : {static_cast<QWidget*>(StartBox), static_cast<QWidget*>(EndBox),
                           static_cast<QWidget*>(EveryBox), static_cast<QWidget*>(EverySeconds)})
            w->hide();
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Preview, 1);
    layout->addWidget(Row(this, {Progress, StopButton}));
    layout->addWidget(CostLabel);
    layout->addWidget(StepButton);
    layout->addWidget(Buttons);

    SetOptions(options);
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleValuesMs);
    connect(&settle_, &QTimer::timeout, this, &TPictureImportDialog::StartJob);
    refresh_.setInterval(kPreviewRefreshMs);
    // Until the worker has told a total, the bar stays in the busy state StartJob gave it. The two
    // counts are stored one after the other and can be read in between, so the value is held to
    // the maximum.
    connect(&refresh_, &QTimer::timeout, this, [this] {
        if (job_ && job_->total.load() > 0) {
            Progress->setMaximum(job_->total.load());
            Progress->setValue(std::min(job_->done.load(), job_->total.load()));
        }
    });
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(StopButton, &QPushButton::clicked, this, [this] {
        StopJob();
        // Frames the work finished meanwhile are not taken either.
        ++generation_;
        // Without this flag ShowState would go on saying that frames are being made, as no result
        // is ready.
        stopped_ = true;
        ShowState();
    });
    // Setting the box counts as a change of value, so the frames are made again with the new step
    // and OK waits for that result.
    connect(StepButton, &QPushButton::clicked, this, [this] {
        if (fittingStep_)
            EveryBox->setValue(*fittingStep_);
    });
    // Every control that affects the frames reports to Changed; a new one must be connected here,
    // read in Options and set in SetOptions.
    for (QComboBox* box : {PlacementBox, DitherBox})
        connect(box, &QComboBox::currentIndexChanged, this, &TPictureImportDialog::Changed);
    for (QSpinBox* box : {OffsetXBox, OffsetYBox, ThresholdBox, EveryBox})
        connect(box, &QSpinBox::valueChanged, this, &TPictureImportDialog::Changed);
    for (QSlider* slider : {BrightnessSlider, ContrastSlider})
        connect(slider, &QSlider::valueChanged, this, &TPictureImportDialog::Changed);
    for (QDoubleSpinBox* box : {GammaBox, StartBox, EndBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TPictureImportDialog::Changed);
    for (QCheckBox* box : {AutoThresholdBox, InvertBox})
        connect(box, &QCheckBox::toggled, this, &TPictureImportDialog::Changed);
}

TPictureImportDialog::~TPictureImportDialog()
{
    // The worker uses the job and the dialog's address, so it must end before either goes. A
    // result still queued is discarded by Qt together with the dialog.
    StopJob();
}

void TPictureImportDialog::SetOptions(const TImportOptions& options)
{
    {
        // With the signals blocked, setting all these widgets leads to the single call of Changed
        // below instead of one for each. The blockers end with this scope.
        const QSignalBlocker b1(PlacementBox), b2(OffsetXBox), b3(OffsetYBox), b4(DitherBox),
            b5(ThresholdBox), b6(AutoThresholdBox), b7(BrightnessSlider), b8(ContrastSlider), b9(GammaBox),
            b10(InvertBox), b11(StartBox), b12(EndBox), b13(EveryBox);
        const TLampConversion& c = options.conversion;
        PlacementBox->setCurrentIndex(static_cast<int>(c.placement));
        OffsetXBox->setValue(c.offsetX);
        OffsetYBox->setValue(c.offsetY);
        DitherBox->setCurrentIndex(static_cast<int>(c.dither));
        AutoThresholdBox->setChecked(c.threshold == kAutoThreshold);
        // While the threshold is automatic, Options ignores this box; 100 is merely what it shows
        // when the user turns Automatic off.
        ThresholdBox->setValue(c.threshold == kAutoThreshold ? 100 : c.threshold);
        BrightnessSlider->setValue(c.brightness);
        ContrastSlider->setValue(c.contrast);
        GammaBox->setValue(c.gamma);
        InvertBox->setChecked(c.invert);
        StartBox->setValue(options.start);
        // A negative end means to the end of the video and is shown as its length. With a length
        // of 12.5 s, -1 fills in 12.5, which Options turns back into -1.
        EndBox->setValue(options.end >= 0 ? options.end : videoSeconds_);
        EveryBox->setValue(options.every);
    }
    defaultTime_ = options.defaultTime;
    // Called by hand, since the blocked signals did not do it; it also brings the enabled states
    // and value texts in line.
    Changed();
}

// Reads the widgets afresh at each call, so the caller gets the values shown at that moment. For
// pictures alone, start, end and step keep the defaults of TImportOptions.
TImportOptions TPictureImportDialog::Options() const
{
    TImportOptions options;
    TLampConversion& c = options.conversion;
    // A combo box without a selection has the index -1, which is no placement; it is read as the
    // first entry.
    c.placement = static_cast<TPlacement>(std::max(PlacementBox->currentIndex(), 0));
    // Offsets typed earlier stay in their disabled boxes but have no effect under another
    // placement.
    c.offsetX = c.placement == TPlacement::OneToOne ? OffsetXBox->value() : 0;
    c.offsetY = c.placement == TPlacement::OneToOne ? OffsetYBox->value() : 0;
    c.dither = static_cast<TDither>(std::max(DitherBox->currentIndex(), 0));
    c.threshold = AutoThresholdBox->isChecked() ? kAutoThreshold : ThresholdBox->value();
    c.brightness = BrightnessSlider->value();
    c.contrast = ContrastSlider->value();
    c.gamma = GammaBox->value();
    c.invert = InvertBox->isChecked();
    options.defaultTime = defaultTime_;
    if (hasVideo_) {
        options.start = StartBox->value();
        // The end as the video has it is "to its end": a length the file
        // rounds is never cut short.
        const double end = EndBox->value();
        // An end of 0, or one at or past a known length, becomes -1. With a video of 12.5 s, 12.5
        // gives -1 and 10 gives 10.
        options.end = end <= 0 || (videoSeconds_ > 0 && end >= videoSeconds_) ? -1 : end;
        options.every = EveryBox->value();
    }
    return options;
}

void TPictureImportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first job starts at once, without the settling delay. Shown again with a result or a
    // running job, the dialog starts nothing.
    if (!ready_ && !job_)
        StartJob();
}

// Runs after any change of value: it adjusts which controls are enabled, outdates the result and
// schedules a new job. A job still running is left alone until StartJob replaces it; should it
// finish before that, its generation no longer matches.
void TPictureImportDialog::Changed()
{
    const TImportOptions options = Options();
    const bool oneToOne = options.conversion.placement == TPlacement::OneToOne;
    OffsetXBox->setEnabled(oneToOne);
    OffsetYBox->setEnabled(oneToOne);
    // TDither::None is the Threshold entry of the list, the one choice for which the threshold
    // controls are enabled.
    const bool threshold = options.conversion.dither == TDither::None;
    AutoThresholdBox->setEnabled(threshold);
    ThresholdBox->setEnabled(threshold && !AutoThresholdBox->isChecked());
    BrightnessValue->SetText(QString::number(BrightnessSlider->value()));
    ContrastValue->SetText(QString::number(ContrastSlider->value()));
    EverySeconds->SetText(QStringLiteral("= %1 s").arg(TimeText(EveryBox->value())));
    // What was made no longer belongs to the values shown.
    ++generation_;
    // This turns OK off through ShowState until frames for the new values are there.
    ready_ = false;
    stopped_ = false;
    // Starting a running timer begins its wait again, so a drag leads to one job after its last
    // step. While the dialog is hidden no timer is needed, as showEvent starts the job.
    if (isVisible())
        settle_.start();
    ShowState();
}

// Blocks the calling thread until the worker has ended, which it does once its progress call
// returns false. A finished worker may already have queued its result, and that is not withdrawn
// here; the generation number has to reject it.
void TPictureImportDialog::StopJob()
{
    if (!job_)
        return;
    job_->cancel = true;
    // The wait must come between cancel and reset: the worker still reads the job, and a QThread
    // may not be destroyed while it runs.
    job_->thread->wait();
    job_.reset();
    refresh_.stop();
}

// Takes a snapshot of all the worker needs, then starts it. The caller sees the result later
// through JobDone, except for invalid options, which are answered at once.
void TPictureImportDialog::StartJob()
{
    StopJob();
    // This job already takes the values now shown; a timer still pending would only start it over.
    settle_.stop();
    const TImportOptions options = Options();
    // Invalid options become a finished result with an error, so ShowState gives the reason and
    // keeps OK off without a thread being started.
    if (const std::string problem = CheckImportOptions(options); !problem.empty()) {
        result_ = TImportedFrames{};
        result_.error = problem;
        ready_ = true;
        ShowState();
        return;
    }
    job_ = std::make_unique<Job>();
    Job* job = job_.get();
    // The number is copied now; by the time the result arrives, generation_ may have moved on.
    const int generation = generation_;
    const int width = project_.dispWidth;
    const int height = project_.dispHeight;
    // Copied to a local so that the worker reads no member of the dialog, which this thread may be
    // changing.
    const bool video = hasVideo_;
    // Seconds of video wanted: from 2 s to the end of a 12.5 s video it is 10.5. It can be 0 or
    // less when the length is unknown, and the search below then raises the step by one at a time.
    const double length = (options.end >= 0 ? options.end : videoSeconds_) - options.start;
    job->thread.reset(QThread::create([=, files = files_, room = room_, dialog = this] {
        // Shared by the first reading and all later tries, so each of them moves the bar and can
        // be cancelled.
        const TFrameProgress progress = [job](int done, int total) {
            job->done = done;
            job->total = total;
            return !job->cancel.load();
        };
        TImportedFrames frames = ReadImport(files, width, height, options, room, progress);
        // A video cut by the memory: the shortest step from the one that
        // the time reached suggests on at which the whole of it fits.
        std::optional<int> step;
        TImportOptions wider = options;
        double reached = frames.cutAt - options.start;
        // A negative cutAt means that nothing was cut. Each try scales the step by wanted over
        // reached time: step 2 that reaches 4 of 10 s gives 2 * 10 / 4 = 5, and if 5 reaches 9 s,
        // 5 * 10 / 9 rounds up to 6.
        while (video && !frames.cancelled && frames.cutAt >= 0 && wider.every < kMaxTicks && !job->cancel) {
            const int guess = reached > 0 && length > 0
                                  ? static_cast<int>(std::ceil(wider.every * length / reached))
                                  : wider.every + 1;
            // The lower bound makes the step grow with each try, so the loop ends. The loop's test
            // keeps that bound within kMaxTicks, as std::clamp requires.
            wider.every = std::clamp(guess, wider.every + 1, kMaxTicks);
            const TImportedFrames tried = ReadImport(files, width, height, wider, room, progress);
            // A failed or cancelled try ends the search without a step; the frames of the first
            // reading are still handed over.
            if (tried.cancelled || !tried.error.empty())
                break;
            if (tried.cutAt < 0) {
                step = wider.every;
                break;
            }
            reached = tried.cutAt - options.start;
        }
        // The call is queued because widgets belong to the dialog's thread. A call that blocked
        // until delivery would deadlock with StopJob, where that thread waits for this one.
        QMetaObject::invokeMethod(
            dialog,
            [dialog, generation, frames = std::move(frames), step] {
                dialog->JobDone(generation, frames, step);
            },
            Qt::QueuedConnection);
    }));
    // An empty range makes the bar show that work goes on while the total is unknown.
    Progress->setRange(0, 0);
    refresh_.start();
    job->thread->start();
    ShowState();
}

// Runs on the dialog's thread and takes over a finished job's frames, together with the step that
// would fit, if one was found.
void TPictureImportDialog::JobDone(int generation, const TImportedFrames& frames, std::optional<int> step)
{
    // Leaves before job_ is touched, because by now it may hold a newer job than the one that sent
    // this result.
    if (generation != generation_ || frames.cancelled)
        return;
    if (job_) {
        // The worker queued this call as its last act, but its thread may not have quite ended
        // yet, so it is waited for before the job is destroyed.
        job_->thread->wait();
        job_.reset();
    }
    refresh_.stop();
    result_ = frames;
    fittingStep_ = step;
    ready_ = true;
    if (!result_.pictureSize.isEmpty())
        FilesLabel->SetText(QStringLiteral("%1 (%2 \u00d7 %3 pixels)")
                                .arg(FilesText(files_))
                                .arg(result_.pictureSize.width())
                                .arg(result_.pictureSize.height()));
    // The preview wants each frame's screen and time; the screens themselves are passed beside
    // them.
    std::vector<TLampView::Frame> played;
    for (const TEffectFrame& frame : result_.frames.frames)
        played.push_back({frame.screen, frame.time});
    // An empty result clears the preview, which would otherwise go on playing the frames made
    // before.
    if (played.empty())
        Preview->Show(nullptr, project_.dispWidth, project_.dispHeight);
    else
        Preview->SetFrames(result_.frames.screens, std::move(played));
    ShowState();
}

// Derives everything shown from the present state, so it must be called after each change of job_,
// ready_, stopped_, result_ or fittingStep_.
void TPictureImportDialog::ShowState()
{
    const bool working = job_ != nullptr;
    Progress->setVisible(working);
    StopButton->setVisible(working);
    // Stays false in all branches but the last, so OK is off while working, when stopped, on an
    // error and with no frames.
    bool fits = false;
    QString text;
    if (working) {
        text = QStringLiteral("making the frames\u2026");
    } else if (!ready_) {
        // Neither running nor stopped means that the settling timer is pending; the text is the
        // same as while working, so it does not flicker between the two.
        text = stopped_ ? QStringLiteral("stopped: change a value to make the frames again")
                        : QStringLiteral("making the frames\u2026");
    } else if (!result_.error.empty()) {
        text = QStringLiteral("cannot be imported: %1").arg(QString::fromStdString(result_.error));
    } else if (result_.frames.frames.empty()) {
        text = QStringLiteral("no frames");
    } else {
        const TEffectCost cost = MeasureEffectCost(project_, position_, result_.frames);
        text = QString::fromStdString(CostLine(cost));
        // Frames of a cut video may fit by themselves, yet OK stays off, because the rest of the
        // video would be missing.
        fits = cost.Fits() && result_.cutAt < 0;
        if (!cost.Fits())
            text += QStringLiteral("\ndoes not fit: ") + QString::fromStdString(DoesNotFitText(cost.after));
        if (result_.cutAt >= 0)
            text += QStringLiteral("\ndoes not fit: the sign's memory is full at %1 s of the video")
                        .arg(result_.cutAt, 0, 'f', 2);
        // For a cut video the line about the full memory stands alone and the warning is left out.
        if (!result_.warning.empty() && result_.cutAt < 0)
            text += QLatin1Char('\n') + QString::fromStdString(result_.warning);
    }
    // The step is offered only with a finished result that does not fit; while a new job runs,
    // ready_ is false and the button is hidden.
    const bool offer = ready_ && !fits && fittingStep_.has_value();
    if (offer)
        StepButton->setText(QStringLiteral("A frame every %1 ticks fits: use it").arg(*fittingStep_));
    else if (ready_ && result_.cutAt >= 0)
        text += QStringLiteral("\nno frame step fits the whole video: make it shorter");
    StepButton->setVisible(offer);
    CostLabel->SetText(text);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(fits);
}

}  // namespace lumivane
