/*
 * Turns a project into a JSON object and reads it back. Writing numbers the screens in the order
 * they go out and has each frame name its screen by that number. Reading stops at the first fault:
 * the display format comes first because pixel rows are checked against the display's size, then
 * the lines, the screens and last the positions, whose frames look up screens already read. One
 * Reader goes through all these steps and keeps the message, which starts with the path of the
 * value at fault. A project is handed out only when the whole object has been read.
 */
#include "formats/projectJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "model/memImage.h"
#include "text/oneByteText.h"

namespace lumivane {

namespace {

// PixelRows writes these two characters and ReadPixels accepts no others, so changing one makes
// projects already saved unreadable.
constexpr QChar kLit = QLatin1Char('#');
constexpr QChar kDark = QLatin1Char('.');

QString ToText(const std::string& bytes)
{
    // Each byte is a code point of its own here. Decoded as UTF-8 instead, a lone byte such as E9
    // would be an invalid sequence and would not come back as the same byte.
    return QString::fromStdU32String(FromOneByteText(bytes));
}

// Row y of the screen is entry y of the list and column x is character x, the layout ReadPixels
// relies on.
QJsonArray PixelRows(const TmyScreen& screen)
{
    QJsonArray rows;
    for (int y = 0; y < screen.Height(); ++y) {
        QString row(screen.Width(), kDark);
        for (int x = 0; x < screen.Width(); ++x)
            if (screen.GetPixel(x, y))
                row[x] = kLit;
        rows.append(row);
    }
    return rows;
}

// Reading with the path of the value in every message.
class Reader {
public:
    // Empty until a check fails.
    QString error;

    // Returns false in every case, so that a check can end with "return Fail(...)". Only the first
    // message is kept; a later one cannot cover the cause.
    bool Fail(const QString& path, const QString& what)
    {
        if (error.isEmpty())
            error = path + QStringLiteral(": ") + what;
        return false;
    }

    // Without a fallback a missing key is an error. The fallback itself is not checked against min
    // and max, and value is left as it was when the check fails.
    bool Int(const QJsonObject& object, const QString& path, const QString& key, int min, int max,
             int& value, std::optional<int> fallback = std::nullopt)
    {
        const QString where = Join(path, key);
        const QJsonValue v = object.value(key);
        if (v.isUndefined() && fallback) {
            value = *fallback;
            return true;
        }
        // toInteger gives 0 for a number with a fraction, so 2.5 is compared with 0 and refused,
        // while 4.0 passes as 4.
        if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()))
            return Fail(where, v.isUndefined() ? QStringLiteral("missing") : QStringLiteral("not a whole number"));
        // The range is checked in 64 bits, before the cast: 4294967297 narrowed to an int first
        // could pass as 1.
        const qint64 n = v.toInteger();
        if (n < min || n > max)
            return Fail(where, QStringLiteral("%1 is outside %2 to %3").arg(n).arg(min).arg(max));
        value = static_cast<int>(n);
        return true;
    }

    // A text of bytes: every character must be U+0001 to U+00FF (a 0 byte
    // would end the text inside the image).
    bool Bytes(const QJsonValue& v, const QString& where, int maxBytes, std::string& bytes)
    {
        if (!v.isString())
            return Fail(where, QStringLiteral("not a string"));
        // Code points rather than UTF-16 units, so that a character beyond U+FFFF is one entry and
        // text[bad] gives its whole number for the message.
        const QList<uint> codes = v.toString().toUcs4();
        const std::u32string text(codes.begin(), codes.end());
        std::size_t bad = 0;
        std::optional<std::string> converted = ToOneByteText(text, &bad);
        if (!converted)
            return Fail(where, QStringLiteral("character %1 (U+%2) is not a byte of a sign's text")
                                   .arg(bad)
                                   .arg(static_cast<uint>(text[bad]), 4, 16, QLatin1Char('0')));
        // A negative maxBytes, as ReadScreen passes, means no limit. It has to be ruled out before
        // the cast, which would turn -1 into a huge number.
        if (maxBytes >= 0 && converted->size() > static_cast<std::size_t>(maxBytes))
            return Fail(where,
                        QStringLiteral("%1 bytes; it holds at most %2").arg(converted->size()).arg(maxBytes));
        bytes = std::move(*converted);
        return true;
    }

