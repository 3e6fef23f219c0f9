#include "cli/fontSources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <vector>

namespace lumivane::cli {

QStringList FontFolders(const QString& fontsDir)
{
    if (!fontsDir.isEmpty())
        return {fontsDir};
    QStringList folders{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts"))};
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty())
        folders << QDir(data).filePath(QStringLiteral("fonts"));
    return folders;
}

bool LoadFonts(const QString& fontsDir, LoadedFonts& loaded, QString& error)
{
    if (!fontsDir.isEmpty() && !QFileInfo(fontsDir).isDir()) {
        error = QStringLiteral("%1:no such folder").arg(fontsDir);
        return false;
    }
    loaded.folders = FontFolders(fontsDir);
    std::vector<std::filesystem::path> paths;
    for (const QString& folder : loaded.folders)
        paths.emplace_back(QFile::encodeName(folder).toStdString());
    loaded.scan = LoadFontFolders(loaded.fonts, paths);
    return true;
}

int ResolveFont(const LoadedFonts& loaded, const QString& font, QString& error)
{
    const TmyFonts& fonts = loaded.fonts;
    if (fonts.Count() == 0) {
        error = QStringLiteral("no fonts found in %1").arg(loaded.folders.join(QStringLiteral(", ")));
        return -1;
    }
    if (font.isEmpty())
        return 0;
    const int byName = fonts.FindFont(QFile::encodeName(font).toStdString());
    if (byName >= 0)
        return byName;
    bool isNumber = false;
    const int index = font.toInt(&isNumber);
    if (isNumber) {
        if (index >= 0 && index < fonts.Count())
            return index;
        error = QStringLiteral("no font %1: the fonts are 0 to %2").arg(index).arg(fonts.Count() - 1);
        return -1;
    }
    QStringList names;
    for (int i = 0; i < fonts.Count(); ++i)
        names << QFile::decodeName(QByteArray::fromStdString(fonts.FontName(i)));
    error = QStringLiteral("no font named \"%1\" (fonts: %2)").arg(font, names.join(QStringLiteral(", ")));
    return -1;
}

bool TextBytes(const QString& text, std::string& bytes, QString& error)
{
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t ch : text.toUcs4()) {
        if (ch > 0xFF) {
            error = QStringLiteral("the character %1 (U+%2) is not one of U+0000 to U+00FF")
                        .arg(QString::fromUcs4(&ch, 1),
                             QString::number(static_cast<uint>(ch), 16).toUpper().rightJustified(4, u'0'));
            return false;
        }
        bytes.push_back(static_cast<char>(ch));
    }
    return true;
}

}  // namespace lumivane::cli
