// The transfer dialog and "Transfer data", against the cable emulator on
// pseudo terminals through QSerialPort.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "devicelink/emulator/ptyCable.h"
#include "editor/transfer/Unit2.h"
#include "editor/transfer/differencesDialog.h"
#include "model/displayFile.h"
#include "tests/editor/accessibleNames.h"
#include "tests/editor/editorFixture.h"
#include "tests/missingPort.h"

namespace lumivane::testing {
namespace {

using Answer = TUserPrompts::Answer;

// The cable has its own pseudo terminal, whose path stands for a serial port. The caller keeps the
// pointer as long as a dialog uses that port. A failed start is recorded but does not stop the
// test. Without options the emulator has no faults.
std::unique_ptr<PtyCable> StartCable(EmulatorOptions options = {})
{
    auto cable = std::make_unique<PtyCable>(options);
    std::string error;
    EXPECT_TRUE(cable->Start(error)) << error;
    return cable;
}

// The sign's memory holds the project's image.
void PutOnSign(PtyCable& cable, TmyProject& project)
{
    TMemImage image{};
    // CompileImage returns the index of the last byte used, so the image is last + 1 bytes long.
    // The memory behind it keeps what it held.
    const int last = CompileImage(project, image);
    cable.WithEmulator([&](CableEmulator& emulator) {
        std::copy_n(image.begin(), last + 1, emulator.eeprom().begin());
        // WithEmulator passes on what the lambda returns, which other tests use to read a state;
        // here the value has no meaning.
        return 0;
    });
}

QString PathOf(const PtyCable& cable)
{
    return QString::fromStdString(cable.path());
}

// The transfer dialog, which lets a test act at a status text while a
// transfer runs, as a user would at that moment.
class TestDialog : public TForm2 {
public:
    using TForm2::TForm2;

    // The base class shows the text first, so the action finds the dialog as a user would see it.
    // The action runs inside this call, so the code that reported the status goes on only when the
    // action is done.
    void ShowStatus(const QString& text) override
    {
        TForm2::ShowStatus(text);
        statuses << text;
        if (atStatus && text == atStatusText) {
            auto action = std::move(atStatus);
            action();
        }
    }

    QStringList statuses;
    // Compared with the whole status text, not a part of it. Set this and atStatus before the
    // transfer starts, or the moment is missed.
    QString atStatusText;
    std::function<void()> atStatus;
};

class TransferTest : public EditorTest {
protected:
    // A main window and its transfer dialog over the given ports, with
    // "Auto configure" off and the first port selected unless told.
    TestDialog& MakeDialog(const QStringList& ports, bool autoConf = false)
    {
        // Show creates the form, which the dialog below takes a pointer to, so it has to come
        // first.
        Show();
        // The list of ports is captured by value: a test that wants ports to appear later has to
        // build its dialog with a lambda of its own.
        dialog = std::make_unique<TestDialog>(store, prompts, form.get(), [ports] { return ports; });
        dialog->SetAutoConf(autoConf);
        form->SetTransferDialog(dialog.get());
        return *dialog;
    }
    // Waits until the dialog's transfer has ended.
    void WaitForTransfer()
    {
        // The waiting keeps the event loop running, so the dialog goes on working meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Transferring(), 30000);
    }
    // Runs "Transfer data"; while the modal dialog is up, `inside` acts in it.
    void TransferData(std::function<void()> inside)
    {
        // SpeedButton1Click does not return while the modal dialog is open, so `inside` is queued
        // beforehand and runs from the dialog's own event loop. It has to close the dialog, or
        // start something that closes it, or the test hangs in the click.
        QTimer::singleShot(0, dialog.get(), [this, inside] {
            QTRY_VERIFY(dialog->isVisible());
            inside();
        });
        form->SpeedButton1Click();
    }
    // Compiles the form's project as it is now. Tests that write take this before the transfer, to
    // compare it with the sign's memory afterwards.
    QByteArray Compiled()
    {
        TMemImage image{};
        const int last = CompileImage(form->project(), image);
        return QByteArray(reinterpret_cast<const char*>(image.data()), last + 1);
    }
    static QByteArray Eeprom(const PtyCable& cable, int size)
    {
        // eeprom() cannot be called on a const cable, hence the cast. The bytes are copied, so the
        // result does not follow later writes.
        const auto memory = const_cast<PtyCable&>(cable).eeprom();
        return QByteArray(reinterpret_cast<const char*>(memory.data()), size);
    }

    void TearDown() override
    {
        // The dialog was given pointers to the form and to the fixture's store and prompts, so it
        // goes first, while they still exist.
        dialog.reset();
        EditorTest::TearDown();
    }

