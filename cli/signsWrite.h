#pragma once

#include <QStringList>

#include "model/memImage.h"

namespace lumivane::cli {

// Writes and verifies the image on every port at once, a transfer thread a
// port. Every port is probed first: a port given twice, or one where no cable
// answers, is refused before anything is written. On a terminal standard
// error shows a progress line a port; at the end standard output has a
// result line a port. Ctrl+C stops every write and switches every cable
// off. Gives the exit code: 0 when every sign succeeded, else the highest
// result code (a port error counts as 1).
int WriteSigns(const QStringList& ports, int speed, int retries, const TMemImage& image, int memSize);

// The ports of the system (or of LUMIVANE_PORTS) where a cable answers.
QStringList AllCables(int speed);

}  // namespace lumivane::cli
