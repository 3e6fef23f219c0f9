/*
 * Runs the dialog that finds the cable and moves the sign's memory to or from the transfer buffer
 * on a worker thread. A single transfer goes from a button, or from FormShow when autoWrite is
 * set, through ConnectCable to StartThread; ThreadDone then collects the outcome and closes the
 * bus. The thread shares context_ with the dialog, so Transferring() blocks closing until it has
 * ended. A key press only sets the abort flags, which the next start has to clear.
 */
#include "editor/transfer/Unit2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

#include "devicelink/emulatorPorts.h"
#include "devicelink/serialPort.h"
#include "devicelink/settingsStore.h"
#include "editor/widgets/formPlacement.h"
#include "editor/widgets/liveLabel.h"
#include "editor/widgets/userPrompts.h"

namespace lumivane {

// Members are initialised in the order of their declaration, which puts i2cCom and listPorts_
// before the connector_ that takes them. BuildWidgets has to run before FormCreate, which sets
// check boxes.
TForm2::TForm2(TSettingsStore& store, TUserPrompts& prompts, QWidget* parent,
               TCableConnector::PortLister listPorts)
    : QDialog(parent), store_(store), prompts_(prompts), listPorts_(std::move(listPorts)),
      connector_(i2cCom, store, *this, listPorts_)
{
    setObjectName(QStringLiteral("Form2"));
    BuildWidgets();
    FormCreate();
}

TForm2::~TForm2()
{
    // The thread works on context_ and calls back into this dialog, so it must end before the
    // members are destroyed. The abort request shortens the wait.
    if (thread_) {
        context_.abortRequested = true;
        thread_->wait();
    }
    if (readBack_) {
        readBackContext_.abortRequested = true;
        readBack_->wait();
    }
    fleet_.reset();
}

void TForm2::BuildWidgets()
{
    setWindowTitle(QStringLiteral("Flash"));
    setModal(true);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel2"));
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(4, 4, 4, 4);

    auto* GroupBox1 = new QGroupBox(top);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* left = new QVBoxLayout(GroupBox1);
    chkAutoConf = new QCheckBox(QStringLiteral("Auto configure"), GroupBox1);
    chkAutoConf->setObjectName(QStringLiteral("chkAutoConf"));
    chkAutoConf->setAccessibleName(QStringLiteral("Auto configure"));
    left->addWidget(chkAutoConf);
    auto* GroupBox3 = new QGroupBox(QStringLiteral("USB/Serial Port"), GroupBox1);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* portBox = new QVBoxLayout(GroupBox3);
    cbCOM = new QComboBox(GroupBox3);
    cbCOM->setObjectName(QStringLiteral("cbCOM"));
    cbCOM->setAccessibleName(QStringLiteral("USB/Serial Port"));
    cbCOM->setMinimumWidth(169);
    portBox->addWidget(cbCOM);
    left->addWidget(GroupBox3);
    auto* GroupBox5 = new QGroupBox(QStringLiteral("Speed"), GroupBox1);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    auto* speedBox = new QVBoxLayout(GroupBox5);
    tbSpeed = new QSlider(Qt::Horizontal, GroupBox5);
    tbSpeed->setObjectName(QStringLiteral("tbSpeed"));
    tbSpeed->setAccessibleName(QStringLiteral("Speed"));
    tbSpeed->setRange(0, kMaxSpeed);
    tbSpeed->setValue(kDesignSpeed);
    tbSpeed->setTickPosition(QSlider::TicksBelow);
    tbSpeed->setPageStep(1);
    speedBox->addWidget(tbSpeed);
    lblSpeed = new TLiveLabel(QStringLiteral("lblSpeed"), QStringLiteral("Selected speed"), GroupBox5);
    // Filled by hand, because the slider got its value before valueChanged was connected.
    lblSpeed->SetText(SpeedText(tbSpeed->value()));
    lblSpeed->setToolTip(QStringLiteral("The speed code the cable gets for the sign's bus; the serial line "
                                        "to the cable always runs at %1 baud.")
                             .arg(kCableBaudRate));
    connect(tbSpeed, &QSlider::valueChanged, lblSpeed,
            [this](int position) { lblSpeed->SetText(SpeedText(position)); });
    speedBox->addWidget(lblSpeed);
    left->addWidget(GroupBox5);
    topRow->addWidget(GroupBox1, 1);

    auto* GroupBox4 = new QGroupBox(top);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto* buttons = new QVBoxLayout(GroupBox4);
    auto makeButton = [&](QPushButton*& button, const char* name, const char* caption) {
        button = new QPushButton(QString::fromLatin1(caption), GroupBox4);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(QString::fromLatin1(caption));
        // Enter and Esc belong to the abort request, not to a default button.
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons->addWidget(button);
    };
    makeButton(Button1, "Button1", "Read");
    makeButton(Button2, "Button2", "Write");
    buttons->addSpacing(12);
    makeButton(Button3, "Button3", "Save settings");
    buttons->addStretch();
    topRow->addWidget(GroupBox4);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Progress"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(17);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    statusPanel = new TLiveLabel(QStringLiteral("statusPanel"), QStringLiteral("Status"), StatusBar1);
    StatusBar1->addWidget(statusPanel, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(top);
    column->addWidget(ProgressBar1);
    column->addWidget(StatusBar1);
    // After "Programming cable not found": what to check.
    lblCableHint = new QLabel(CableChecklist(), this);
    lblCableHint->setObjectName(QStringLiteral("lblCableHint"));
    lblCableHint->setAccessibleName(lblCableHint->text());
    lblCableHint->setWordWrap(true);
    lblCableHint->setContentsMargins(6, 4, 6, 6);
    lblCableHint->hide();
    column->addWidget(lblCableHint);
    // These controls have to exist before the loop at the end of this method, which installs the
    // key filter on the children it finds at that moment.
    BuildCableWidgets(left);

    // Panel1 is in no layout: it floats over the other widgets, and FitSize places it.
    Panel1 = new QLabel(QStringLiteral("Please Wait"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setStyleSheet(QStringLiteral("background: white; color: maroon; font-size: 16px;"
                                         " border: 1px solid gray;"));
    Panel1->hide();

    FitSize();

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(chkAutoConf, &QCheckBox::clicked, this, &TForm2::chkAutoConfClick);

    // The dialog sees every key first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TForm2::FitSize()
{
    // Fixed at its design size, or at what the user's font needs.
    // The hint wraps within the width the rest needs.
    lblCableHint->setFixedWidth(std::max(308, findChild<QWidget*>(QStringLiteral("Panel2"))->sizeHint().width()));
    // Brings the layout up to date first, so that sizeHint() counts a hint label that was just
    // shown or hidden.
    layout()->activate();
    const QSize size = sizeHint().expandedTo(QSize(308, 185));
    setFixedSize(size);
    // Centred across the width: in a dialog 308 wide, the panel of 233 starts at (308 - 233) / 2 =
    // 37.
    Panel1->setGeometry((size.width() - 233) / 2, 64, 233, 41);
}

void TForm2::FormCreate()
{
    autoWrite = false;
    autoConf = true;
    connector_.LoadSettings();
    // Any stored value other than 1 leaves the box off. setChecked() does not emit clicked, so the
    // handler is called directly afterwards.
    chkAllCables->setChecked(store_.ReadIntegerSetting(QStringLiteral("ALL_CABLES")) == 1);
    chkAllCablesClick();
}

// With automatic configuration on, the port and the speed cannot be changed by hand; their values
// stay as they are.
void TForm2::chkAutoConfClick()
{
    autoConf = chkAutoConf->isChecked();
    cbCOM->setEnabled(!autoConf);
    tbSpeed->setEnabled(!autoConf);
}

// ---- port controls ----

// The system's ports are listed when the list is first needed (listing them
// takes a while, and the dialog is not shown at start); a port chosen before
// that is selected then.
void TForm2::EnsurePorts() const
{
    if (portsListed_)
        return;
    portsListed_ = true;
    const QStringList ports = listPorts_();
    FillPortList(ports);
    const int index = pendingPort_.isEmpty() ? -1 : cbCOM->findData(pendingPort_);
    // A pending port missing from the list gives way to the first one. With COM3 and COM5 listed,
    // a pending COM5 selects index 1 and a pending COM9 selects index 0; an empty list selects
    // nothing.
    cbCOM->setCurrentIndex(index >= 0 ? index : (ports.isEmpty() ? -1 : 0));
    pendingPort_.clear();
}

QStringList TForm2::Ports() const
{
    EnsurePorts();
    QStringList ports;
    for (int i = 0; i < cbCOM->count(); ++i)
        ports << cbCOM->itemData(i).toString();
    return ports;
}

void TForm2::FillPortList(const QStringList& ports) const
{
    // The list shows which ports are emulators; the port is the item's data.
    const QStringList emulators = RunningEmulatorPorts();
    for (const QString& port : ports)
        cbCOM->addItem(PortCaption(port, emulators), port);
}

// Replaces the list and marks it as listed, so that EnsurePorts does not add the system's ports to
// it later. A pending choice is dropped in favour of the first port.
void TForm2::SetPorts(const QStringList& ports)
{
    portsListed_ = true;
    pendingPort_.clear();
    cbCOM->clear();
    FillPortList(ports);
    cbCOM->setCurrentIndex(ports.isEmpty() ? -1 : 0);
}

QString TForm2::SelectedPort() const
{
    EnsurePorts();
    return cbCOM->currentIndex() < 0 ? QString() : cbCOM->currentData().toString();
}

// Before the ports are listed, any name that is not empty is accepted and remembered, so true does
// not prove that the port exists. Afterwards an unknown name returns false and leaves the
// selection alone.
bool TForm2::SelectPort(const QString& name)
{
    if (!portsListed_) {
        pendingPort_ = name;
        return !name.isEmpty();
    }
    const int index = name.isEmpty() ? -1 : cbCOM->findData(name);
    if (index < 0)
        return false;
    cbCOM->setCurrentIndex(index);
    return true;
}

int TForm2::SpeedPosition() const
{
    return tbSpeed->value();
}

void TForm2::SetSpeedPosition(int position)
{
    // Out of range positions are pulled to the nearest end, so -1 becomes 0.
    tbSpeed->setValue(std::clamp(position, 0, kMaxSpeed));
}

bool TForm2::AutoConf() const
{
    return chkAutoConf->isChecked();
}

void TForm2::SetAutoConf(bool on)
{
    // The handler is connected to clicked, which setChecked() does not emit, so it has to be
    // called here to enable or disable the controls.
    chkAutoConf->setChecked(on);
    chkAutoConfClick();
}

void TForm2::ShowStatus(const QString& text)
{
    // The panel has room for one line; the reasons that follow the first
    // (why no cable was found) are in its tip.
    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    // For "Not found\nCOM3 is busy" the panel shows "Not found", and the tip holds both lines. A
    // text of one line clears the tip left by an earlier message.
    statusPanel->SetText(newline < 0 ? text : text.left(newline), newline < 0 ? QString() : text);
    statusPanel->setToolTip(newline < 0 ? QString() : text);
    // A scan keeps this thread busy: the text is painted now, without
    // letting other events in.
    statusPanel->repaint();
}

void TForm2::ShowPleaseWait(bool shown)
{
    Panel1->setVisible(shown);
    if (shown) {
        Panel1->raise();
        Panel1->repaint();
    }
}

// ---- connecting and transfers ----

bool TForm2::ConnectCable()
{
    failure_.clear();
    const bool found = connector_.ConnectCable();
    if (!found) {
        // The connector's own explanation comes first; without one, the status panel's text has to
        // serve. failure_ keeps all the lines, while result_ gets only the first.
        failure_ = connector_.notFoundText().isEmpty() ? statusPanel->text() : connector_.notFoundText();
        result_ = failure_.section(QLatin1Char('\n'), 0, 0);
    }
    // The checklist appears only when the connector explained that nothing was found. Success or
    // another kind of failure hides it.
    ShowCableHint(!found && !connector_.notFoundText().isEmpty());
    return found;
}

void TForm2::ShowCableHint(bool shown)
{
    // isVisibleTo() ignores whether the dialog itself is on screen; isVisible() would be false for
    // a shown hint in a hidden dialog. Leaving early saves a needless resize.
    if (lblCableHint->isVisibleTo(this) == shown)
        return;
    lblCableHint->setVisible(shown);
    FitSize();
}

void TForm2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Runs each time the dialog is shown, since one dialog serves the whole program run. It clears
// what the last use left behind, then starts the write if one was asked for.
void TForm2::FormShow()
{
    EnsurePorts();
    RestoreFormPlacement(*this, store_);
    EnableButtons();
    ProgressBar1->setValue(0);
    // Has to be read before autoWrite is cleared below: a write started by hand reports success in
    // a box, an automatic one does not.
    context_.showSuccess = !autoWrite;
    // A read image that was not fetched during the last use must not be taken for a new one.
    readImageReady_ = false;
    result_.clear();
    OfferDifferences({});
    ShowCableHint(false);
    if (!autoWrite)
        return;
    autoWrite = false;   // a later "Transfer data" in the same run must not write again
    context_.abortRequested = false;
    if (ConnectCable()) {
        // Nobody may be there to close the dialog after an automatic write, so ThreadDone does it.
        closeWhenDone = true;
        DisableButtons();
        ProgressBar1->setValue(0);
        StartThread(std::make_unique<TWriteThread>(context_, *this), false);
    } else {
        // No thread ran, so the outcome is set here; otherwise the caller would see that of an
        // earlier transfer. The reject() below is queued because this code runs inside the show
        // event, before exec() has entered its event loop.
        lastOutcome_ = {TTransferOutcome::Kind::NotRun, 0, failure_.toStdString()};
        lastWasRead_ = false;
        // Nobody is there to close the dialog in an unattended run.
        if (prompts_.Unattended())
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

void TForm2::TellWhyNotFound()
{
    // Only a search that found ports it could not open has more to say than
    // the status panel's first line.
    if (failure_.contains(QLatin1Char('\n')))
        prompts_.ShowMessage(this, failure_);
}

void TForm2::Button2Click()
{
    // A new attempt withdraws the offer to show differences from the last one.
    OfferDifferences({});
    if (chkAllCables->isChecked()) {
        WriteAllCables();
        return;
    }
    // Keys set this flag even while nothing runs, so a leftover request would stop the new
    // transfer.
    context_.abortRequested = false;
    if (!ConnectCable()) {
        TellWhyNotFound();
        return;
    }
    // After a write by hand the dialog stays open, ready for another. A read closes it, so that
    // the editor can take the image.
    closeWhenDone = false;
    DisableButtons();
    ProgressBar1->setValue(0);
    StartThread(std::make_unique<TWriteThread>(context_, *this), false);
}

void TForm2::Button1Click()
{
    OfferDifferences({});
    if (!ConnectCable()) {
        TellWhyNotFound();
        return;
    }
    context_.abortRequested = false;
    closeWhenDone = true;
    // The size may still be that of the compiled project, and a read has to cover the whole
    // memory.
    context_.memSize = kMemSize;
    DisableButtons();
    ProgressBar1->setValue(0);
    StartThread(std::make_unique<TReadThread>(context_, *this), true);
}

void TForm2::Button3Click()
{
    // Stores the cable settings; the cable is not touched.
    try {
        store_.WriteSetting(QStringLiteral("COM_PORT"), SelectedPort());
        store_.WriteSetting(QStringLiteral("PORT_TYPE"), QStringLiteral("COM"));
        // The speed is stored counting from 1, so slider position 0 is saved as 1. Automatic
        // configuration is saved as 1 for on and -1 for off.
        store_.WriteIntegerSetting(QStringLiteral("SPEED"), SpeedPosition() + 1);
        store_.WriteIntegerSetting(QStringLiteral("AUTO_CONF"), AutoConf() ? 1 : -1);
        ShowStatus(QStringLiteral("Settings saved"));
    } catch (const std::exception& error) {
        prompts_.ShowMessage(this, QString::fromStdString(error.what()));
    }
}

// Needs a successful ConnectCable first, because the thread takes its bus from the connector. The
// bus and the finished connection are set before start(), so the thread neither runs without a bus
// nor ends unnoticed.
void TForm2::StartThread(std::unique_ptr<TiomemThread> thread, bool read)
{
    lastMismatch_.reset();
    thread->bus = connector_.bus();
    threadIsRead_ = read;
    thread_ = std::move(thread);
    // Queued, so that ThreadDone runs from the event loop of the dialog's own thread.
    connect(thread_.get(), &QThread::finished, this, &TForm2::ThreadDone, Qt::QueuedConnection);
    thread_->start();
}

void TForm2::ThreadDone()
{
    if (!thread_)
        return;
    // finished is emitted shortly before the thread has really ended. Waiting makes sure of that
    // before its outcome is read and the object is given up.
    thread_->wait();
    lastOutcome_ = context_.outcome;
    lastWasRead_ = threadIsRead_;
    // Only a read that succeeded makes the buffer available to TakeReadImage().
    readImageReady_ = threadIsRead_ && lastOutcome_.succeeded();
    failure_.clear();
    // A Failed outcome is told by its code, such as "Error 3"; other unsuccessful ones bring their
    // own message.
    if (!lastOutcome_.succeeded())
        failure_ = lastOutcome_.kind == TTransferOutcome::Kind::Failed
                       ? QStringLiteral("Error %1").arg(lastOutcome_.code)
                       : QString::fromStdString(lastOutcome_.message);
    // Emptying thread_ turns Transferring() false. This has to come before accept() below, because
    // done() refuses to close while a transfer counts as running.
    thread_.release()->deleteLater();
    const QString port = QString::fromStdString(i2cCom.PortName());
    if (lastOutcome_.succeeded())
        result_ = threadIsRead_ ? QStringLiteral("Read from %1").arg(port)
                                : QStringLiteral("Written to %1 and verified").arg(port);
    else
        result_ = QStringLiteral("%1 %2 failed: %3")
                      .arg(threadIsRead_ ? QStringLiteral("Reading from") : QStringLiteral("Writing to"), port,
                           failure_);
    writeAgainAll_ = false;
    // Only a write whose verify found a different byte has something to compare. Other errors
    // leave the offer hidden.
    if (!threadIsRead_ && lastOutcome_.kind == TTransferOutcome::Kind::Failed &&
        lastOutcome_.code == kVerifyMismatch)
        OfferDifferences(QString::fromStdString(i2cCom.PortName()));
    EnableButtons();
    if (closeWhenDone)
        accept();
    // The outcome is already recorded, so an error while closing the bus does not change it.
    try {
        if (Ti2c* bus = connector_.bus())
            bus->Close();
    } catch (const std::exception&) {
    }
}

// Hands out the flag once and clears it, so one read cannot replace the project twice.
bool TForm2::TakeReadImage()
{
    const bool ready = readImageReady_;
    readImageReady_ = false;
    return ready;
}

bool TForm2::CableOn()
{
    if (!ConnectCable())
        return false;
    // bus() is used without a null check, which relies on ConnectCable having succeeded just
    // before. The port is left open on success, because closing it would end the switched-on
    // state.
    connector_.bus()->Open();
    if (!i2cCom.IsOpen()) {
        failure_ = QString::fromStdString(i2cCom.OpenError());
        return false;
    }
    return true;
}

bool TForm2::CableOff()
{
    if (!ConnectCable())
        return false;
    // Here an exception becomes a false return with its text in failure_, which the command line
    // prints.
    try {
        connector_.bus()->Close();
    } catch (const std::exception& error) {
        failure_ = QString::fromStdString(error.what());
        return false;
    }
    return true;
}

void TForm2::EnableButtons()
{
    Button1->setEnabled(true);
    Button2->setEnabled(true);
}

void TForm2::DisableButtons()
{
    Button1->setEnabled(false);
    Button2->setEnabled(false);
}

// ---- what a transfer shows ----

void TForm2::SetProgressMax(int max)
{
    ProgressBar1->setMaximum(max);
}

void TForm2::SetProgressPosition(int position)
{
    ProgressBar1->setValue(position);
}

bool TForm2::AskRetry(int code)
{
    return prompts_.AskRetry(this, QStringLiteral("Error %1").arg(code));
}

void TForm2::ShowSuccess()
{
    prompts_.ShowInformation(this, QStringLiteral("Data was trasferred correctly"));
}

void TForm2::ShowVerifyMismatch(const TVerifyMismatch& mismatch)
{
    // Kept until the next StartThread, so that the differences dialog can use it after the write
    // has ended.
    lastMismatch_ = mismatch;
    setWindowTitle(VerifyDiagnosticText(mismatch));
}

void TForm2::ShowPortError(const QString& message)
{
    ShowStatus(message);
    prompts_.ShowMessage(this, message);
}

// ---- closing and keys ----

void TForm2::reject()
{
    if (Transferring())
        return;
    QDialog::reject();
}

void TForm2::done(int result)
{
    // accept() and reject() both end in done(), so this check covers every result, and the
    // placement is saved once for each closing.
    if (Transferring())
        return;
    FormClose();
    QDialog::done(result);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The running thread still uses context_ and calls this dialog, so the window's close button
    // is refused as well.
    if (Transferring()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // Shift, the arrows and similar keys carry no text and so do not stop a transfer.
    if (!event->text().isEmpty())
        FormKeyPress();
    // Esc is a character key like any other here: it asks a transfer to
    // stop and never closes the dialog, which closes by its close button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::FormClose()
{
    SaveFormPlacement(*this, store_);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    // A focused child may consume a key before the dialog's keyPressEvent sees it, so the abort is
    // requested here too. The event is passed on, and the child still reacts to it.
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        FormKeyPress();
    return QDialog::eventFilter(watched, event);
}

void TForm2::FormKeyPress()
{
    // Any character key, Enter and Esc included, asks a running transfer to
    // stop at its next status update; the next start clears it.
    context_.abortRequested = true;
    readBackContext_.abortRequested = true;
    if (fleet_)
        fleet_->Abort();
}

}  // namespace lumivane
