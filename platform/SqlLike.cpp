#include "platform/SqlLike.h"

#include <sqlite3.h>

#include <cstddef>
#include <vector>

namespace dv {

namespace {

// Decodes one UTF-8 code point and advances; malformed bytes pass as is.
unsigned next(const unsigned char*& p) {
    unsigned c = *p++;
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
    c &= (0x3F >> extra);
    while (extra-- > 0 && (*p & 0xC0) == 0x80) c = (c << 6) | (*p++ & 0x3F);
    return c;
}

// Upper to lower for ASCII, Latin-1 letters (á, é, ñ, ü, ç...) and Œ/Š/Ž/Ÿ.
unsigned fold(unsigned c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x152 || c == 0x160 || c == 0x17D) return c + 1;
    if (c == 0x178) return 0xFF;
    return c;
}

// A pattern element: a letter (folded), "_" (any one letter) or "%" (any run).
struct Element {
    enum Kind : unsigned char { Letter, One, Any } kind;
    unsigned letter;
};

// The usual two-pointer wildcard match: on a mismatch it goes back only to
// the last "%", never further, so a pattern full of "%" against a long text
// costs at most pattern length times text length, not an exponential search.
bool match(const unsigned char* p, const unsigned char* t, unsigned escape) {
    thread_local std::vector<Element> pattern;
    thread_local std::vector<unsigned> text;
    pattern.clear();
    text.clear();
    while (*p) {
        unsigned pc = next(p);
        if (pc == '%') {
            if (pattern.empty() || pattern.back().kind != Element::Any) pattern.push_back({Element::Any, 0});
            continue;
        }
        if (pc == '_') {
            pattern.push_back({Element::One, 0});
            continue;
        }
        if (escape && pc == escape) {
            if (!*p) return false;  // an escape with nothing after it matches nothing
            pc = next(p);
        }
        pattern.push_back({Element::Letter, fold(pc)});
    }
    while (*t) text.push_back(fold(next(t)));

    const size_t m = pattern.size(), n = text.size();
    size_t pi = 0, ti = 0;
    size_t lastAny = m, resumeAt = 0;  // where to go on after the last "%"
    while (ti < n) {
        if (pi < m && pattern[pi].kind == Element::Any) {
            lastAny = pi++;
            resumeAt = ti;
        } else if (pi < m && (pattern[pi].kind == Element::One || pattern[pi].letter == text[ti])) {
            ++pi;
            ++ti;
        } else if (lastAny < m) {
            // Let the last "%" take one more letter and try again from there.
            pi = lastAny + 1;
            ti = ++resumeAt;
        } else {
            return false;
        }
    }
    while (pi < m && pattern[pi].kind == Element::Any) ++pi;
    return pi == m;
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const unsigned char* pattern = sqlite3_value_text(argv[0]);
    const unsigned char* text = sqlite3_value_text(argv[1]);
    if (!pattern || !text) {
        sqlite3_result_null(ctx);
        return;
    }
    unsigned escape = 0;
    if (argc == 3) {
        const unsigned char* e = sqlite3_value_text(argv[2]);
        if (e && *e) escape = next(e);
    }
    sqlite3_result_int(ctx, match(pattern, text, escape) ? 1 : 0);
}

}  // namespace

bool likeMatch(const char* pattern, const char* text, unsigned escape) {
    return match(reinterpret_cast<const unsigned char*>(pattern),
                 reinterpret_cast<const unsigned char*>(text), escape);
}

void installSpanishLike(sqlite3* db) {
    if (!db) return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
}

}  // namespace dv
