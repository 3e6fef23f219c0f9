/*
 * Turns a project into a JSON object and a JSON text back into a project. A frame points to its
 * screen in memory but names it by its place in the screen list in JSON, so reading has to build
 * the screens before the positions. Whole numbers and texts are read through one Reader that
 * checks them and keeps the first error with the path of the value; the reading functions pass
 * false upwards and the top level copies the message. The project is handed over only at the very
 * end, so a faulty input yields an error and no half-read project.
 */
#include "cli/projectJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <climits>
#include <unordered_map>

#include "model/memImage.h"

namespace lumivane::cli {

namespace {

constexpr QChar kLit = QLatin1Char('#');
constexpr QChar kDark = QLatin1Char('.');

QString ToText(const std::string& bytes)
{
    // Latin-1 gives each byte the character of the same number, so any byte but 0 comes back
    // unchanged through Reader::Bytes.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QJsonArray PixelRows(const TmyScreen& screen)
{
    QJsonArray rows;
    for (int y = 0; y < screen.Height(); ++y) {
        // Starts all dark, so only lit lamps need setting. The string's index is the column, and
        // the rows go from top to bottom.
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
    QString error;

    bool Fail(const QString& path, const QString& what)
    {
        // The first message wins, as it is nearest to the cause. The constant false lets a caller
        // report and leave in one return statement.
        if (error.isEmpty())
            error = path + QStringLiteral(": ") + what;
        return false;
    }

    bool Int(const QJsonObject& object, const QString& path, const QString& key, int min, int max,
             int& value, std::optional<int> fallback = std::nullopt)
    {
        const QString where = Join(path, key);
        const QJsonValue v = object.value(key);
        // The fallback serves an absent key only; a null or a text under that key is still an
        // error.
        if (v.isUndefined() && fallback) {
            value = *fallback;
            return true;
        }
        // toInteger gives 0 for a number with a fraction, so 2.5 is compared with 0 and refused,
        // while 2.0 passes as 2.
        if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()))
            return Fail(where, v.isUndefined() ? QStringLiteral("missing") : QStringLiteral("not a whole number"));
        // The range is tested on 64 bits before narrowing: 4294967296 is reported as outside
        // instead of turning into 0.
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
        const QString text = v.toString();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c == 0 || c > 0xFF)
                return Fail(where, QStringLiteral("character %1 (U+%2) is not a byte of a sign's text")
                                       .arg(i)
                                       .arg(static_cast<int>(c), 4, 16, QLatin1Char('0')));
        }
        // Each character has passed as one byte by now, so the length in characters is the length
        // in bytes. A negative limit means none; screen texts are read that way.
        if (maxBytes >= 0 && text.size() > maxBytes)
            return Fail(where, QStringLiteral("%1 bytes; it holds at most %2").arg(text.size()).arg(maxBytes));
        // The result is assigned only after all checks, so a refused text leaves the caller's
        // string alone.
        const QByteArray latin = text.toLatin1();
        bytes.assign(latin.constData(), static_cast<size_t>(latin.size()));
        return true;
    }

    static QString Join(const QString& path, const QString& key)
    {
        // Keys of the top level stand alone, as in "width"; deeper ones are chained, as in
        // "positions[2][0].time".
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    }
    static QString Index(const QString& path, qsizetype i)
    {
        return QStringLiteral("%1[%2]").arg(path).arg(i);
    }
};

bool ReadPixels(Reader& r, const QJsonValue& v, const QString& where, TmyScreen& screen)
{
    if (!v.isArray())
        return r.Fail(where, QStringLiteral("not a list of rows"));
    const QJsonArray rows = v.toArray();
    // The screen already has the project's size, and rows and columns must match it exactly. That
    // also keeps the coordinates given to SetPixel inside the screen.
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
            // A later bad row leaves the earlier ones set; that does no harm, as the caller drops
            // the whole project on an error.
            screen.SetPixel(static_cast<int>(x), static_cast<int>(y), row.at(x) == kLit ? 1 : 0);
        }
    }
    return true;
}

