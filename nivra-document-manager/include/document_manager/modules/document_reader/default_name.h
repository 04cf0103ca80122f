#pragma once

// The name a document gets when its metadata names none.

#include <string>
#include <string_view>

#include "content/data/types/source.h"

namespace nivra::document_reader {

// A file's stem with "_" as blanks, in title case ("my_notes.txt" gives "My Notes"); the
// whole path text when the path has no stem; "New Document" for other sources.
std::string default_name(const Source& source);

// English title case: words capitalised, except the short words (a, an, and, as, at, but,
// by, en, for, if, in, of, on, or, the, to, v, v., via, vs, vs.), which are lower-cased
// unless they begin or end the title or a part of it after ":", ".", ";", "?" or "!".
// Words that look like paths, addresses, domains or e-mail addresses, and words with
// capitals after their first letter, are kept as they are.
std::string title_case(std::string_view text);

}  // namespace nivra::document_reader
