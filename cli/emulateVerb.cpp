// emulate: a programming cable with its EEPROM on a pseudo terminal, so that
// the editor and the transfer verbs can be tried without a sign.
#include <QFileInfo>
#include <climits>

#include "cli/cliSupport.h"
#include "cli/signalHandlers.h"
#include "cli/verbs.h"
#include "devicelink/emulator/ptyCable.h"
#include "devicelink/emulatorPorts.h"
#include "formats/nativePath.h"
#include "model/displayFile.h"

namespace lumivane::cli {

// Options are checked first, then the image is loaded and the save target tested, and only then
// does the terminal open. After that the verb waits for a stop signal, stops the cable and saves,
// in that order.
int RunEmulate(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves a programming cable with a 32 KiB EEPROM on a pseudo terminal. Prints the\n"
                       "terminal's path on standard output and serves until interrupted (Ctrl+C, SIGTERM);\n"
                       "then saves the EEPROM to the image file, when one was given. While it serves, the\n"
                       "editor's transfer dialog lists its port as a cable emulator."));
    const QCommandLineOption image(QStringLiteral("image"),
                                   QStringLiteral("EEPROM image to start from (erased when the file does "
                                                  "not exist yet) and to save to."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption save(QStringLiteral("save"),
                                  QStringLiteral("Save the EEPROM to this file instead."),
                                  QStringLiteral("FILE"));
    // --baud and --latency-ms carry the default text "0", so their values can be parsed without
    // asking whether they were given. The fault options have no default and need isSet first.
    const QCommandLineOption baud(
        QStringLiteral("baud"), QStringLiteral("Pace the line at this baud rate (0: unpaced, the default)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption latency(QStringLiteral("latency-ms"),
                                     QStringLiteral("Delay before each reply, in milliseconds (default 0)."),
                                     QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Never answer."));
    const QCommandLineOption badChecksum(QStringLiteral("bad-checksum-from"),
                                         QStringLiteral("Answer wrong checksums from the N-th checksum "
                                                        "request on (counted from 0)."),
                                         QStringLiteral("N"));
    const QCommandLineOption stopAfter(
        QStringLiteral("stop-after"), QStringLiteral("Stop answering after N replies."), QStringLiteral("N"));
    const QCommandLineOption nak(QStringLiteral("nak"), QStringLiteral("The EEPROM acknowledges nothing."));
    const QCommandLineOption flipBit(QStringLiteral("flip-bit-in-block"),
                                     QStringLiteral("Flip one bit in the N-th read reply (counted from 0)."),
                                     QStringLiteral("N"));
    parser.addOptions({image, save, baud, latency, silent, badChecksum, stopAfter, nak, flipBit});
    if (const int code = ParseVerb(parser, args, 0); code >= 0)
        return code;

    EmulatorOptions options;
    int latencyMs = 0;
    if (!ParseNumber(parser.value(baud), 0, 4'000'000, options.baud))
        return UsageError(parser, QStringLiteral("--baud wants a number from 0 to 4000000"));
    if (!ParseNumber(parser.value(latency), 0, 60'000, latencyMs))
        return UsageError(parser, QStringLiteral("--latency-ms wants a number from 0 to 60000"));
    // The limit of 60000 ms keeps the product at 60,000,000 or less, well within an int; 5 ms
    // becomes 5000.
    options.turnaroundUs = latencyMs * 1000;
    options.faults.silent = parser.isSet(silent);
    options.faults.eepromNak = parser.isSet(nak);
    // Pairs each counting option with the field it fills, so that one loop can check them alike. A
    // field whose option is absent keeps the initial value from EmulatorOptions.
    const std::pair<const QCommandLineOption*, int*> counts[] = {
        {&badChecksum, &options.faults.badChecksumFromExchange},
        {&stopAfter, &options.faults.stopAfterReplies},
        {&flipBit, &options.faults.flipBitInReadBlock},
    };
    for (const auto& [option, target] : counts) {
        // Without the isSet test the empty value of an absent option would fail ParseNumber and be
        // reported as wrong usage.
        if (parser.isSet(*option) && !ParseNumber(parser.value(*option), 0, INT_MAX, *target))
            return UsageError(
                parser,
                QStringLiteral("--%1 wants a whole number from 0 on").arg(option->names().constFirst()));
    }

    // The cable takes the options here, so they have to be complete by now.
    PtyCable cable(options);
    const QString imageFile = parser.value(image);
    if (!imageFile.isEmpty()) {
        // A missing image is no error: the emulator starts erased, and the file is created by the
        // save at the end unless --save names another.
        if (QFileInfo::exists(imageFile)) {
            std::string error;
            if (!cable.emulator().LoadImage(NativePath(imageFile).string(), error))
                return Fail(QString::fromStdString(error));
        } else {
            PrintErr(QStringLiteral("lumivane-cli emulate: %1 does not exist yet; the EEPROM starts erased\n")
                         .arg(imageFile));
        }
    }
    // --save changes the target, not the source: with --image A --save B the EEPROM starts from A
    // and is written to B, leaving A as it was. With neither option the name is empty and the
    // contents are dropped at the end.
    const QString saveFile = parser.isSet(save) ? parser.value(save) : imageFile;
    // What is written to the emulated sign is saved only at the end: a file
    // that cannot be written must be known now, not then.
    if (!saveFile.isEmpty()) {
        if (const std::string unwritable = CheckDisplayFileTarget(NativePath(saveFile)); !unwritable.empty())
            return Fail(QString::fromStdString(unwritable));
    }

    StopSignals stopSignals;
    QString signalError;
    // The handlers are in place before the path is printed, because a script may read the path and
    // send SIGTERM at once; without them the signal would end the process before the EEPROM is
    // saved.
    if (!stopSignals.Install(signalError))
        return Fail(QStringLiteral("emulate: %1").arg(signalError));
    std::string error;
    if (!cable.Start(error))
        return Fail(QStringLiteral("emulate: cannot create a pseudo terminal: %1")
                        .arg(QString::fromStdString(error)));
    const QString path = QString::fromStdString(cable.path());
    // The path is all that goes to standard output; the messages around it use standard error, so
    // a script can read the path by itself.
    PrintOut(path + QLatin1Char('\n'));
    PrintErr(QStringLiteral("lumivane-cli emulate: cable emulator on %1; Ctrl+C stops it\n").arg(path));
    // While it serves, the editor's port list offers it.
    {
        // The inner block ends the announcement's life as soon as Wait returns, before the cable
        // stops, which ties it to the time the port is served.
        TEmulatorAnnouncement announcement;
        QString announceError;
        // A failed announcement does not stop the verb: the port works without it, and the message
        // gives the path to choose by hand.
        if (announcement.Announce(path, EmulatorFolder(), announceError))
            PrintErr(QStringLiteral("lumivane-cli emulate: the editor's transfer dialog lists it as \"%1\"\n")
                         .arg(PortCaption(path, {path})));
        else
            PrintErr(QStringLiteral("lumivane-cli emulate: %1; choose %2 by its name\n").arg(announceError, path));
        // Blocks until a stop signal arrives; the cable serves meanwhile without this thread's
        // help.
        stopSignals.Wait();
    }
    // Stopping comes before saving, so that no exchange changes the EEPROM while it is being
    // written out.
    cable.Stop();

    if (!saveFile.isEmpty()) {
        // A failed save ends the verb with the failure code even though the serving itself went
        // well, since what was written to the EEPROM is then lost.
        if (!cable.emulator().SaveImage(NativePath(saveFile).string(), error))
            return Fail(QString::fromStdString(error));
        PrintErr(QStringLiteral("lumivane-cli emulate: EEPROM saved to %1\n").arg(saveFile));
    }
    return kExitOk;
}

}  // namespace lumivane::cli
