// The transfer engine against the cable emulator behind the serial-port
// interface, run in the test's own thread: time-outs cost nothing here.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "busTrace.h"
#include "devicelink/emulator/cableEmulator.h"
#include "devicelink/emulator/emulatedPort.h"
#include "devicelink/i2c_com.h"
#include "devicelink/iomemThread.h"
#include "noisyLine.h"
#include "recordingView.h"
#include "silentCable.h"
#include "transferCases.h"

namespace lumivane {
namespace {

using testing::BusTrace;
using testing::NoisyLine;
using testing::RecordingView;
using testing::TraceBus;
using Kind = TTransferOutcome::Kind;

// The tests compare these texts letter by letter with what the engine shows, so they must match
// its strings exactly, the spelling of kVerifying included.
const QString kWriting = QStringLiteral("Writing ...");
const QString kReading = QStringLiteral("Reading data ...");
const QString kVerifying = QStringLiteral("Verifing ...");
const QString kFinished = QStringLiteral("Finished ...");

// A cable with its EEPROM on an emulated port, the transfer state and a
// dialog without widgets.
struct Rig {
    // Sets up cable, port and driver, with a noisy line between port and driver only when garbled
    // names some writes. garbled holds the numbers, counted from 0, of the writes whose
    // confirmation is spoiled, and garbledWrites says which kind of write is counted.
    explicit Rig(EmulatorOptions options = {}, EmulatedPortOptions portOptions = {},
                 std::set<int> garbled = {}, NoisyLine::Selector garbledWrites = NoisyLine::PageWrite)
        : cable(options)
    {
        auto emulated = std::make_unique<EmulatedPort>(cable, portOptions);
        // Points at the emulated port itself even when a NoisyLine is wrapped around it, so
        // writes() and timeouts() show what happened next to the cable.
        port = emulated.get();
        std::unique_ptr<TSerialPort> line = std::move(emulated);
        if (!garbled.empty())
            line = std::make_unique<NoisyLine>(std::move(line), std::move(garbled), std::move(garbledWrites));
        i2c = std::make_unique<Ti2c_com>(std::move(line));
        i2c->SetPort("ttyUSB0");
        i2c->SetSpeed(4);
        // 7 * 256 is 0 in eight bits, so i * 7 alone would give every 256-byte block the same
        // contents. Adding i / 256 makes neighbouring blocks differ: byte 0 is 0, byte 256 is 1.
        for (size_t i = 0; i < ctx.memImage.size(); ++i)
            ctx.memImage[i] = static_cast<uint8_t>(i * 7 + i / 256);
    }

    // Runs one write transfer to its end before returning. The result refers to ctx.outcome, so a
    // further transfer on the same rig changes it under the caller.
    const TTransferOutcome& Write(int memSize)
    {
        ctx.memSize = memSize;
        TWriteThread thread(ctx, view);
        thread.bus = i2c.get();
        // Called directly instead of through start(), so the callbacks of the view run in the
        // test's thread and need no locking.
        thread.RunTransfer();
        return ctx.outcome;
    }

    const TTransferOutcome& Read()
    {
        ctx.memSize = kMemSize;
        TReadThread thread(ctx, view);
        thread.bus = i2c.get();
        thread.RunTransfer();
        return ctx.outcome;
    }

    // Built anew on each call from all bytes the cable has received, so it covers every attempt of
    // a transfer, retries included.
    BusTrace Trace() const { return TraceBus(cable.received()); }

