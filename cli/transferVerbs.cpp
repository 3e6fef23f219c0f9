// detect, write, read and cable: the sign through the programming cable.
#include <QEventLoop>
#include <exception>

#include "cli/cliSupport.h"
#include "cli/cliTransferView.h"
#include "cli/differences.h"
#include "cli/signalHandlers.h"
#include "cli/signsWrite.h"
#include "cli/verbs.h"
#include "devicelink/cableDetection.h"
#include "devicelink/iomemThread.h"
#include "devicelink/portList.h"
#include "model/displayFile.h"
#include "model/memoryUse.h"
#include "formats/nativePath.h"

namespace lumivane::cli {

namespace {

// The options are constants shared by the verbs and their helpers, so that the code which adds one
// and the code which asks for it, such as CableSession::Connect with kPortOption, agree on its
// names.
const QCommandLineOption kPortOption(QStringLiteral("port"),
                                     QStringLiteral("Use the cable on this port without testing it "
                                                    "(otherwise the ports are searched)."),
                                     QStringLiteral("NAME"));
const QCommandLineOption kAllOption(
    QStringLiteral("all"), QStringLiteral("Write to every port where a cable answers, all at once."));
const QCommandLineOption kSpeedOption(
    QStringLiteral("speed"), QStringLiteral("Bus speed code, 0 to 16 (default: the stored one, else 4)."),
    QStringLiteral("N"));
const QCommandLineOption kRetriesOption(QStringLiteral("retries"),
                                        QStringLiteral("After an error, try the whole transfer again up to N "
                                                       "times (default 0)."),
                                        QStringLiteral("N"));
const QCommandLineOption kOutputOption({QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("The display file to write."),
                                       QStringLiteral("FILE.gdf"));

// No cable answered: what to check, after the reason.
int FailNoCable()
{
    return Fail(QStringLiteral("Programming cable not found\n%1").arg(CableChecklist()));
}

// An integer option within [low, high], or fallback when it is not given.
// Sets `error` when the text is not such a number.
int IntegerOption(const QCommandLineParser& parser, const QCommandLineOption& option, int low, int high,
                  int fallback, QString& error)
{
    // The fallback skips the range check, so a caller may pass a value outside the range to mean
    // "not given", as ParseCableVerb does with -1.
    if (!parser.isSet(option))
        return fallback;
    bool ok = false;
    const QString text = parser.value(option);
    const int value = text.toInt(&ok, 10);
    // toInt clears ok for empty, non-numeric or overflowing text. For --retries=-1 the number
    // parses but lies below 0, and the message asks for a whole number from 0 to 1000000. The
    // user's text is put in last, so that a "%1" within it is not taken for a placeholder.
    if (!ok || value < low || value > high)
        error = QStringLiteral("--%1 wants a whole number from %2 to %3, not \"%4\"")
                    .arg(option.names().constLast())
                    .arg(low)
                    .arg(high)
                    .arg(text);
    // After an error this is 0 or a number out of range, so callers must look at `error` before
    // they use it.
    return value;
}

// The settings, the cable and its port controls for one verb, as the
// transfer dialog holds them: the stored settings are applied at once.
class CableSession {
public:
    CableSession() : controls(SerialPortNames()), connector(i2cCom, store, controls)
    {
        // LoadSettings reads from the store, so the store has to be open first.
        store.OpenSettings();
        connector.LoadSettings();
    }
    ~CableSession() { store.CloseSettings(); }

    // --port takes that port untested; without it the cable is searched for.
    // Returns false, having said why, when there is no cable to use.
    bool Connect(const QCommandLineParser& parser, int speed)
    {
        // With the search off, ConnectCable takes the selected port without a Detect call and
        // returns true. A wrong port name therefore shows up later, when the bus is first used.
        if (parser.isSet(kPortOption)) {
            controls.SetPorts({parser.value(kPortOption)});
            controls.SetAutoConf(false);
        } else {
            // The stored AUTO_CONF may have switched the search off in LoadSettings; without
            // --port it has to be on whatever was stored.
            controls.SetAutoConf(true);
        }
        // A negative speed means that no --speed was given, and the position that LoadSettings set
        // stays.
        if (speed >= 0)
            controls.SetSpeedPosition(speed);
        if (connector.ConnectCable())
            return true;
        FailNoCable();
        return false;
    }

    TSettingsStore store;
    Ti2c_com i2cCom;
    TCliPortControls controls;
    // Declared last because it works on the three members above: they are built before it and
    // destroyed after it.
    TCableConnector connector;
};

// Parses the options every cable verb shares. Returns -1 to go on, or the
// exit code.
int ParseCableVerb(QCommandLineParser& parser, const QStringList& args, int positionalCount, int& speed,
                   const QStringList& repeatable = {})
{
    // A code from 0 up ends the verb here. Going on is told by -1, which is none of the exit
    // codes.
    if (const int code = ParseVerb(parser, args, positionalCount, repeatable); code >= 0)
        return code;
    QString error;
    // 0 is a valid speed, so "not given" has to be -1; CableSession::Connect and RunWrite test for
    // it.
    speed = IntegerOption(parser, kSpeedOption, 0, TPortControls::kMaxSpeed, -1, error);
    if (!error.isEmpty())
        return UsageError(parser, error);
    return -1;
}

// Runs the transfer in its own thread, as the transfer dialog does, and
// waits for it while the view is served here. Ctrl+C asks it to stop. Gives
// the exit code.
int Transfer(CableSession& session, TiomemThread& thread, TCliTransferView& view)
{
    // The session must be connected by now, as its bus is used here and again for Close without a
    // test for null.
    thread.bus = session.connector.bus();
    {
        // The block limits the signal handling to the run itself. Once it ends the previous
        // handlers are back, so a Ctrl+C during the closing and reporting below no longer just
        // sets a flag that nobody reads.
        AbortOnSignals abortOnSignals(thread.context().abortRequested);
        QEventLoop loop;
        // Connected before the start, so that a thread which ends at once is not missed: its
        // signal comes from another thread, is queued for the loop, and quits it when exec runs.
        QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
        thread.start();
        loop.exec();
        // The finished signal is sent while the thread is still winding up; wait makes sure that
        // it has ended before its outcome is read.
        thread.wait();
    }
    try {
        // The bus is closed after a failed transfer as well. An exception from Close is dropped,
        // so that the exit code and message tell of the transfer and not of the closing.
        session.connector.bus()->Close();
    } catch (const std::exception&) {
    }
    view.EndLine();

    const TTransferOutcome& outcome = thread.context().outcome;
    switch (outcome.kind) {
        case TTransferOutcome::Kind::Succeeded:
            return kExitOk;
        case TTransferOutcome::Kind::Failed:
            return Fail(QStringLiteral("Error %1: %2")
                            .arg(outcome.code)
                            .arg(QString::fromStdString(outcome.message)));
        // Neither kind is reported with an error number. Both go on to the Fail below, which has a
        // text of its own for an empty message.
        case TTransferOutcome::Kind::Error:
        case TTransferOutcome::Kind::NotRun:
            break;
    }
    return Fail(
        QString::fromStdString(outcome.message.empty() ? "the transfer did not run" : outcome.message));
}

// The options write and read share.
struct TransferOptions {
    // -1 stands for no --speed, which leaves the stored speed in force.
    int speed = -1;
    int retries = 0;
};

// Adds and parses the options of write and read. Returns -1 to go on, or
// the exit code.
int ParseTransferVerb(QCommandLineParser& parser, const QStringList& args, int positionalCount,
                      TransferOptions& options, const QStringList& repeatable = {})
{
    // The parser has to know every option before ParseCableVerb parses the arguments, so a verb
    // adds its own options before it calls this function. The retries can be read only after that.
    parser.addOption(kPortOption);
    parser.addOption(kSpeedOption);
    parser.addOption(kRetriesOption);
    if (const int code = ParseCableVerb(parser, args, positionalCount, options.speed, repeatable); code >= 0)
        return code;
    QString error;
    options.retries = IntegerOption(parser, kRetriesOption, 0, 1000000, 0, error);
    if (!error.isEmpty())
        return UsageError(parser, error);
    return -1;
}

// Connects the cable and runs one write or read of the context. Gives the
// exit code.
template <class Thread>
int ConnectAndTransfer(const QCommandLineParser& parser, const TransferOptions& options,
                       TTransferContext& context)
{
    // Cleared before Transfer installs AbortOnSignals. Were it still true, the first Ctrl+C would
    // count as the second one and end the program in the middle of a transfer.
    context.abortRequested = false;
    CableSession session;
    if (!session.Connect(parser, options.speed))
        return kExitFailure;
    TCliTransferView view(options.retries, session.connector.bus());
    // Built last and so destroyed first, before the view it reports to and the session whose bus
    // it uses. Transfer has waited for its end by then.
    Thread thread(context, view);
    return Transfer(session, thread, view);
}

}  // namespace

// With --port, the named port is probed here through i2cCom; without it, ConnectCable tries the
// selected port and then scans the others. Either way the name of the port goes to standard output
// alone on its line, and the exit code tells whether a cable answered.
int RunDetect(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Finds the programming cable: the stored port first, then every serial port "
                       "(or those listed in LUMIVANE_PORTS, separated by commas). Prints the port's name "
                       "and stores it."));
    parser.addOption(kPortOption);
    parser.addOption(kSpeedOption);
    int speed = -1;
    if (const int code = ParseCableVerb(parser, args, 0, speed); code >= 0)
        return code;

