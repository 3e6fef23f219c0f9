#pragma once

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <string>

#include "model/displayFile.h"

namespace lumivane::cli {

// Prints "lumivane-cli: MESSAGE" on standard error and returns the failure code.
int Fail(const QString& message);
// Prints the message and the verb's help on standard error; returns the usage code.
int UsageError(const QCommandLineParser& parser, const QString& message);

// Parses a verb's arguments, args[0] being the verb's own name ("lumivane-cli
// build"), which the help's usage line shows. Returns -1 when the verb should
// go on, or the exit code to return at once (help shown: 0; wrong usage,
// an option given an empty value or given twice among it: 2).
// positionalCount is the exact number of positional arguments wanted, or -1
// for any number; repeatable names the options that may be given more than
// once ("port").
int ParseVerb(QCommandLineParser& parser, const QStringList& args, int positionalCount,
              const QStringList& repeatable = {});

// The largest input file a verb reads: far more than any project or BDF font
// needs, and a bound for endless ones (/dev/zero).
inline constexpr qint64 kMaxInputBytes = 64 * 1024 * 1024;

// Reads a whole input file of at most kMaxInputBytes; what names its kind
// for the message ("a project"). False with "NAME:what is wrong" otherwise.
bool ReadInputFile(const QString& fileName, const QString& what, QByteArray& bytes, QString& error);

// --position N, the program position 0 to 29 as "5" or "05".
QCommandLineOption PositionOption();
// The position the option gives: -1 to go on, or the usage code after a
// message when it is missing or no position.
int ReadPositionOption(const QCommandLineParser& parser, const QCommandLineOption& option, int& position);

// Opens a display file for a verb that works on one position's frames: -1
// to go on, or the failure code after a message naming the file and what is
// wrong (damaged, "position 04 has no frames").
int OpenPositionFrames(const QString& fileName, int position, DisplayFileContent& opened);

// A position as "5" or "05"; -1 when the text is none.
int ParsePosition(const QString& text);
// Parses a verb of one positional argument that wants --position and -o:
// -1 to go on, with the position, or the exit code to return.
int ParsePositionVerb(QCommandLineParser& parser, const QStringList& args, const QCommandLineOption& option,
                      const QCommandLineOption& output, int& position);

// "WxH", one of the sign's formats; false, leaving width and height as they
// were, for anything else.
bool ParseFormat(const QString& text, int& width, int& height);
// The sign's formats as "72x10, 64x10, ...".
QString FormatList();

// A whole number from minimum to maximum; false, leaving value as it was,
// for anything else.
bool ParseNumber(const QString& text, int minimum, int maximum, int& value);
// A text of the layers below (a file name among it) as the system names
// files.
QString FromBytes(const std::string& bytes);

// A text of a project (bytes, one character a byte) between double quotes,
// safe for a terminal: control characters (below U+0020, DEL and the bytes
// 128 to 159 that Windows-1252 leaves unassigned, which could move the
// cursor or recolour the screen) show as \xNN, and " and \ with a backslash.
QString QuotedText(const std::string& bytes);

void PrintOut(const QString& text);  // to standard output, as is
void PrintErr(const QString& text);  // to standard error, as is

}  // namespace lumivane::cli
