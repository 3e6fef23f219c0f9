/*
 * Turns a list of file names into one JSON text setting and back, with nothing held between calls.
 * A caller reads the list, puts a file in front and writes the result. A SettingsError from the
 * store goes no further in either direction.
 */
#include "editor/recovery/recentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "devicelink/settingsStore.h"

namespace lumivane {

namespace {

// Makes "a/../b" and "b" the same text, but does not resolve symbolic links.
QString Normalized(const QString& fileName)
{
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

}  // namespace

QStringList AddRecentFile(QStringList list, const QString& fileName)
{
    const QString file = Normalized(fileName);
    list.removeIf([&](const QString& entry) { return Normalized(entry) == file; });
    list.prepend(file);
    while (list.size() > kRecentFileCount)
        list.removeLast();
    return list;
}

QStringList ReadRecentFiles(const TSettingsStore& store)
{
    QString text;
    try {
        text = store.ReadSetting(QString::fromLatin1(kRecentFilesSetting));
    } catch (const SettingsError&) {
        return {};
    }
    QStringList files;
    // Text that is not a JSON array gives an empty array here, hence no files.
    for (const QJsonValue& entry : QJsonDocument::fromJson(text.toUtf8()).array()) {
        // Skipped entries do not count towards the eight.
        if (entry.isString() && !entry.toString().isEmpty() && files.size() < kRecentFileCount)
            files << entry.toString();
    }
    return files;
}

void WriteRecentFiles(TSettingsStore& store, const QStringList& files)
{
    try {
        store.WriteSetting(QString::fromLatin1(kRecentFilesSetting),
                           QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(files)).toJson(QJsonDocument::Compact)));
    } catch (const SettingsError&) {
    }
}

}  // namespace lumivane