    CableSession session;
    // The session has already applied the stored speed. A given one replaces it here, before
    // either of the two ways below reads the position.
    if (speed >= 0)
        session.controls.SetSpeedPosition(speed);
    if (parser.isSet(kPortOption)) {
        // A port named by the user is probed alone and not stored.
        const QString name = parser.value(kPortOption);
        // The connector is passed by, because its search would go on to other ports when this one
        // does not answer, and would store the port it found.
        session.i2cCom.SetPort(name.toStdString());
        session.i2cCom.SetSpeed(static_cast<uint8_t>(session.controls.SpeedPosition()));
        bool found = false;
        try {
            found = session.i2cCom.Detect();
        } catch (const std::exception& error) {
            return Fail(QString::fromStdString(error.what()));
        }
        if (!found) {
            // The reason why the port could not be opened tells the user more than the general
            // message, which is used when there is no such reason.
            const std::string& openError = session.i2cCom.OpenError();
            return Fail(openError.empty() ? QStringLiteral("%1: Programming cable not found").arg(name)
                                          : QString::fromStdString(openError));
        }
        session.controls.ShowStatus(QStringLiteral("Cable detected"));
        PrintOut(name + QLatin1Char('\n'));
        return kExitOk;
    }

    // Without the search ConnectCable would accept the selected port untested, and this verb would
    // report a cable that never answered.
    session.controls.SetAutoConf(true);
    if (!session.connector.ConnectCable()) {
        // "Programming cable not found" is on standard error already.
        PrintErr(CableChecklist() + QLatin1Char('\n'));
        return kExitFailure;
    }
    PrintOut(QString::fromStdString(session.i2cCom.PortName()) + QLatin1Char('\n'));
    return kExitOk;
}

