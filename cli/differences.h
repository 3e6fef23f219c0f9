#pragma once

#include <QString>

#include "model/projectDiff.h"

namespace lumivane::cli {

// Exit codes of the verbs that compare: equal, different, or trouble on
// the way (a file or the sign that cannot be read or decoded).
inline constexpr int kExitEqual = 0;
inline constexpr int kExitDiffer = 1;
inline constexpr int kExitTrouble = 2;

// The differences, a line each, on standard output.
void PrintDifferences(const TProjectDiff& diff, const QString& nameA, const QString& nameB);

}  // namespace lumivane::cli