    std::unique_ptr<TestDialog> dialog;
};

TEST_F(TransferTest, WriteWithTheButtonWritesTheProjectAndStaysOpen)
{
    auto cable = StartCable();
    TestDialog& d = MakeDialog({PathOf(*cable)});
    form->AddTextFrame("Sale");
    const QByteArray image = Compiled();
    // No answer is queued: writing replaces nothing in the editor, so it has no reason to ask
    // about unsaved data.
    prompts.yesNoCancel = {};

    TransferData([&] {
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        WaitForTransfer();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.Button1->isEnabled());
        // A write leaves the dialog open, so the test closes it to let TransferData return.
        d.reject();
    });
    EXPECT_EQ(Eeprom(*cable, image.size()), image);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Data was trasferred correctly")});
    // mid(0, 1) gives an empty list when no status came, so the comparison fails without reading
    // past the end.
    EXPECT_EQ(d.statuses.mid(0, 1), QStringList{QStringLiteral("Writing ...")});
    EXPECT_TRUE(d.statuses.contains(QStringLiteral("Verifing ...")));
    EXPECT_EQ(d.statuses.last(), QStringLiteral("Finished ..."));
    // Writing changes nothing of the project: it is still unsaved, with its
    // undo history.
    EXPECT_FALSE(form->saved());
    // The one entry is the frame added above.
    EXPECT_EQ(form->undoStack().count(), 1);
}

TEST_F(TransferTest, ReadReplacesTheProjectAfterAskingAndClosesTheDialog)
{
    // The sign holds a 48 x 16 project with one frame.
    TmyProject sign;
    sign.SetDisplayFormat(48, 16);
    TmyScreen* screen = sign.AddScreen();
    screen->SetPixel(1, 1, 1);
    screen->text = "sign";
    sign.positions[4].Add(screen, 61);
    auto cable = StartCable();
    PutOnSign(*cable, sign);

    TestDialog& d = MakeDialog({PathOf(*cable)});
    form->AddTextFrame("work");
    // No means that the work is not saved, and the read goes on to replace it.
    prompts.yesNoCancel = {Answer::No};
    // Nothing here waits or closes the dialog: a read that succeeds closes it by itself, and that
    // ends TransferData.
    TransferData([&] { QTest::mouseClick(d.Button1, Qt::LeftButton); });
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("Save current data?")});
    EXPECT_EQ(form->project().dispWidth, 48);
    ASSERT_EQ(form->project().positions[4].Count(), 1);
    EXPECT_EQ(form->project().positions[4].frames[0].time, 61);
    // The project read from the sign counts as saved, although the work it replaced did not.
    EXPECT_TRUE(form->saved());
}

TEST_F(TransferTest, AReadOfAnErasedSignIsRefusedAndTheProjectStays)
{
    auto cable = StartCable();   // a new emulator is erased: every byte 255
    TestDialog& d = MakeDialog({PathOf(*cable)});
    form->AddTextFrame("work");
    // The transfer itself succeeds, since erased bytes can be read like others; the image is
    // refused only afterwards. No answer is queued for a save question, as a refused image
    // replaces nothing.
    TransferData([&] { QTest::mouseClick(d.Button1, Qt::LeftButton); });
    // An assertion, because the next line reads the second message and must not run without it.
    ASSERT_EQ(prompts.messages.size(), 2);   // the success box, then the refusal
    EXPECT_EQ(prompts.messages[1], QStringLiteral("the sign holds no image (its memory is erased)"));
    EXPECT_EQ(form->project().positions[0].Count(), 1);
    EXPECT_FALSE(form->saved());
}

TEST_F(TransferTest, ReadAnsweredCancelKeepsTheProject)
{
    // An empty project is still an image the sign can hold, so this read gets as far as the
    // question, unlike that of an erased sign.
    TmyProject sign;
    auto cable = StartCable();
    PutOnSign(*cable, sign);
    TestDialog& d = MakeDialog({PathOf(*cable)});
    form->AddTextFrame("work");
    prompts.yesNoCancel = {Answer::Cancel};
    TransferData([&] { QTest::mouseClick(d.Button1, Qt::LeftButton); });
    // The frame added above is still there, and still unsaved: Cancel gives up the replacement,
    // not just the saving.
    EXPECT_EQ(form->project().positions[0].Count(), 1);
    EXPECT_FALSE(form->saved());
}

