#pragma once

#include <QFile>
#include <QString>
#include <filesystem>

namespace lumivane {

// A file name the toolkit gives as the path the standard library and the
// system calls take, and back: the system's own encoding of file names (wide
// characters on Windows), so that no name is changed on the way.
inline std::filesystem::path NativePath(const QString& fileName)
{
#ifdef _WIN32
    return std::filesystem::path(fileName.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
#endif
}

// A text of the layers below that may hold file names (the narrow form of
// std::filesystem's names, font names made of file names): the system's
// encoding of file names, which on Windows is UTF-8 there, not the code page.
inline QString FromPathBytes(const std::string& bytes)
{
#ifdef _WIN32
    return QString::fromStdString(bytes);
#else
    return QFile::decodeName(QByteArray::fromStdString(bytes));
#endif
}

inline QString PathToQString(const std::filesystem::path& path)
{
#ifdef _WIN32
    // With the toolkit's separator, so that a folder's name and a file's
    // name put after it read alike.
    return QString::fromStdWString(path.generic_wstring());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

}  // namespace lumivane
