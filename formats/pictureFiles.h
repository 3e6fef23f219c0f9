#pragma once

#include <QString>
#include <filesystem>
#include <string>

#include "formats/nativePath.h"

namespace lumivane {

// Why a picture cannot be read from this path, found out before the file is
// opened (opening a named pipe waits for a writer for ever): "a folder",
// "not a regular file", the system's "No such file or directory"; empty
// when the path names a regular file, through any links.
QString InputFileProblem(const QString& fileName);

// Why a picture cannot be written to this path: empty when nothing is there
// yet or a regular file is, which is replaced.
QString OutputFileProblem(const QString& fileName);

// "NAME:what is wrong", the form every picture message takes.
std::string FileProblem(const QString& fileName, const QString& what);

}  // namespace lumivane