    // An object whose keys are all among `keys`: a misspelled key ("mdoe",
    // "Positions") must not leave its part out unnoticed, which could give an
    // empty image that wipes a sign.
    bool Object(const QJsonValue& v, const QString& where, const QString& what, const QStringList& keys,
                QJsonObject& object)
    {
        if (!v.isObject())
            return Fail(where, QStringLiteral("not an object"));
        // Missing keys pass here; the code that reads each key decides whether it has a default or
        // is an error.
        object = v.toObject();
        for (const QString& key : object.keys()) {
            if (!keys.contains(key))
                return Fail(
                    Join(where, key),
                    QStringLiteral("unknown key; %1 has %2").arg(what, keys.join(QStringLiteral(", "))));
        }
        return true;
    }

    // A list, of exactly `count` entries when count is not negative.
    bool List(const QJsonValue& v, const QString& where, qsizetype count, const QString& of, QJsonArray& list)
    {
        if (!v.isArray() || (count >= 0 && v.toArray().size() != count))
            return Fail(where, count >= 0 ? QStringLiteral("not a list of %1 %2").arg(count).arg(of)
                                          : QStringLiteral("not a list of %1").arg(of));
        list = v.toArray();
        return true;
    }

    static QString Join(const QString& path, const QString& key)
    {
        // At the top level the path is empty, which gives "width" and not ".width".
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    }
    // Paths are built up step by step: "positions" becomes "positions[3]", then "positions[3][1]",
    // and Join makes that "positions[3][1].screen".
    static QString Index(const QString& path, qsizetype i)
    {
        return QStringLiteral("%1[%2]").arg(path).arg(i);
    }
};

// The size must match exactly; short rows are not filled up, nor long ones cut. Pixels ahead of a
// faulty one are already set when this fails, which does not matter since ProjectFromJson then
// gives out no project.
bool ReadPixels(Reader& r, const QJsonValue& v, const QString& where, TmyScreen& screen)
{
    if (!v.isArray())
        return r.Fail(where, QStringLiteral("not a list of rows"));
    const QJsonArray rows = v.toArray();
    if (rows.size() != screen.Height())
        return r.Fail(where, QStringLiteral("%1 rows; the display has %2").arg(rows.size()).arg(screen.Height()));
    for (qsizetype y = 0; y < rows.size(); ++y) {
        const QString rowPath = Reader::Index(where, y);
        if (!rows.at(y).isString())
            return r.Fail(rowPath, QStringLiteral("not a string"));
        const QString row = rows.at(y).toString();
        if (row.size() != screen.Width())
            return r.Fail(rowPath,
                          QStringLiteral("%1 columns; the display has %2").arg(row.size()).arg(screen.Width()));
        for (qsizetype x = 0; x < row.size(); ++x) {
            if (row.at(x) != kLit && row.at(x) != kDark)
                return r.Fail(rowPath, QStringLiteral("column %1 is '%2', not '#' or '.'").arg(x).arg(row.at(x)));
            screen.SetPixel(static_cast<int>(x), static_cast<int>(y), row.at(x) == kLit ? 1 : 0);
        }
    }
    return true;
}

// The font of a text screen: a name, or an index as a whole number.
bool ReadFontName(Reader& r, const QJsonValue& font, const QString& where, QString& name)
{
    // The name stays empty, which the renderer takes as font 0.
    if (font.isUndefined())
        return true;
    if (font.isString()) {
        name = font.toString();
        return true;
    }
    const double number = font.toDouble();
    if (!font.isDouble() || number != static_cast<double>(font.toInteger()) || number < INT_MIN ||
        number > INT_MAX)
        return r.Fail(where, QStringLiteral("not a name or an index"));
    // An index travels as its decimal text, so 3 and "3" reach the renderer as the same name.
    name = QString::number(font.toInteger());
    return true;
}

