#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace lumivane {

// A text of the font importer (a face's family or style, an error naming a
// file) as the toolkit shows it: in the system's encoding of file names, so
// that a file's name in an error reads as the file manager shows it.
inline QString FontImportText(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

}  // namespace lumivane