TEST_F(TransferTest, AFailedTransferOffersRetryAndCancel)
{
    auto cable = StartCable(EmulatorOptions{.faults = {.eepromNak = true}});
    TestDialog& d = MakeDialog({PathOf(*cable)});
    // The first Error 1 is answered with another try, which fails in the same way, and the second
    // with giving up. A third question would find the queue empty.
    prompts.retry = {true, false};
    TransferData([&] {
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        // One wait covers both attempts: the dialog counts as transferring until the last question
        // is answered.
        WaitForTransfer();
        d.reject();
    });
    EXPECT_EQ(prompts.asked, (QStringList{QStringLiteral("Error 1"), QStringLiteral("Error 1")}));
    EXPECT_EQ(d.LastOutcome().kind, TTransferOutcome::Kind::Failed);
    // The closing status comes after a failed attempt too, so its count is the number of attempts.
    EXPECT_EQ(d.statuses.count(QStringLiteral("Finished ...")), 2);   // two whole attempts
}

TEST_F(TransferTest, AVerifyMismatchShowsWhereInTheCaption)
{
    // The first block read back (the verification's) has bit 0 of its first
    // byte flipped.
    auto cable = StartCable(EmulatorOptions{.faults = {.flipBitInReadBlock = 0}});
    TestDialog& d = MakeDialog({PathOf(*cable)});
    TMemImage image{};
    // The write sends this same image, as the project is not changed in between.
    CompileImage(form->project(), image);
    prompts.retry = {false};
    TransferData([&] {
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        WaitForTransfer();
        d.reject();
    });
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("Error 3")});
    // The zeros are the first block and its first byte, followed by the byte as it was read, in
    // decimal. With bit 0 flipped, a first byte of 72 would be shown as 73.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("0 0 %1").arg(image[0] ^ 1));
}

// One key pressed during one kind of transfer; the name becomes the end of the test's name.
struct AbortCase {
    const char* name;
    // True reads with Button1, false writes with Button2.
    bool read;
    int key;
};

class AbortTest : public TransferTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortTest, AKeyDuringATransferStopsItWithCode9AndClosingIsRefused)
{
    const AbortCase& c = GetParam();
    auto cable = StartCable();
    TestDialog& d = MakeDialog({PathOf(*cable)});
    prompts.retry = {false};
    // Starts as true, so the test also fails when the status never came and the action below did
    // not run.
    bool closedDuringTransfer = true;
    // The first status of each kind of transfer, so the keys arrive while it is under way.
    d.atStatusText = c.read ? QStringLiteral("Reading data ...") : QStringLiteral("Writing ...");
    d.atStatus = [&] {
        d.close();
        QTest::keyClick(&d, Qt::Key_Escape);
        // Looked at before the last key, so it tells what close() and Esc did during the transfer
        // and not what happened after its end.
        closedDuringTransfer = !d.isVisible();
        // The key goes to the port list and not to the dialog: the dialog has to notice keys meant
        // for its controls as well. Enter is among the cases because a dialog commonly takes it as
        // a press of a button.
        QTest::keyClick(d.cbCOM, static_cast<Qt::Key>(c.key));
    };
    TransferData([&] {
        QTest::mouseClick(c.read ? d.Button1 : d.Button2, Qt::LeftButton);
        WaitForTransfer();
        d.reject();
    });
    EXPECT_FALSE(closedDuringTransfer);
    // Exactly one question, though two keys were pressed: stopping is reported once.
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("Error 9")});
    EXPECT_FALSE(d.isVisible());
}

// The last argument names each case by its own name instead of a number, so a failure tells which
// key and direction it was.
INSTANTIATE_TEST_SUITE_P(Keys, AbortTest,
                         ::testing::Values(AbortCase{"WriteLetter", false, Qt::Key_A},
                                           AbortCase{"WriteEnter", false, Qt::Key_Return},
                                           AbortCase{"ReadLetter", true, Qt::Key_X}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferTest, AKeyInTheIdleDialogDoesNotStopTheNextTransfer)
{
    auto cable = StartCable();
    TestDialog& d = MakeDialog({PathOf(*cable)});
    TransferData([&] {
        // Pressed with no transfer running. Were the key remembered, the write that follows would
        // end with code 9 at once.
        QTest::keyClick(d.cbCOM, Qt::Key_A);
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        WaitForTransfer();
        d.reject();
    });
    EXPECT_TRUE(d.LastOutcome().succeeded());
}

// Esc is a key like any other: it never closes the dialog, which closes by
// its close button, and it does not stop the next transfer.
TEST_F(TransferTest, EscInTheIdleDialogLeavesItOpen)
{
    auto cable = StartCable();
    TestDialog& d = MakeDialog({PathOf(*cable)});
    TransferData([&] {
        // The same key on the dialog, on a list and on a button, since each may handle Esc in its
        // own way before the dialog gets it.
        QTest::keyClick(&d, Qt::Key_Escape);
        QTest::keyClick(d.cbCOM, Qt::Key_Escape);
        QTest::keyClick(d.Button2, Qt::Key_Escape);
        // Lets events still in the queue take effect, so a delayed closing would be seen by the
        // next check.
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        WaitForTransfer();
        EXPECT_TRUE(d.isVisible());
        // With no transfer running the close is accepted, in contrast to the abort tests, and it
        // ends TransferData in place of reject().
        EXPECT_TRUE(d.close());
    });
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.LastOutcome().succeeded());
}