// The text is read before the pixels because the renderer draws from screen.text. Pixels in the
// file win over drawing: the font is then still checked but not used.
bool ReadScreen(Reader& r, const QJsonValue& v, const QString& where, TmyScreen& screen,
                const RenderTextScreen& renderText)
{
    QJsonObject object;
    if (!r.Object(v, where, QStringLiteral("a screen"),
                  {QStringLiteral("text"), QStringLiteral("isText"), QStringLiteral("pixels"),
                   QStringLiteral("font")},
                  object))
        return false;
    const QJsonValue text = object.value(QStringLiteral("text"));
    if (!text.isUndefined() && !r.Bytes(text, Reader::Join(where, QStringLiteral("text")), -1, screen.text))
        return false;
    const QJsonValue isText = object.value(QStringLiteral("isText"));
    if (!isText.isUndefined() && !isText.isBool())
        return r.Fail(Reader::Join(where, QStringLiteral("isText")), QStringLiteral("not true or false"));
    QString fontName;
    if (!ReadFontName(r, object.value(QStringLiteral("font")), Reader::Join(where, QStringLiteral("font")),
                      fontName))
        return false;
    const QJsonValue pixels = object.value(QStringLiteral("pixels"));
    if (pixels.isUndefined()) {
        // A missing isText counts as false, so leaving out the pixels takes an explicit "isText":
        // true as well as a renderer.
        if (!isText.toBool() || !renderText)
            return r.Fail(Reader::Join(where, QStringLiteral("pixels")), QStringLiteral("missing"));
        QString error;
        // The renderer's message knows nothing of the file, so the path of the screen is put
        // before it.
        if (!renderText(screen, fontName, error))
            return r.Fail(where, error);
    } else if (!ReadPixels(r, pixels, Reader::Join(where, QStringLiteral("pixels")), screen)) {
        return false;
    }
    // Setting pixels clears the flag; the file's word stands.
    screen.isText = isText.toBool();
    return true;
}

bool ReadFormat(Reader& r, const QJsonObject& root, TmyProject& project)
{
    int width = 0, height = 0, mode = 0;
    if (!r.Int(root, {}, QStringLiteral("width"), 1, 255, width) ||
        !r.Int(root, {}, QStringLiteral("height"), 1, kMaxScreenHeight, height) ||
        !r.Int(root, {}, QStringLiteral("mode"), 0, kModeCount, mode, kDefaultMode))
        return false;
    // A row takes whole bytes, and one byte is added to the rows. At height 10 a width of 200
    // gives 10 * 25 + 1 = 251 and fits; 201 needs 26 bytes a row, 261 in all, and is refused.
    if (height * ((width + 7) / 8) + 1 > 255)
        return r.Fail(
            QStringLiteral("width"),
            QStringLiteral("a screen of %1 x %2 does not fit a screen record").arg(width).arg(height));
    project.SetDisplayFormat(width, height);
    project.mode = mode;
    return true;
}

bool ReadFrame(Reader& r, const QJsonValue& v, const QString& where, TmyProject& project, TmyAnim& anim)
{
    QJsonObject frame;
    int number = 0, time = 0;
    if (!r.Object(v, where, QStringLiteral("a frame"), {QStringLiteral("screen"), QStringLiteral("time")},
                  frame) ||
        !r.Int(frame, where, QStringLiteral("screen"), 0, INT_MAX, number) ||
        !r.Int(frame, where, QStringLiteral("time"), 0, 255, time))
        return false;
    // Int has already refused negative numbers, so this leaves only valid indexes: with two
    // screens, 0 and 1 pass and 2 does not.
    if (number >= static_cast<int>(project.screens.size()))
        return r.Fail(Reader::Join(where, QStringLiteral("screen")),
                      QStringLiteral("no screen %1").arg(number));
    // The frame gets a plain pointer while the pool keeps the screen, so frames with the same
    // number share one screen. The time was limited to 255, so the cast loses nothing.
    anim.Add(project.screens[number].get(), static_cast<uint8_t>(time));
    return true;
}

// Reads each entry of the list under key, when there is one: exactly count
// entries when count is not negative.
using ReadEntry = std::function<bool(const QJsonValue& entry, const QString& where, qsizetype index)>;
bool ReadList(Reader& r, const QJsonObject& object, const QString& key, qsizetype count, const QString& of,
              const ReadEntry& readEntry)
{
    // A missing key leaves that part of the project as it was and is no error. A null is not a
    // missing key: List refuses it.
    const QJsonValue value = object.value(key);
    QJsonArray list;
    if (value.isUndefined())
        return true;
    if (!r.List(value, key, count, of, list))
        return false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!readEntry(list.at(i), Reader::Index(key, i), i))
            return false;
    }
    return true;
}

