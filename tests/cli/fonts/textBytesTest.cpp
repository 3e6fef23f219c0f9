// The bytes of a text given on the command line, called in-process: a 0
// byte cannot be passed in a program's arguments.
#include <gtest/gtest.h>

#include "cli/fontSources.h"

namespace lumivane {
namespace {

struct TextCase {
    const char* name;
    QString text;
    const char* bytes;  // nullptr when the text is refused
    const char* error;
};

TEST(TextBytes, OneByteCodesPassOthersAreNamed)
{
    const TextCase cases[] = {
        {"plain", QStringLiteral("Hello"), "Hello", ""},
        {"latin1", QString::fromUtf8("\u00e9\u00ff\u0001"), "\xe9\xff\x01", ""},
        {"zero", QString(QChar(u'a')) + QChar(u'\0') + QChar(u'b'), nullptr,
         "the character (U+0000) is not one of U+0001 to U+00FF"},
        {"windows1252", QString::fromUtf8("\u20ac 4,99 \u201cok\u201d \u2013"), "\x80 4,99 \x93ok\x94 \x96", ""},
        {"c1KeepsItsCode", QString::fromUtf8("\u0080\u0081"), "\x80\x81", ""},
        {"arrow", QString::fromUtf8("a\u2192"), nullptr,
         "the character \u2192 (U+2192) is not one of U+0001 to U+00FF or Windows-1252's"},
        {"astral", QString::fromUtf8("\U0001F600"), nullptr, "(U+1F600)"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = "stale";
        QString error;
        const bool ok = cli::TextBytes(c.text, bytes, error);
        EXPECT_EQ(ok, c.bytes != nullptr);
        if (c.bytes != nullptr)
            EXPECT_EQ(bytes, c.bytes);
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    }
}

}  // namespace
}  // namespace lumivane