TEST_F(TransferTest, TheSpeedLabelSaysWhatEachPositionSelects)
{
    TestDialog& d = MakeDialog({});
    d.tbSpeed->setValue(0);
    for (int position = 0; position <= TPortControls::kMaxSpeed; ++position) {
        EXPECT_EQ(d.lblSpeed->text(), QStringLiteral("code %1, line 115200 baud").arg(position));
        // Each key press moves the slider one step, so the label is checked at every position. The
        // last press comes at the maximum and must leave the slider there.
        QTest::keyClick(d.tbSpeed, Qt::Key_Right);
    }
    EXPECT_EQ(d.tbSpeed->value(), TPortControls::kMaxSpeed);
    EXPECT_FALSE(d.lblSpeed->accessibleName().isEmpty());
}

// The speed label and the status panel say on the accessibility bus what
// they show, and announce each change.
TEST_F(TransferTest, TheSpeedLabelAndTheStatusAreHeardAsTheyAreSeen)
{
    TestDialog& d = MakeDialog({});
    // Set before the names are collected, so the single change heard afterwards is the step from 3
    // to 4.
    d.tbSpeed->setValue(3);
    const AccessibleNames names;
    QTest::keyClick(d.tbSpeed, Qt::Key_Right);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.lblSpeed)->text(QAccessible::Name),
              QStringLiteral("code 4, line 115200 baud"));
    // Where the platform has an accessibility bridge, each change is sent.
    const bool bridge = QAccessible::isActive();
    if (bridge)
        EXPECT_EQ(AccessibleNames::Of(d.lblSpeed), QStringList{QStringLiteral("code 4, line 115200 baud")});

    d.ShowStatus(QStringLiteral("Programming cable not found\nttyS0: no answer"));
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(d.statusPanel);
    // The accessible name is the first line alone, short enough to be announced; the description
    // holds the whole text.
    EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("Programming cable not found"));
    EXPECT_EQ(status->text(QAccessible::Description),
              QStringLiteral("Programming cable not found\nttyS0: no answer"));
    if (bridge)
        EXPECT_EQ(AccessibleNames::Of(d.statusPanel), QStringList{QStringLiteral("Programming cable not found")});
}

TEST_F(TransferTest, SaveSettingsStoresTheFourValuesAndSendsNothing)
{
    auto cable = StartCable();
    auto other = StartCable();
    TestDialog& d = MakeDialog({PathOf(*cable), PathOf(*other)});
    // The second port, so that the stored value cannot be mistaken for the one selected by
    // default.
    d.SelectPort(PathOf(*other));
    d.SetSpeedPosition(7);
    d.show();
    QTest::mouseClick(d.Button3, Qt::LeftButton);
    EXPECT_FALSE(d.Transferring());
    EXPECT_EQ(store.ReadSetting(QStringLiteral("COM_PORT")), PathOf(*other));
    EXPECT_EQ(store.ReadSetting(QStringLiteral("PORT_TYPE")), QStringLiteral("COM"));
    // The setting is one more than the slider's position: 7 is stored as 8, and the new dialog
    // below turns it back into 7.
    EXPECT_EQ(store.ReadIntegerSetting(QStringLiteral("SPEED")), 8);
    EXPECT_EQ(store.ReadIntegerSetting(QStringLiteral("AUTO_CONF")), -1);
    // The sum is zero only when neither cable received a byte: saving does not even open a
    // conversation with the selected port.
    EXPECT_EQ(cable->counters().bytesIn + other->counters().bytesIn, 0u);

    // A new dialog takes them up.
    TestDialog again(store, prompts, nullptr, [&] { return QStringList{PathOf(*cable), PathOf(*other)}; });
    EXPECT_EQ(again.SelectedPort(), PathOf(*other));
    EXPECT_EQ(again.SpeedPosition(), 7);
    EXPECT_FALSE(again.AutoConf());
    // With "Auto configure" off the port and the speed are the user's to choose, so both controls
    // are enabled.
    EXPECT_TRUE(again.cbCOM->isEnabled());
    EXPECT_TRUE(again.tbSpeed->isEnabled());
}

