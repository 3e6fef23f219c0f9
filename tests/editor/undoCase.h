#pragma once

#include <QByteArray>
#include <functional>

#include "tests/editor/editorFixture.h"

namespace lumivane::testing {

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