bool ReadContent(Reader& r, const QJsonObject& root, TmyProject& project, const RenderTextScreen& renderText)
{
    // ReadList has checked the count against kTextLineCount before the first call, so i stays
    // below it.
    const auto readLine = [&](const QJsonValue& v, const QString& where, qsizetype i) {
        return r.Bytes(v, where, kMaxLineBytes, project.lines[static_cast<size_t>(i)]);
    };
    // Screens are added in list order, and the numbers in the frames depend on that order.
    const auto readScreen = [&](const QJsonValue& v, const QString& where, qsizetype) {
        return ReadScreen(r, v, where, *project.AddScreen(), renderText);
    };
    const auto readPosition = [&](const QJsonValue& v, const QString& where, qsizetype p) {
        QJsonArray frames;
        // A position may have any number of frames; an empty list gives it none.
        if (!r.List(v, where, -1, QStringLiteral("frames"), frames))
            return false;
        for (qsizetype f = 0; f < frames.size(); ++f) {
            if (!ReadFrame(r, frames.at(f), Reader::Index(where, f), project, project.positions[p]))
                return false;
        }
        return true;
    };
    return ReadList(r, root, QStringLiteral("lines"), kTextLineCount, QStringLiteral("texts"), readLine) &&
           ReadList(r, root, QStringLiteral("screens"), -1, QStringLiteral("screens"), readScreen) &&
           ReadList(r, root, QStringLiteral("positions"), kPositionCount, QStringLiteral("lists"),
                    readPosition);
}

}  // namespace

QJsonObject ProjectToJson(const TmyProject& project, TScreensWritten which)
{
    QJsonObject root;
    root.insert(QStringLiteral("width"), project.dispWidth);
    root.insert(QStringLiteral("height"), project.dispHeight);
    root.insert(QStringLiteral("mode"), project.mode);
    QJsonArray lines;
    for (const std::string& line : project.lines)
        lines.append(ToText(line));
    root.insert(QStringLiteral("lines"), lines);

    std::unordered_set<const TmyScreen*> shown;
    if (which == TScreensWritten::Shown)
        for (const TmyAnim& anim : project.positions)
            for (const TmyFrame& frame : anim.frames)
                shown.insert(frame.screen);
    // Numbers count the screens written, not those in the pool: if frames show only the first and
    // third of three, Shown numbers them 0 and 1.
    std::unordered_map<const TmyScreen*, qsizetype> numbers;
    QJsonArray screens;
    for (const auto& screen : project.screens) {
        if (which == TScreensWritten::Shown && !shown.contains(screen.get()))
            continue;
        // Taken before the append below, so the size is the index this screen is about to get.
        numbers.emplace(screen.get(), screens.size());
        QJsonObject s;
        s.insert(QStringLiteral("text"), ToText(screen->text));
        s.insert(QStringLiteral("isText"), screen->isText);
        // Written for text screens too, so that reading them back needs neither a renderer nor a
        // font.
        s.insert(QStringLiteral("pixels"), PixelRows(*screen));
        screens.append(s);
    }
    root.insert(QStringLiteral("screens"), screens);

    QJsonArray positions;
    for (const TmyAnim& anim : project.positions) {
        QJsonArray frames;
        for (const TmyFrame& frame : anim.frames) {
            QJsonObject f;
            // Each frame must show a screen of this project's pool; at() throws for any other.
            f.insert(QStringLiteral("screen"), numbers.at(frame.screen));
            f.insert(QStringLiteral("time"), frame.time);
            frames.append(f);
        }
        positions.append(frames);
    }
    root.insert(QStringLiteral("positions"), positions);
    return root;
}

std::optional<QJsonDocument> ParseJson(const QByteArray& json, QString& error)
{
    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull()) {
        error = QStringLiteral("offset %1: %2").arg(parseError.offset).arg(parseError.errorString());
        return std::nullopt;
    }
    return document;
}

JsonProjectResult ProjectFromJson(const QByteArray& json, const RenderTextScreen& renderText)
{
    JsonProjectResult result;
    const std::optional<QJsonDocument> document = ParseJson(json, result.error);
    if (!document)
        return result;
    // A list is valid JSON at the top level too, so ParseJson lets it through.
    if (!document->isObject()) {
        result.error = QStringLiteral("not a project: the top level is not an object");
        return result;
    }
    return ProjectFromJson(document->object(), renderText);
}

JsonProjectResult ProjectFromJson(const QJsonObject& json, const RenderTextScreen& renderText)
{
    JsonProjectResult result;
    Reader r;
    QJsonObject root;
    TmyProject project;
    // The empty path makes a top-level message start with the key alone, as in "mdoe: unknown
    // key".
    if (!r.Object(json, {}, QStringLiteral("a project"),
                  {QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("mode"),
                   QStringLiteral("lines"), QStringLiteral("screens"), QStringLiteral("positions")},
                  root) ||
        !ReadFormat(r, root, project) || !ReadContent(r, root, project, renderText)) {
        result.error = r.error;
        return result;
    }
    // Reached only when each step succeeded, so a result holds either a project or an error.
    result.project = std::move(project);
    return result;
}

}  // namespace lumivane