TEST_F(TransferTest, ThePortsAreListedWhenFirstNeededWithTheStoredPortSelected)
{
    store.WriteSetting(QStringLiteral("COM_PORT"), QStringLiteral("/dev/ttyS1"));
    int listings = 0;
    TestDialog d(store, prompts, nullptr, [&] {
        ++listings;
        return QStringList{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1")};
    });
    EXPECT_EQ(listings, 0) << "the program starts without listing the ports";
    EXPECT_EQ(d.SelectedPort(), QStringLiteral("/dev/ttyS1"));
    d.show();
    EXPECT_EQ(d.cbCOM->count(), 2);
    // Once in all, for asking the selected port and showing the dialog together.
    EXPECT_EQ(listings, 1);
    d.reject();
}

TEST_F(TransferTest, AutoConfigureFindsTheCableOnTheThirdOfFivePorts)
{
    auto silent = StartCable(EmulatorOptions{.faults = {.silent = true}});
    auto cable = StartCable();
    auto fourth = StartCable();
    // Two kinds of failure come before the cable, a port that is missing and one that does not
    // answer, and the search has to get past both. Another working cable follows, to show where
    // the search stops.
    const QStringList ports = {testing::MissingPort(1), PathOf(*silent), PathOf(*cable), PathOf(*fourth),
                               testing::MissingPort(5)};
    TestDialog& d = MakeDialog(ports, true);
    EXPECT_FALSE(d.cbCOM->isEnabled());
    EXPECT_FALSE(d.tbSpeed->isEnabled());
    ASSERT_TRUE(d.ConnectCable());
    EXPECT_EQ(d.statuses.filter(QStringLiteral("Testing")),
              (QStringList{QStringLiteral("Testing ") + ports[0], QStringLiteral("Testing ") + ports[1],
                           QStringLiteral("Testing ") + ports[2]}));
    EXPECT_EQ(d.statusPanel->text(), QStringLiteral("Found ") + ports[2]);
    EXPECT_EQ(d.SelectedPort(), ports[2]);
    EXPECT_EQ(d.SpeedPosition(), 4);
    // The port found is stored without "Save settings".
    EXPECT_EQ(store.ReadSetting(QStringLiteral("COM_PORT")), ports[2]);
    // The search ends with the first cable that answers, so the next one is left alone.
    EXPECT_EQ(fourth->counters().bytesIn, 0u);
    EXPECT_FALSE(d.Panel1->isVisible());
}

TEST_F(TransferTest, NoCableAnywhereStartsNoTransfer)
{
    auto silent = StartCable(EmulatorOptions{.faults = {.silent = true}});
    TestDialog& d = MakeDialog({PathOf(*silent)}, true);
    TransferData([&] {
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        // No wait is needed: the search runs within the click, and without a cable no transfer
        // follows it. The button is enabled again for another try.
        EXPECT_FALSE(d.Transferring());
        EXPECT_EQ(d.statusPanel->text(), QStringLiteral("Programming cable not found"));
        EXPECT_TRUE(d.Button2->isEnabled());
        d.reject();
    });
}

TEST_F(TransferTest, ACableNotFoundSaysWhatToCheckUntilOneIsFound)
{
    auto silent = StartCable(EmulatorOptions{.faults = {.silent = true}});
    auto cable = StartCable();
    QStringList ports = {PathOf(*silent)};
    Show();
    // The ports are captured by reference here, unlike in MakeDialog, so the cable added further
    // down is seen by the second search.
    dialog = std::make_unique<TestDialog>(store, prompts, form.get(), [&ports] { return ports; });
    dialog->SetAutoConf(true);
    dialog->show();
    EXPECT_FALSE(dialog->ConnectCable());
    ASSERT_TRUE(dialog->lblCableHint->isVisible());
    // Parts of the hint are enough, one for each thing to check, so the rest of its wording can
    // change freely.
    for (const char* check : {"plugged in", "may open its port", "lumivane-cli emulate"})
        EXPECT_TRUE(dialog->lblCableHint->text().contains(QLatin1String(check))) << check;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->lblCableHint)->text(QAccessible::Name),
              dialog->lblCableHint->text());
    // The whole text is in the fixed-size dialog.
    EXPECT_GE(dialog->height(), dialog->lblCableHint->geometry().bottom());
    ports << PathOf(*cable);
    // The ports are asked for again at each search, which is how a cable plugged in later is found
    // without a new dialog.
    EXPECT_TRUE(dialog->ConnectCable());
    EXPECT_FALSE(dialog->lblCableHint->isVisible());
    dialog->hide();
}

