/*
 * Gives the abstract glyph grid's destructor its single out-of-line definition.
 */
#include "editor/widgets/glyphGridView.h"

namespace lumivane {

TGlyphGridView::~TGlyphGridView() = default;

}  // namespace lumivane