bool ReadScreen(Reader& r, const QJsonValue& v, const QString& where, TmyScreen& screen,
                const RenderTextScreen& renderText)
{
    if (!v.isObject())
        return r.Fail(where, QStringLiteral("not an object"));
    const QJsonObject object = v.toObject();
    const QJsonValue text = object.value(QStringLiteral("text"));
    // Stored before any rendering, because renderText is given the screen and a font name but no
    // text of its own.
    if (!text.isUndefined() && !r.Bytes(text, Reader::Join(where, QStringLiteral("text")), -1, screen.text))
        return false;
    const QJsonValue isText = object.value(QStringLiteral("isText"));
    if (!isText.isUndefined() && !isText.isBool())
        return r.Fail(Reader::Join(where, QStringLiteral("isText")), QStringLiteral("not true or false"));
    const QJsonValue pixels = object.value(QStringLiteral("pixels"));
    if (pixels.isUndefined()) {
        // An absent isText reads as false, so pixels may be left out only where isText is true; a
        // plain picture without them has nothing to be drawn from.
        if (!isText.toBool())
            return r.Fail(Reader::Join(where, QStringLiteral("pixels")), QStringLiteral("missing"));
        const QJsonValue font = object.value(QStringLiteral("font"));
        if (!font.isUndefined() && !font.isString() && !font.isDouble())
            return r.Fail(Reader::Join(where, QStringLiteral("font")), QStringLiteral("not a name or an index"));
        // A font given by index travels as its digits, 3 as "3"; an absent font becomes an empty
        // name, and what that selects is up to the callback.
        const QString fontName = font.isDouble() ? QString::number(font.toInteger()) : font.toString();
        QString error;
        if (!renderText(screen, fontName, error))
            return r.Fail(where, error);
    } else if (!ReadPixels(r, pixels, Reader::Join(where, QStringLiteral("pixels")), screen)) {
        return false;
    }
    // Setting pixels clears the flag; the file's word stands.
    screen.isText = isText.toBool();
    return true;
}

}  // namespace

QJsonObject ProjectToJson(const TmyProject& project)
{
    QJsonObject root;
    root.insert(QStringLiteral("width"), project.dispWidth);
    root.insert(QStringLiteral("height"), project.dispHeight);
    root.insert(QStringLiteral("mode"), project.mode);
    QJsonArray lines;
    for (const std::string& line : project.lines)
        lines.append(ToText(line));
    root.insert(QStringLiteral("lines"), lines);

    std::unordered_map<const TmyScreen*, qsizetype> numbers;
    QJsonArray screens;
    for (const auto& screen : project.screens) {
        // Taken before the append, so the number is the index this screen is about to get in the
        // list.
        numbers.emplace(screen.get(), screens.size());
        QJsonObject s;
        s.insert(QStringLiteral("text"), ToText(screen->text));
        s.insert(QStringLiteral("isText"), screen->isText);
        s.insert(QStringLiteral("pixels"), PixelRows(*screen));
        screens.append(s);
    }
    root.insert(QStringLiteral("screens"), screens);

    QJsonArray positions;
    for (const TmyAnim& anim : project.positions) {
        QJsonArray frames;
        for (const TmyFrame& frame : anim.frames) {
            QJsonObject f;
            // at() throws for a screen that is not in the project's list, so each frame must point
            // to one of the project's own screens.
            f.insert(QStringLiteral("screen"), numbers.at(frame.screen));
            f.insert(QStringLiteral("time"), frame.time);
            frames.append(f);
        }
        // Added even when it has no frames, since reading counts the lists and finds a position by
        // its place.
        positions.append(frames);
    }
    root.insert(QStringLiteral("positions"), positions);
    return root;
}

