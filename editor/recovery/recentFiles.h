#pragma once

#include <QString>
#include <QStringList>

namespace lumivane {

class TSettingsStore;

// The display files opened or saved last, newest first, kept in the
// settings store under RECENT_FILES as a JSON list of file names.
inline constexpr int kRecentFileCount = 8;
inline constexpr const char* kRecentFilesSetting = "RECENT_FILES";

// The list with the file in front, an earlier mention of the same file
// taken out and at most eight entries.
QStringList AddRecentFile(QStringList list, const QString& fileName);

// An unreadable or damaged value reads as an empty list.
QStringList ReadRecentFiles(const TSettingsStore& store);
// Errors are swallowed: the list is a convenience, never the user's work.
void WriteRecentFiles(TSettingsStore& store, const QStringList& files);

}  // namespace lumivane