// The file is opened and compiled before any cable is touched, so a damaged or oversized one ends
// the verb without a transfer. One --port, or none, goes through ConnectAndTransfer. Two or more,
// or --all, go through WriteSigns, even when --all finds a single cable.
int RunWrite(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a display file to the sign and verifies it. The file is compiled again, "
                       "as the editor's \"Transfer data\" does; a damaged file is refused. Given several "
                       "ports (--port more than once) or --all, writes every sign at once and prints a "
                       "result line a port; the exit status is then the highest error code."));
    parser.addPositionalArgument(QStringLiteral("FILE.gdf"), QStringLiteral("The display file."));
    parser.addOption(kAllOption);
    TransferOptions options;
    // Each --port is a sign to write.
    if (const int code = ParseTransferVerb(parser, args, 1, options, {kPortOption.names().constFirst()});
        code >= 0)
        return code;
    const QStringList ports = parser.values(kPortOption);
    const bool all = parser.isSet(kAllOption);
    if (all && !ports.isEmpty())
        return UsageError(parser, QStringLiteral("--all finds the ports itself: give no --port with it"));

    const QString fileName = parser.positionalArguments().at(0);
    DisplayFileContent opened = OpenDisplayFile(NativePath(fileName));
    if (!opened.project)
        return Fail(QString::fromStdString(opened.error));

    TTransferContext context;
    // A negative offset means that the project does not fit; its memory use is then measured to
    // word the message.
    const int lastOffset = CompileImage(*opened.project, context.memImage);
    if (lastOffset < 0)
        return Fail(QString::fromStdString(
            DoesNotFitMessage(MeasureMemory(*opened.project), fileName.toStdString())));
    // Offsets count from 0, so a last offset of 99 makes a size of 100 bytes.
    context.memSize = lastOffset + 1;
    context.showSuccess = true;
    // No --port at all means an empty list, which also belongs here: Connect then searches for the
    // one cable.
    if (!all && ports.size() <= 1)
        return ConnectAndTransfer<TWriteThread>(parser, options, context);

    // The stored speed, unless one is given.
    int speed = options.speed;
    if (speed < 0) {
        // This session serves to load the stored speed and never connects. It ends with the block,
        // which closes the settings before AllCables and WriteSigns start.
        CableSession session;
        speed = session.controls.SpeedPosition();
    }
    const QStringList signs = all ? AllCables(speed) : ports;
    // This can happen with --all alone: otherwise the list holds at least two names here.
    if (signs.isEmpty())
        return FailNoCable();
    return WriteSigns(signs, speed, options.retries, context.memImage, context.memSize);
}