TEST_F(TransferTest, TransferDataRefusesAProjectThatDoesNotFit)
{
    auto cable = StartCable();
    TestDialog& d = MakeDialog({PathOf(*cable)});
    // 257 frames, each with a text of its own, need 257 screens, one more than the sign holds.
    for (int i = 0; i < 257; ++i)
        form->AddTextFrame(std::to_string(i));
    // Called directly and not through TransferData: the refusal comes before the dialog opens, so
    // there is no modal loop to act in.
    EXPECT_FALSE(form->SpeedButton1Click());
    EXPECT_EQ(prompts.messages,
              QStringList{QStringLiteral(
                  "chybne data\nthe frames show 257 screens, more than the 256 the sign holds")});
    EXPECT_FALSE(d.isVisible());
}

TEST_F(TransferTest, APortErrorIsShownNamingThePort)
{
    TestDialog& d = MakeDialog({testing::MissingPort(1)});
    TransferData([&] {
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        WaitForTransfer();
        d.reject();
    });
    // Only the message, and no question: a port that cannot be used is not offered for another
    // try, as a transfer failing with a code is.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].contains(testing::MissingPort(1)))
        << prompts.messages[0].toStdString();
    // Error is the outcome of a port that failed, while Failed is that of a transfer which ended
    // with one of the codes.
    EXPECT_EQ(d.LastOutcome().kind, TTransferOutcome::Kind::Error);
}

TEST_F(TransferTest, AutoWriteWritesOnShowOnceAndClosesTheDialog)
{
    auto cable = StartCable();
    TestDialog& d = MakeDialog({PathOf(*cable)});
    form->AddTextFrame("auto");
    const QByteArray image = Compiled();
    d.autoWrite = true;
    // Called directly, since the dialog writes and closes without a user; the result tells that it
    // went well.
    EXPECT_TRUE(form->SpeedButton1Click());
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(prompts.messages.isEmpty());   // no success box
    EXPECT_EQ(Eeprom(*cable, image.size()), image);
    EXPECT_FALSE(d.autoWrite);

    // The next "Transfer data" does not write at once.
    cable->ResetCounters();
    TransferData([&] {
        EXPECT_FALSE(d.Transferring());
        // Without autoWrite the dialog waits for the user, so it has to be closed by hand.
        d.reject();
    });
    EXPECT_EQ(cable->counters().bytesIn, 0u);
}

TEST_F(TransferTest, CableOnLeavesTheCableOnAndCableOffSwitchesItOff)
{
    auto cable = StartCable();
    TestDialog& d = MakeDialog({PathOf(*cable)});
    ASSERT_TRUE(d.CableOn());
    // The emulator may handle the command a little after CableOn has returned, so its state is
    // polled and not read once.
    QTRY_VERIFY(cable->WithEmulator([](CableEmulator& emulator) { return emulator.cableOn(); }));
    ASSERT_TRUE(d.CableOff());
    QTRY_VERIFY(!cable->WithEmulator([](CableEmulator& emulator) { return emulator.cableOn(); }));

    TestDialog nowhere(store, prompts, nullptr, [] { return QStringList(); });
    // With "Auto configure" on the dialog searches for a cable, and with no ports to try the
    // search fails at once.
    nowhere.SetAutoConf(true);
    EXPECT_FALSE(nowhere.CableOn());
    EXPECT_EQ(nowhere.FailureText(), QStringLiteral("Programming cable not found"));
}

