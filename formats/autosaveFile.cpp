/*
 * Turns a project and the user's place in it into one compact JSON object and reads it back. Both
 * directions share the key constants, so a key changed here changes for writer and reader alike.
 * Reading goes from the outside in: the JSON itself, the version, the file name, the position, row
 * and time, then the project. The first problem found fills the error and ends the reading with no
 * project, though the info may be partly filled by then.
 */
#include "formats/autosaveFile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <climits>

#include "formats/projectJson.h"

namespace lumivane {

namespace {

// The reader takes this number alone, passed as both minimum and maximum, so raising it makes
// files with the earlier number refused.
constexpr int kAutosaveVersion = 1;

const QString kVersionKey = QStringLiteral("autosave");
const QString kOriginalKey = QStringLiteral("original");
const QString kPositionKey = QStringLiteral("position");
const QString kRowKey = QStringLiteral("row");
const QString kWrittenKey = QStringLiteral("written");
const QString kProjectKey = QStringLiteral("project");

// A whole number from min to max under key, or nothing.
std::optional<int> WholeNumber(const QJsonObject& object, const QString& key, int min, int max)
{
    const QJsonValue value = object.value(key);
    // A missing key gives an undefined value, which is no double. For a fraction toInteger falls
    // back to 0, so 2.5 is compared with 0 and refused, while 3.0 passes as 3. The range check
    // also keeps the cast to int below from losing anything.
    if (!value.isDouble() || value.toDouble() != static_cast<double>(value.toInteger()) ||
        value.toInteger() < min || value.toInteger() > max)
        return std::nullopt;
    return static_cast<int>(value.toInteger());
}

}  // namespace

QByteArray AutosaveToJson(const TmyProject& project, const TAutosaveInfo& info)
{
    QJsonObject root;
    root.insert(kVersionKey, kAutosaveVersion);
    // Null stands for no file name; reading turns it back into an empty string.
    root.insert(kOriginalKey, info.originalName.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                          : QJsonValue(info.originalName));
    root.insert(kPositionKey, info.position);
    root.insert(kRowKey, info.row);
    root.insert(kWrittenKey, info.written.toUTC().toString(Qt::ISODateWithMs));
    root.insert(kProjectKey, ProjectToJson(project, TScreensWritten::Shown));
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

TAutosaveContent AutosaveFromJson(const QByteArray& json)
{
    TAutosaveContent content;
    const std::optional<QJsonDocument> document = ParseJson(json, content.error);
    if (!document)
        return content;
    const QJsonObject root = document->object();
    // A JSON array gives an empty root object and is refused here.
    if (!document->isObject() || WholeNumber(root, kVersionKey, kAutosaveVersion, kAutosaveVersion) == std::nullopt) {
        content.error = QStringLiteral("not an autosave of this version");
        return content;
    }
    const QJsonValue original = root.value(kOriginalKey);
    if (!original.isString() && !original.isNull()) {
        content.error = kOriginalKey + QStringLiteral(": not a file name");
        return content;
    }
    content.info.originalName = original.toString();
    const std::optional<int> position = WholeNumber(root, kPositionKey, 0, kPositionCount - 1);
    const std::optional<int> row = WholeNumber(root, kRowKey, 0, INT_MAX);
    // A missing or malformed time gives an invalid QDateTime, which the check below catches.
    content.info.written = QDateTime::fromString(root.value(kWrittenKey).toString(), Qt::ISODateWithMs);
    if (!position || !row || !content.info.written.isValid()) {
        // One key is named even when several are wrong: with a bad row and a bad time the error
        // speaks of the row.
        content.error = !position ? kPositionKey : !row ? kRowKey : kWrittenKey;
        content.error += QStringLiteral(": missing or out of range");
        return content;
    }
    content.info.position = *position;
    content.info.row = *row;
    if (!root.value(kProjectKey).isObject()) {
        content.error = kProjectKey + QStringLiteral(": missing");
        return content;
    }
    // Autosaves hold every screen's pixels: no font is needed to read one.
    JsonProjectResult read = ProjectFromJson(root.value(kProjectKey).toObject(), RenderTextScreen());
    if (!read.project) {
        content.error = kProjectKey + QStringLiteral(".") + read.error;
        return content;
    }
    // The project is set last, so a result that has one has passed the checks above.
    content.project = std::move(read.project);
    return content;
}

}  // namespace lumivane
