#pragma once

// Property terminators that the markup must leave to the end of a list entry.
//
// When a list entry ends (at its line end, or at the "<>" that ends the list) while a property
// is still open in it, the parser closes the property itself and records a terminator in the
// tree. Written back as "<>", such a terminator would not close the property: after a check
// box, an image, an HTML block or a nested list or table, the parser reads "<>" in a list
// entry as the end of the entry and of its list. Those terminators are therefore left out of
// the markup; the entry's end closes the property again when the text is read back.

#include <optional>
#include <vector>

#include "content/data/types/node.h"

namespace nivra::nivra_render_markup::entry_closes {

// The nodes without the terminators that a list entry's end puts back; none when the tree
// holds no such terminator (the usual case), so that nothing is copied. Throws `RenderError`
// for a tree nested deeper than any walk of the renderers accepts.
std::optional<NodeList> without_implicit_closes(const NodeList& nodes);

}  // namespace nivra::nivra_render_markup::entry_closes
