#pragma once

#include <cstdio>

namespace lumivane::cli {

// Whether a stream of the program (stdout, stderr) is a terminal.
bool IsTerminal(std::FILE* stream);

// The size of the terminal a stream writes to, in character cells; 0 for
// what the system does not say.
struct TerminalSize {
    int columns = 0;
    int rows = 0;
};
TerminalSize TerminalSizeOf(std::FILE* stream);

}  // namespace lumivane::cli
