#pragma once

#include <QByteArray>
#include <functional>

#include "model/memImage.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {

// The bytes a project compiles to.
inline QByteArray Compiled(TmyProject& project)
{
    TMemImage image{};
    const int last = CompileImage(project, image);
    return QByteArray(reinterpret_cast<const char*>(image.data()), last + 1);
}

// One user action that changes the project, made on three saved text frames
// "A", "B", "C" with the second one current. undoTest.cpp checks that it is
// one command that undo takes back and redo repeats; each area instantiates
// its own edits.
struct EditCase {
    const char* name;
    std::function<void(EditorTest&, TForm1&)> edit;
};

inline void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class UndoTest : public EditorTest, public ::testing::WithParamInterface<EditCase> {};

}  // namespace lumivane::testing
