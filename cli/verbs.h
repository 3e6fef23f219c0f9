#pragma once

#include <QStringList>

namespace lumivane::cli {

// Exit codes of every verb.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Each verb gets its arguments with the verb's own name first (as argv[0]).
using VerbFunction = int (*)(const QStringList& args);

struct Verb {
    const char* name;
    const char* synopsis;
    VerbFunction run;
};

// Display files and JSON projects.
int RunInfo(const QStringList& args);
int RunDiff(const QStringList& args);
int RunDump(const QStringList& args);
int RunBuild(const QStringList& args);

// Fonts and text.
int RunFonts(const QStringList& args);
int RunRender(const QStringList& args);
int RunFontImport(const QStringList& args);
// A font looked over for glyphs a passer-by could not tell apart; a font as BDF.
int RunFontCheck(const QStringList& args);
int RunFontExport(const QStringList& args);
// A text made into frames: scrolling, paged, blinking or typed.
int RunEffect(const QStringList& args);

// Pictures: animations out as GIF or PNG, and pictures in.
int RunExport(const QStringList& args);
int RunImport(const QStringList& args);
// A position played in the terminal.
int RunPlay(const QStringList& args);

// The sign, through the programming cable.
int RunDetect(const QStringList& args);
int RunWrite(const QStringList& args);
int RunRead(const QStringList& args);
int RunVerify(const QStringList& args);
int RunCable(const QStringList& args);
int RunEmulate(const QStringList& args);

}  // namespace lumivane::cli