QStringList Items(const QListWidget& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

TEST_F(TransferTest, AllCablesWritesEveryCableFoundWithALineEach)
{
    auto first = StartCable();
    auto silent = StartCable(EmulatorOptions{.faults = {.silent = true}});
    auto second = StartCable();
    // Only two of the four ports have a cable that answers. The missing and the silent port get no
    // line in the list and are not counted in "2 of 2".
    TestDialog& d = MakeDialog(
        {testing::MissingPort(1), PathOf(*first), PathOf(*silent), PathOf(*second)});
    EXPECT_FALSE(d.chkAllCables->isChecked());
    EXPECT_FALSE(d.lstCables->isVisible());
    form->AddTextFrame("Fleet");
    const QByteArray image = Compiled();
    TransferData([&] {
        // On the box itself: the rest of the row is no part of the button.
        QTest::mouseClick(d.chkAllCables, Qt::LeftButton, {}, QPoint(6, d.chkAllCables->height() / 2));
        EXPECT_TRUE(d.chkAllCables->isChecked());
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        // True right after the click: unlike the test without a cable, the search has succeeded
        // and the writing goes on in the background.
        EXPECT_TRUE(d.Transferring());
        EXPECT_FALSE(d.Button2->isEnabled());
        WaitForTransfer();
        EXPECT_TRUE(d.lstCables->isVisible());
        d.reject();
    });
    EXPECT_EQ(Items(*d.lstCables), (QStringList{PathOf(*first) + QStringLiteral(": written and verified"),
                                                PathOf(*second) + QStringLiteral(": written and verified")}));
    EXPECT_EQ(d.statusPanel->text(), QStringLiteral("2 of 2 signs written and verified"));
    EXPECT_EQ(Eeprom(*first, image.size()), image);
    EXPECT_EQ(Eeprom(*second, image.size()), image);
    // One success box for the whole round, not one for each cable.
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Data was trasferred correctly")});
    EXPECT_TRUE(d.LastOutcome().succeeded());
    EXPECT_EQ(store.ReadIntegerSetting(QStringLiteral("ALL_CABLES")), 1);

    // The next dialog starts with the box checked.
    TestDialog again(store, prompts, nullptr, [] { return QStringList(); });
    EXPECT_TRUE(again.chkAllCables->isChecked());
}

TEST_F(TransferTest, AllCablesReportsEachFailureAlone)
{
    auto good = StartCable();
    auto flipping = StartCable(EmulatorOptions{.faults = {.flipBitInReadBlock = 0}});
    TestDialog& d = MakeDialog({PathOf(*good), PathOf(*flipping)});
    d.chkAllCables->setChecked(true);
    // setChecked does not emit clicked, so the handler that a mouse click would reach is called by
    // hand.
    d.chkAllCablesClick();
    TransferData([&] {
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        WaitForTransfer();
        EXPECT_TRUE(d.btnShowDifferences->isVisible());
        d.reject();
    });
    EXPECT_EQ(Items(*d.lstCables),
              (QStringList{PathOf(*good) + QStringLiteral(": written and verified"),
                           PathOf(*flipping) +
                               QStringLiteral(
                                   ": Error 3: verify mismatch: the sign's memory differs from the data")}));
    EXPECT_EQ(d.statusPanel->text(), QStringLiteral("1 of 2 signs written and verified"));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.asked.isEmpty()) << "no box per cable";
    // The outcome of the round is that of the failed cable, although the first one succeeded.
    EXPECT_EQ(d.LastOutcome().code, 3);
}

TEST_F(TransferTest, ShowDifferencesReadsTheSignAndWriteAgainMendsIt)
{
    // The verification's first block comes back with a bit flipped.
    auto cable = StartCable(EmulatorOptions{.faults = {.flipBitInReadBlock = 0}});
    TestDialog& d = MakeDialog({PathOf(*cable)});
    form->AddTextFrame("Sale");
    const QByteArray image = Compiled();
    // Giving up leaves the failure standing, and with it the button that shows the differences.
    prompts.retry = {false};
    TransferData([&] {
        EXPECT_FALSE(d.btnShowDifferences->isVisible());
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        WaitForTransfer();
        ASSERT_TRUE(d.btnShowDifferences->isVisible());
        // Meanwhile one lamp of the sign's only screen went dark.
        cable->WithEmulator([](CableEmulator& e) {
            // The first entry of the screen table is an address of two bytes, the low one first:
            // 0x34 and 0x02 give 0x0234.
            const int record = e.eeprom()[kScreenTableOffset] | (e.eeprom()[kScreenTableOffset + 1] << 8);
            // Bit 0 of the byte after the record's first is one lamp. The fault above changed only
            // what was read back, not the memory, so this is the one real difference to find.
            e.eeprom()[static_cast<size_t>(record + 1)] ^= 1;
            return 0;
        });
        QTest::mouseClick(d.btnShowDifferences, Qt::LeftButton);
        // The sign is read first and the dialog opens when that is done, so both its existence and
        // its being visible are waited for.
        QTRY_VERIFY_WITH_TIMEOUT(d.differences() != nullptr && d.differences()->isVisible(), 30000);
        TDifferencesDialog& shown = *d.differences();
        EXPECT_EQ(Items(*shown.lstDifferences),
                  QStringList{QStringLiteral("position 00, frame 1: 1 lamp differs")});
        // Frames count from 1 there too, as everywhere a user reads them.
        EXPECT_EQ(shown.lstFrames->item(0)->text(),
                  QStringLiteral("Position 00, frame 1: 1 lamp differs (the project | the sign)"));
        // What the looks of the lamps mean.
        QStringList legend;
        for (const QLabel* label : shown.findChildren<QLabel*>(QStringLiteral("lblLegend")))
            legend << label->text();
        EXPECT_EQ(legend, (QStringList{"lit lamp", "dark lamp", "on blue: the lamp differs"}));
        ASSERT_EQ(shown.lstFrames->count(), 1);
        // Two sides of 72 lamps at 6 pixels each, and 12 pixels more: 864 + 12 = 876.
        EXPECT_EQ(shown.Picture(0).width(), 2 * 72 * 6 + 12);
        QTest::mouseClick(shown.btnWriteAgain, Qt::LeftButton);
        // Both conditions are needed: the failed outcome of the first write stands until the new
        // write has ended. The fault struck only the first block ever read back, so this
        // verification passes.
        QTRY_VERIFY_WITH_TIMEOUT(!d.Transferring() && d.LastOutcome().succeeded(), 30000);
        EXPECT_FALSE(d.btnShowDifferences->isVisible());
        d.reject();
    });
    // The lamp changed by hand has its old state again, so the memory equals the image once more.
    EXPECT_EQ(Eeprom(*cable, image.size()), image);
    // Only the failed write asked something. The read for the comparison puts no save question, as
    // it leaves the editor's project alone.
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("Error 3")});
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Data was trasferred correctly")});
    // The project is the editor's still: nothing read for the comparison reached it.
    EXPECT_FALSE(form->saved());
    EXPECT_EQ(form->project().positions[0].Count(), 1);
}