JsonProjectResult ProjectFromJson(const QByteArray& json, const RenderTextScreen& renderText)
{
    JsonProjectResult result;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A null document means the text could not be parsed; the offset counts bytes in the input.
    if (document.isNull()) {
        result.error = QStringLiteral("offset %1: %2").arg(parseError.offset).arg(parseError.errorString());
        return result;
    }
    if (!document.isObject()) {
        result.error = QStringLiteral("not a project: the top level is not an object");
        return result;
    }
    const QJsonObject root = document.object();
    Reader r;
    int width = 0, height = 0, mode = 0;
    // The chain stops at the first failure, so r.error belongs to that key. Width and height are
    // required, while a missing mode becomes kDefaultMode.
    if (!r.Int(root, {}, QStringLiteral("width"), 1, 255, width) ||
        !r.Int(root, {}, QStringLiteral("height"), 1, kMaxScreenHeight, height) ||
        !r.Int(root, {}, QStringLiteral("mode"), 0, kModeCount, mode, kDefaultMode)) {
        result.error = r.error;
        return result;
    }
    // A row takes its width in whole bytes of eight lamps, rounded up: 200 x 10 needs 25 * 10 + 1
    // = 251 and passes, 201 x 10 needs 26 * 10 + 1 = 261 and is refused, though each side alone is
    // in range.
    if (height * ((width + 7) / 8) + 1 > 255) {
        result.error = QStringLiteral("width: a screen of %1 x %2 does not fit a screen record").arg(width).arg(height);
        return result;
    }

    TmyProject project;
    // Set before any screen is added, as the pixel rows are measured against the size of the
    // screens.
    project.SetDisplayFormat(width, height);
    project.mode = mode;

    const QJsonValue lines = root.value(QStringLiteral("lines"));
    if (!lines.isUndefined()) {
        // toArray gives an empty list for any other type, so the type is tested as well as the
        // count. Without the key the project keeps the lines it was created with.
        const QJsonArray list = lines.toArray();
        if (!lines.isArray() || list.size() != kTextLineCount) {
            result.error = QStringLiteral("lines: not a list of %1 texts").arg(kTextLineCount);
            return result;
        }
        for (int i = 0; i < kTextLineCount; ++i) {
            if (!r.Bytes(list.at(i), Reader::Index(QStringLiteral("lines"), i), kMaxLineBytes, project.lines[i])) {
                result.error = r.error;
                return result;
            }
        }
    }

    const QJsonValue screens = root.value(QStringLiteral("screens"));
    if (!screens.isUndefined() && !screens.isArray()) {
        result.error = QStringLiteral("screens: not a list");
        return result;
    }
    // An absent key gives an empty list here, so the loop is skipped and the project gets no
    // screens from the file.
    const QJsonArray screenList = screens.toArray();
    for (qsizetype i = 0; i < screenList.size(); ++i) {
        TmyScreen* screen = project.AddScreen();
        if (!ReadScreen(r, screenList.at(i), Reader::Index(QStringLiteral("screens"), i), *screen, renderText)) {
            result.error = r.error;
            return result;
        }
    }

    const QJsonValue positions = root.value(QStringLiteral("positions"));
    if (!positions.isUndefined()) {
        const QJsonArray list = positions.toArray();
        // A list that is present must name each position, the unused ones as empty lists; a
        // shorter one is refused, not filled up.
        if (!positions.isArray() || list.size() != kPositionCount) {
            result.error = QStringLiteral("positions: not a list of %1 lists").arg(kPositionCount);
            return result;
        }
        for (int p = 0; p < kPositionCount; ++p) {
            const QString path = Reader::Index(QStringLiteral("positions"), p);
            if (!list.at(p).isArray()) {
                result.error = path + QStringLiteral(": not a list of frames");
                return result;
            }
            const QJsonArray frames = list.at(p).toArray();
            for (qsizetype f = 0; f < frames.size(); ++f) {
                const QString where = Reader::Index(path, f);
                if (!frames.at(f).isObject()) {
                    result.error = where + QStringLiteral(": not an object");
                    return result;
                }
                const QJsonObject frame = frames.at(f).toObject();
                int number = 0, time = 0;
                // The upper limit is left wide open here, as the test against the screens read so
                // far follows with a clearer message. The time is held to 0 to 255, so the later
                // cast to a byte loses nothing.
                if (!r.Int(frame, where, QStringLiteral("screen"), 0, INT_MAX, number) ||
                    !r.Int(frame, where, QStringLiteral("time"), 0, 255, time)) {
                    result.error = r.error;
                    return result;
                }
                // With three screens the numbers 0 to 2 are valid. This test has to come before
                // the number is used as an index below.
                if (number >= static_cast<int>(project.screens.size())) {
                    result.error = QStringLiteral("%1.screen: no screen %2").arg(where).arg(number);
                    return result;
                }
                // The frame gets a plain pointer while the project's list owns the screen, so
                // several frames may name the same number and share one screen.
                project.positions[p].Add(project.screens[number].get(), static_cast<uint8_t>(time));
            }
        }
    }
    result.project = std::move(project);
    return result;
}

}  // namespace lumivane::cli