    CableEmulator cable;
    EmulatedPort* port;
    std::unique_ptr<Ti2c_com> i2c;
    TTransferContext ctx;
    RecordingView view;
};

class WritePages : public ::testing::TestWithParam<PageCase> {};

TEST_P(WritePages, WholePagesThenVerifyUpToMemSize)
{
    const PageCase c = GetParam();
    Rig rig;
    // memImage past the last page differs from the erased EEPROM: the
    // verify must stop comparing at memSize.
    const TTransferOutcome& outcome = rig.Write(c.memSize);
    EXPECT_EQ(outcome.kind, Kind::Succeeded);

    const BusTrace trace = rig.Trace();
    // An ASSERT, because the loop below indexes the trace by page number.
    ASSERT_EQ(trace.pageWrites(), c.pages);
    for (int p = 0; p < c.pages; ++p) {
        EXPECT_EQ(trace.pageAddresses[p], p * 64);
        EXPECT_EQ(trace.pageDataSizes[p], 64) << "page " << p << " goes out whole";
    }
    EXPECT_EQ(trace.blockReads, c.verifyBlocks);

    const int written = c.pages * 64;
    EXPECT_TRUE(
        std::equal(rig.ctx.memImage.begin(), rig.ctx.memImage.begin() + written, rig.cable.eeprom().begin()));
    // At the full size there is no cell after the last page, and eeprom()[written] would lie
    // outside the array.
    if (written < kMemSize) {
        EXPECT_EQ(rig.cable.eeprom()[written], 0xFF) << "nothing written after the last page";
    }
    EXPECT_FALSE(rig.i2c->IsOpen());
    EXPECT_FALSE(rig.cable.cableOn());
}

// The values are memSize, pages of 64 bytes and verified blocks of 256 bytes, both rounded up. 640
// bytes fill 10 pages and touch 3 blocks; 641 need an eleventh page but still 3 blocks; the whole
// memory is 512 pages or 128 blocks.
INSTANTIATE_TEST_SUITE_P(Sizes, WritePages,
                         ::testing::Values(PageCase{1, 1, 1}, PageCase{640, 10, 3}, PageCase{641, 11, 3},
                                           PageCase{768, 12, 3}, PageCase{kMemSize, 512, 128}));

TEST(Write, StatusTextsAndTheSuccessBox)
{
    Rig rig;
    rig.ctx.showSuccess = true;
    EXPECT_TRUE(rig.Write(200).succeeded());
    EXPECT_EQ(rig.view.statuses.front(), kWriting);
    // 200 bytes need 4 pages and lie within one block, hence the 4 here and the 1 for verifying.
    EXPECT_EQ(rig.view.Count(kWriting), 1 + 4) << "once, then before each page";
    EXPECT_EQ(rig.view.Count(kVerifying), 1 + 1);
    EXPECT_EQ(rig.view.statuses.back(), kFinished);
    EXPECT_EQ(rig.view.successes, 1);
    EXPECT_TRUE(rig.view.questions.empty());
}

TEST(Write, NoSuccessBoxWhenItIsNotWanted)
{
    Rig rig;
    rig.ctx.showSuccess = false;
    EXPECT_TRUE(rig.Write(200).succeeded());
    EXPECT_EQ(rig.view.successes, 0);
}

TEST(Write, DataBytes27AreDoubledOnTheWireAndVerifyAsOne)
{
    Rig rig;
    // Every data byte is now the one that starts a command on the wire, the worst case for the
    // length of a page write.
    rig.ctx.memImage.fill(27);
    EXPECT_TRUE(rig.Write(64).succeeded());
    const BusTrace trace = rig.Trace();
    ASSERT_EQ(trace.pageWrites(), 1);
    EXPECT_EQ(trace.pageDataSizes[0], 64);
    // 2 address bytes, 64 data bytes doubled, the checksum request.
    bool doubledPage = false;
    for (const auto& chunk : rig.port->writes())
        doubledPage |= chunk.size() == 2 + 128 + 2;
    EXPECT_TRUE(doubledPage);
    // Each doubled pair must have arrived as one byte; otherwise the page would hold something
    // else after the first cells.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(rig.cable.eeprom()[i], 27);
}

class WriteFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WriteFaults, EndWithTheirCode)
{
    Rig rig(EmulatorOptions{.faults = GetParam().faults});
    // 1000 bytes take 16 pages and 4 verified blocks, enough for faults that begin only after some
    // exchanges.
    const TTransferOutcome& outcome = rig.Write(1000);
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_EQ(outcome.code, GetParam().code);
    // No answers are scripted, so the view declines the first retry and the code is asked about
    // just once.
    EXPECT_EQ(rig.view.questions, std::vector<int>{GetParam().code});
    EXPECT_EQ(rig.view.successes, 0);
    EXPECT_FALSE(rig.i2c->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaults,
                         ::testing::Values(FaultCase{"silent", {.silent = true}, 1},
                                           FaultCase{"eepromNak", {.eepromNak = true}, 1},
                                           FaultCase{"stopsAnswering", {.stopAfterReplies = 4}, 1},
                                           // The stop of a page fails (4), then the verify's start (1).
                                           FaultCase{"badChecksum", {.badChecksumFromExchange = 4}, 1},
                                           FaultCase{"flippedBit", {.flipBitInReadBlock = 1}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Write, AnUnconfirmedPageGivesCode4AndStopsThePages)
{
    // The sign holds the data already (a second write of the same file), so
    // the verify of block 0 after the failed page finds it equal.
    Rig rig({}, {}, {0});
    rig.cable.eeprom() = rig.ctx.memImage;
    const TTransferOutcome& outcome = rig.Write(640);
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_EQ(outcome.code, kPageNotConfirmed);
    const BusTrace trace = rig.Trace();
    EXPECT_EQ(trace.pageWrites(), 1) << "no page after the one not confirmed";
    // The remaining blocks are skipped because the code is already set.
    EXPECT_EQ(trace.blockReads, 1) << "the verify still reads block 0";
}

TEST(Write, AVerifyAfterAFailedPageReadsWithoutAddressAndMayGive3)
{
    // With a code pending, the verify's address start goes out without the
    // address, so block 0 is read from wherever the EEPROM stands: after
    // page 2 that is not address 0, and the pending 4 becomes 3.
    Rig rig({}, {}, {2});
    // Pages 0, 1 and 2 are sent, and the confirmation of page 2 is the garbled one.
    const TTransferOutcome& outcome = rig.Write(640);
    EXPECT_EQ(outcome.code, kVerifyMismatch);
    EXPECT_EQ(rig.Trace().pageWrites(), 3);
    EXPECT_FALSE(outcome.succeeded());
}

TEST(Write, RetryRepeatsTheWholeAttempt)
{
    // The noisy line counts over its whole life, so the first page of the retry is page write 1
    // and passes ungarbled.
    Rig rig({}, {}, {0});
    rig.cable.eeprom() = rig.ctx.memImage;
    rig.view.answers = {true};
    const TTransferOutcome& outcome = rig.Write(640);
    EXPECT_EQ(outcome.kind, Kind::Succeeded);
    EXPECT_EQ(rig.view.questions, std::vector<int>{kPageNotConfirmed});
    const BusTrace trace = rig.Trace();
    // One page from the failed attempt and ten from the complete one.
    ASSERT_EQ(trace.pageWrites(), 1 + 10);
    EXPECT_EQ(trace.pageAddresses[1], 0) << "the second attempt starts again at page 0";
    EXPECT_EQ(trace.blockReads, 1 + 3);
    // Each of the two attempts shows the text once at its start, then once per page: 1 in the
    // first attempt, 10 in the second.
    EXPECT_EQ(rig.view.Count(kWriting), 2 + 1 + 10);
}

TEST(Write, CancelLeavesAFailureNotASuccess)
{
    Rig rig(EmulatorOptions{.faults = {.eepromNak = true}});
    // Retry once, then cancel. The fault stays in the cable, so both attempts end with the same
    // code.
    rig.view.answers = {true, false};
    const TTransferOutcome& outcome = rig.Write(640);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_EQ(outcome.code, kBusFailure);
    EXPECT_EQ(rig.ctx.transferError, kBusFailure) << "Cancel does not turn the code into 0";
    EXPECT_EQ(rig.view.questions, (std::vector<int>{1, 1}));
}

TEST(Write, AKeyPressStopsThePagesAndEveryRetryGives9)
{
    Rig rig;
    int pagesShown = 0;
    rig.view.onStatus = [&](const QString& text) {
        // The first showing belongs to the start of the attempt, so the fourth stands before the
        // third page. That page is still sent, and the request takes effect before the next one.
        if (text == kWriting && ++pagesShown == 4)
            rig.ctx.abortRequested = true;  // pressed while the third page goes out
    };
    // The one retry that is granted sends no page, because abortRequested stays set between
    // attempts.
    rig.view.answers = {true};
    const TTransferOutcome& outcome = rig.Write(640);
    EXPECT_EQ(rig.view.questions, (std::vector<int>{kAborted, kAborted}));
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_EQ(outcome.code, kAborted);
    EXPECT_EQ(rig.Trace().pageWrites(), 3) << "no page after the key, none in the retry";
}

TEST(Write, APortErrorEndsTheTransferAndIsReported)
{
    // Writes 0 and 1 open the cable, 2 and 3 are page 0; page 1's start fails.
    Rig rig({}, EmulatedPortOptions{.failWriteFrom = 4});
    const TTransferOutcome& outcome = rig.Write(640);
    EXPECT_EQ(outcome.kind, Kind::Error);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_NE(outcome.message.find("ttyUSB0"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("Input/output error"), std::string::npos) << outcome.message;
    ASSERT_EQ(rig.view.portErrors.size(), 1u);
    // The view and the outcome must carry the same text.
    EXPECT_EQ(rig.view.portErrors[0].toStdString(), outcome.message);
    EXPECT_TRUE(rig.view.questions.empty()) << "no error box: nothing to retry on a broken port";
    EXPECT_EQ(rig.Trace().pageWrites(), 1);
    EXPECT_FALSE(rig.i2c->IsOpen()) << "the port is released";
}

TEST(Write, APortThatCannotBeOpenedIsReported)
{
    // The very first step of the transfer fails here, unlike the test above, where the port breaks
    // after one page.
    Rig rig({}, EmulatedPortOptions{.missing = true});
    const TTransferOutcome& outcome = rig.Write(640);
    EXPECT_EQ(outcome.kind, Kind::Error);
    EXPECT_NE(outcome.message.find("No such file or directory"), std::string::npos) << outcome.message;
    EXPECT_EQ(rig.view.portErrors.size(), 1u);
}

TEST(Read, ReadsEverythingTwice)
{
    Rig rig;
    for (size_t i = 0; i < rig.cable.eeprom().size(); ++i)
        rig.cable.eeprom()[i] = static_cast<uint8_t>(i * 13 + 5);
    // Clears the rig's pattern, so the match with the EEPROM below must come from the read.
    rig.ctx.memImage.fill(0);
    const TTransferOutcome& outcome = rig.Read();
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(rig.ctx.memImage, rig.cable.eeprom());
    // The first pass fills memImage with 128 blocks, the second reads them again to compare.
    EXPECT_EQ(rig.Trace().blockReads, 128 + 128);
    EXPECT_EQ(rig.Trace().pageWrites(), 0);
    EXPECT_EQ(rig.view.statuses.front(), QStringLiteral("Initializing"));
    EXPECT_EQ(rig.view.Count(kReading), 1 + 128);
    EXPECT_EQ(rig.view.Count(kVerifying), 1 + 128);
}

using testing::SilenceCase;

class ReadSilence : public ::testing::TestWithParam<SilenceCase> {};

// The reply to block 2's read never comes, or breaks off after a few bytes.
TEST_P(ReadSilence, EndsWithCode1AfterOneTimeOutAndNoVerify)
{
    Rig rig(EmulatorOptions{.faults = GetParam().faults});
    // A copy, since the transfer writes into memImage; it shows which part was left alone.
    const auto before = rig.ctx.memImage;
    const TTransferOutcome& outcome = rig.Read();
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_EQ(outcome.code, kBusFailure);
    EXPECT_EQ(rig.port->timeouts(), 1) << "the first byte that does not come ends the wait";
    EXPECT_EQ(rig.view.Count(kVerifying), 0);
    // Blocks 0 and 1 arrived before the silence, 2 * 256 = 512 bytes.
    EXPECT_TRUE(
        std::equal(rig.ctx.memImage.begin(), rig.ctx.memImage.begin() + 512, rig.cable.eeprom().begin()))
        << "the blocks read so far stay";
    EXPECT_TRUE(std::equal(rig.ctx.memImage.begin() + 512, rig.ctx.memImage.end(), before.begin() + 512))
        << "the rest is untouched";
}

INSTANTIATE_TEST_SUITE_P(Replies, ReadSilence, testing::SilenceCases(2), testing::SilenceCaseName);

struct ReadStopCase {
    const char* name;
    int code;
    int blocks;  // read before the loop is left
};

class ReadStops : public ::testing::TestWithParam<ReadStopCase> {};

// Both happen in block 6: the key while block 5's status is shown (the next
// status update turns it into 9), the address start of block 6 unconfirmed.
TEST_P(ReadStops, AfterTheBlockInWhichTheCodeWasSet)
{
    const ReadStopCase c = GetParam();
    const bool keyPress = c.code == kAborted;
    // In the key press case the set is empty, so no noisy line is installed. Otherwise address
    // starts are counted from 0, one per block, and number 6 belongs to block 6.
    Rig rig({}, {}, keyPress ? std::set<int>{} : std::set<int>{6}, NoisyLine::AddressStart);
    // Each cell holds the number of its block, so a single byte tells which block was stored
    // where. Those numbers end at 127, so the 0xEE put into memImage below cannot be mistaken for
    // one.
    for (size_t i = 0; i < rig.cable.eeprom().size(); ++i)
        rig.cable.eeprom()[i] = static_cast<uint8_t>(i / 256);
    rig.ctx.memImage.fill(0xEE);
    if (keyPress) {
        rig.view.onStatus = [&](const QString& text) {
            // One showing at the start plus one for each of blocks 0 to 5.
            if (text == kReading && rig.view.Count(kReading) == 1 + 6)
                rig.ctx.abortRequested = true;
        };
    }
    const TTransferOutcome& outcome = rig.Read();
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(rig.view.questions, std::vector<int>{c.code});
    EXPECT_EQ(rig.Trace().blockReads, c.blocks) << "no block after it, and no verification";
    EXPECT_EQ(rig.view.Count(kVerifying), 0);
    // With 7 blocks read, byte 6 * 256 holds 6 and byte 7 * 256 still holds the fill value.
    EXPECT_EQ(rig.ctx.memImage[(c.blocks - 1) * 256], c.blocks - 1) << "the last block read is kept";
    EXPECT_EQ(rig.ctx.memImage[c.blocks * 256], 0xEE) << "nothing after it";
    EXPECT_FALSE(rig.cable.cableOn());
    EXPECT_FALSE(rig.i2c->IsOpen());
}

// Both codes are set during block 6, and that block is still read to its end, which makes seven
// blocks, 0 to 6.
INSTANTIATE_TEST_SUITE_P(Codes, ReadStops,
                         ::testing::Values(ReadStopCase{"keyPress", kAborted, 7},
                                           ReadStopCase{"addressNotConfirmed", kBusFailure, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Read, AFlippedBitIsCaughtByTheSecondRead)
{
    // Only the first pass gets the flipped bit, so the damaged byte is already in memImage when
    // the second pass reads the true one.
    Rig rig(EmulatorOptions{.faults = {.flipBitInReadBlock = 5}});
    const TTransferOutcome& outcome = rig.Read();
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_EQ(outcome.code, kVerifyMismatch);
    ASSERT_EQ(rig.view.mismatches.size(), 1u);
    const TVerifyMismatch m = rig.view.mismatches[0];
    EXPECT_EQ(m.block, 5);
    EXPECT_EQ(m.offset, 0);
    EXPECT_EQ(m.readBack, rig.cable.eeprom()[5 * 256]);
    // The expected value is the one from the first read, so it carries the flipped bit. On the
    // erased EEPROM readBack is 0xFF and expected 0xFE, and the text below becomes "5 0 255".
    EXPECT_EQ(m.expected, rig.cable.eeprom()[5 * 256] ^ 1);
    EXPECT_EQ(VerifyDiagnosticText(m), QStringLiteral("5 0 %1").arg(m.readBack));
}

}  // namespace
}  // namespace lumivane