TEST(DifferencesWords, SayWhatDiffersAndWhereTheByteWas)
{
    using Kind = TFrameDifference::Kind;
    // Fields not named keep their defaults, so a case differs only in what it sets. The second
    // gives two times, 43 and 61, and one lamp, which also checks the singular.
    const struct {
        TFrameDifference difference;
        const char* words;
    } cases[] = {
        {{.kind = Kind::Changed, .lamps = 3}, "3 lamps differ"},
        {{.kind = Kind::Changed, .lamps = 1, .timeA = 43, .timeB = 61}, "1 lamp differs, its time differs"},
        {{.kind = Kind::Changed, .labelA = "a", .labelB = "b"}, "its name differs"},
        {{.kind = Kind::Missing}, "missing from the sign"},
        {{.kind = Kind::Extra}, "only on the sign"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameDifferenceWords(c.difference), QLatin1String(c.words));
    // The values are the block, the offset, the sign's byte and the project's byte, in the order
    // in which the sentence names them.
    const QString known = SameShowText(TVerifyMismatch{12, 5, 0x0F, 0x2F});
    EXPECT_TRUE(known.contains(QStringLiteral("the sign holds a different byte at block 12, offset 5 (0x0F where "
                                              "the project has 0x2F)")))
        << known.toStdString();
    EXPECT_FALSE(known.contains(QStringLiteral("on the line")));
    // Without a known place the text still says that the show is the same, and names no block.
    EXPECT_TRUE(SameShowText(std::nullopt).startsWith(QStringLiteral("The sign shows the project, but a byte")));
}

TEST(DifferencesPicture, MarksTheLampsThatDiffer)
{
    TmyScreen project(4, 2);
    TmyScreen sign(4, 2);
    // Lamp 1, 0 is lit on both sides and lamp 3, 1 only on the sign, so the second is the single
    // difference.
    project.SetPixel(1, 0, 1);
    sign.SetPixel(1, 0, 1);
    sign.SetPixel(3, 1, 1);
    // The last argument is the size of a lamp's cell in pixels, from which the points below are
    // worked out.
    const QImage picture = SideBySide(&project, &sign, 4, 2, 10);
    const QImage missing = SideBySide(&project, nullptr, 4, 2, 10);
    // A cell's corner shows its background: blue where the lamps differ.
    const QPoint differs(3 * 10 + 1, 10 + 1);
    // Inside the cell of lamp 0, 0, which is dark on both sides and so gives the plain background
    // to compare with.
    const QPoint same(1, 1);
    EXPECT_NE(picture.pixel(differs), picture.pixel(same));
    EXPECT_EQ(missing.pixel(differs), missing.pixel(same)) << "a side without a frame marks nothing";
}

}  // namespace
}  // namespace lumivane::testing