// The steps are ordered to protect the display file: the target is checked before the transfer,
// and WriteDisplayFile is reached only once the memory has been read, is not erased and can be
// decoded. A failure on the way returns before it.
int RunRead(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads the sign's whole memory (32768 bytes), verifies it by reading it again, "
                       "and only then writes it to a display file."));
    parser.addOption(kOutputOption);
    TransferOptions options;
    if (const int code = ParseTransferVerb(parser, args, 0, options); code >= 0)
        return code;
    // An empty name, as in -o "", counts as a missing one.
    if (!parser.isSet(kOutputOption) || parser.value(kOutputOption).isEmpty())
        return UsageError(parser, QStringLiteral("missing -o FILE.gdf"));
    const QString fileName = parser.value(kOutputOption);
    // Whether the file can be written is found out before the read, which
    // takes several seconds, not after it.
    if (const std::string unwritable = CheckDisplayFileTarget(NativePath(fileName)); !unwritable.empty())
        return Fail(QString::fromStdString(unwritable));

    TTransferContext context;
    context.memSize = kMemSize;
    context.showSuccess = false;  // told once the file is written
    if (const int code = ConnectAndTransfer<TReadThread>(parser, options, context); code != kExitOk)
        return code;
    // An erased or blank sign holds no display image; a file of it would be
    // refused by every other verb.
    if (IsErasedImage(context.memImage))
        return Fail(QString::fromLatin1(kErasedSignText));
    // Decoding is a test here. Its result is dropped, and the bytes go to the file as they were
    // read.
    if (const DecodeResult decoded = DecodeImage(context.memImage); !decoded)
        return Fail(
            QStringLiteral("the sign's memory:%1").arg(QString::fromStdString(decoded.error.message)));
    // The last byte of the memory is at kMemSize - 1: 32768 bytes end at offset 32767.
    const std::string written = WriteDisplayFile(NativePath(fileName), context.memImage, kMemSize - 1);
    if (!written.empty())
        return Fail(QString::fromStdString(written));
    PrintSuccess();
    return kExitOk;
}

