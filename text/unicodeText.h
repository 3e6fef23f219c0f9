#pragma once

#include <string>
#include <string_view>

namespace lumivane {

// What texts of any language need of Unicode, by ICU; built without ICU
// (a cross build) each falls back to the plain rule said with it.

// The text composed (NFC): a letter followed by a combining accent becomes
// the one character, S and U+030C Š. Unchanged without ICU.
std::u32string ComposeText(std::u32string_view text);

// How many characters a user sees in a UTF-8 text: its grapheme clusters,
// a letter with its accents or an emoji with its joiners and modifiers being
// one. Without ICU, the code points.
int CountCharacters(std::string_view utf8);

// The first `count` characters of a UTF-8 text, as CountCharacters counts
// them.
std::string FirstCharacters(std::string_view utf8, int count);

// The name of a character that shows no glyph of its own (a control, a
// joiner, a lone accent, a space): "ZERO WIDTH JOINER", "control
// character"; empty for one that shows itself. Without ICU only the
// controls have a name.
std::string InvisibleCharacterName(char32_t ch);

// A character as a message shows it: itself when it shows a glyph of its
// own, otherwise its code and name, so nothing invisible or steering
// (controls, joiners, lone accents) reaches a terminal or a label as it
// is: "U+200D ZERO WIDTH JOINER", "U+001B control character". Without
// ICU only the controls are named.
std::string ShownCharacter(char32_t ch);

// Every character of a text as ShownCharacter shows it; a named one stands
// apart from its neighbours by a space.
std::string ShownText(std::u32string_view text);

}  // namespace lumivane
