#pragma once
// LIKE that ignores case for the Spanish letters too ("garcía" finds
// "GARCÍA", "peña" finds "PEÑA"), as the original database engine did.
// SQLite's own LIKE folds only ASCII letters.
struct sqlite3;

namespace dv {

void installSpanishLike(sqlite3* db);
// The matcher itself, on UTF-8 text; escape 0 means none.
bool likeMatch(const char* pattern, const char* text, unsigned escape = 0);

}  // namespace dv