// The exit codes are those of a comparison, where 1 means "differs". Errors therefore have to give
// kExitTrouble, and what Fail returns is not used.
int RunVerify(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads the sign's whole memory (verified by reading it twice), decodes it and compares "
        "what the sign shows with a display file, as diff does. Exit status 0 when the sign "
        "shows the file's project, 1 when it differs, 2 when the file or the sign cannot be "
        "read or decoded."));
    parser.addPositionalArgument(QStringLiteral("FILE.gdf"), QStringLiteral("The display file."));
    TransferOptions options;
    if (const int code = ParseTransferVerb(parser, args, 1, options); code >= 0)
        return code;
    const QString fileName = parser.positionalArguments().at(0);
    DisplayFileContent opened = OpenDisplayFile(NativePath(fileName));
    if (!opened.project) {
        Fail(QString::fromStdString(opened.error));
        return kExitTrouble;
    }

    TTransferContext context;
    context.memSize = kMemSize;
    context.showSuccess = false;
    // ConnectAndTransfer gives 1 when no cable is found, which would read as "differs" here, so
    // each of its failures becomes kExitTrouble.
    if (ConnectAndTransfer<TReadThread>(parser, options, context) != kExitOk)
        return kExitTrouble;
    // An erased sign was read properly and does not show the project, so it counts as a
    // difference. Memory that cannot be decoded leaves nothing to compare, and counts as trouble.
    if (IsErasedImage(context.memImage)) {
        Fail(QString::fromLatin1(kErasedSignText));
        return kExitDiffer;
    }
    const DecodeResult decoded = DecodeImage(context.memImage);
    if (!decoded) {
        Fail(QStringLiteral("the sign's memory cannot be decoded: %1")
                 .arg(QString::fromStdString(decoded.error.message)));
        return kExitTrouble;
    }
    // Both sides are projects, one from the file and one decoded from the sign; the raw bytes are
    // not compared.
    const TProjectDiff diff = CompareProjects(*opened.project, *decoded.project);
    PrintDifferences(diff, fileName, QStringLiteral("the sign"));
    if (diff.Equal())
        PrintErr(QStringLiteral("The sign shows %1\n").arg(fileName));
    return diff.Equal() ? kExitEqual : kExitDiffer;
}

// "on" opens the bus and leaves it open. "off" closes it, and opens it first when the port was
// named with --port.
int RunCable(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Switches the programming cable on (it stays on after the program ends) or off."));
    parser.addPositionalArgument(QStringLiteral("on|off"), QStringLiteral("What to do."));
    parser.addOption(kPortOption);
    parser.addOption(kSpeedOption);
    int speed = -1;
    if (const int code = ParseCableVerb(parser, args, 1, speed); code >= 0)
        return code;
    const QString what = parser.positionalArguments().at(0);
    // Checked before the session exists, so that a mistyped word is a usage error and no port is
    // touched.
    if (what != QLatin1String("on") && what != QLatin1String("off"))
        return UsageError(parser, QStringLiteral("on or off, not \"%1\"").arg(what));

    CableSession session;
    if (!session.Connect(parser, speed))
        return kExitFailure;
    Ti2c& bus = *session.connector.bus();
    const QString name = QString::fromStdString(session.i2cCom.PortName());
    try {
        // A search leaves the cable switched off already. A port taken
        // untested is opened and closed so that it gets the switch-off too.
        if (what == QLatin1String("on") || parser.isSet(kPortOption)) {
            bus.Open();
            // Open can fail without an exception, so the state of the port is asked for as well.
            if (!session.i2cCom.IsOpen())
                return Fail(QString::fromStdString(session.i2cCom.OpenError()));
        }
        if (what == QLatin1String("off"))
            bus.Close();
    } catch (const std::exception& failure) {
        return Fail(QString::fromStdString(failure.what()));
    }
    PrintErr(QStringLiteral("Cable switched %1 (%2)\n").arg(what, name));
    return kExitOk;
}

}  // namespace lumivane::cli
