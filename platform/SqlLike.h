#pragma once
// LIKE that ignores case for the Spanish letters too ("garcía" finds
// "GARCÍA", "peña" finds "PEÑA"), as the original database engine did.
// SQLite's own LIKE folds only ASCII letters.
#include <string_view>

struct sqlite3;

namespace dv {

void installSpanishLike(sqlite3* db);
// The matcher itself, on UTF-8 text of the given lengths (a NUL is a letter
// like any other); escape 0 means none.
bool likeMatch(std::string_view pattern, std::string_view text, unsigned escape = 0);

}  // namespace dv
