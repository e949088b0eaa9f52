#include "platform/SqlLike.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace dv {

namespace {

using Byte = unsigned char;

// Decodes one UTF-8 code point and advances; malformed bytes pass as is.
unsigned decode(const Byte*& p, const Byte* end) {
    unsigned c = *p++;
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
    c &= (0x3F >> extra);
    while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80) c = (c << 6) | (*p++ & 0x3F);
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

// The next letter of the text, folded. Most texts are plain ASCII: a byte
// below 0x80 is a whole letter and needs no decoding.
inline unsigned nextFolded(const Byte*& p, const Byte* end) {
    const unsigned c = *p;
    if (c < 0x80) {
        ++p;
        return c - 'A' < 26u ? c + 32 : c;
    }
    return fold(decode(p, end));
}

// A pattern element: a letter (folded), "_" (any one letter) or "%" (any run).
struct Element {
    enum Kind : unsigned char { Letter, One, Any } kind;
    unsigned letter;
};

// A pattern's elements, read into `out` (room for one per byte of the
// pattern at most); returns how many, or -1 for a pattern that matches
// nothing (an escape with nothing after it).
long parse(std::string_view source, unsigned escape, Element* out) {
    const Byte* p = reinterpret_cast<const Byte*>(source.data());
    const Byte* end = p + source.size();
    long n = 0;
    while (p < end) {
        unsigned pc = decode(p, end);
        if (pc == '%') {
            if (n == 0 || out[n - 1].kind != Element::Any) out[n++] = {Element::Any, 0};
            continue;
        }
        if (pc == '_') {
            out[n++] = {Element::One, 0};
            continue;
        }
        if (escape && pc == escape) {
            if (p == end) return -1;
            pc = decode(p, end);
        }
        out[n++] = {Element::Letter, fold(pc)};
    }
    return n;
}

// The usual two-pointer wildcard match: on a mismatch it goes back only to
// the last "%", never further, so a pattern full of "%" against a long text
// costs at most pattern length times text length, not an exponential search.
// The text is read a letter at a time, in place.
bool match(const Element* e, size_t m, std::string_view text) {
    const Byte* t = reinterpret_cast<const Byte*>(text.data());
    const Byte* const end = t + text.size();
    size_t pi = 0;
    size_t lastAny = m;        // the last "%" passed
    const Byte* resumeAt = t;  // where the text goes on after it
    while (t < end) {
        if (pi < m) {
            if (e[pi].kind == Element::Any) {
                lastAny = pi++;
                // A letter after the "%" can only start where the text has it.
                if (pi < m && e[pi].kind == Element::Letter) {
                    for (const Byte* after = t; t < end && nextFolded(after, end) != e[pi].letter;) t = after;
                }
                resumeAt = t;
                continue;
            }
            const Byte* after = t;
            const unsigned c = nextFolded(after, end);
            if (e[pi].kind == Element::One || e[pi].letter == c) {
                ++pi;
                t = after;
                continue;
            }
        }
        if (lastAny == m) return false;
        // Let the last "%" take one more letter and try again from there.
        pi = lastAny;
        nextFolded(resumeAt, end);
        t = resumeAt;
    }
    while (pi < m && e[pi].kind == Element::Any) ++pi;
    return pi == m;
}

// A pattern read once: a statement that filters many rows with one pattern
// keeps it between rows.
struct Pattern {
    std::string source;
    unsigned escape = 0;
    long count = 0;  // -1: matches nothing
    std::vector<Element> elements;
    Pattern(std::string_view s, unsigned esc) : source(s), escape(esc), elements(s.size()) {
        count = parse(s, esc, elements.data());
    }
    bool matches(std::string_view text) const {
        return count >= 0 && match(elements.data(), size_t(count), text);
    }
};

std::string_view valueText(sqlite3_value* v) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!text) return {};
    return {text, size_t(sqlite3_value_bytes(v))};
}

void freePattern(void* p) {
    delete static_cast<Pattern*>(p);
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view source = valueText(argv[0]);
    const std::string_view text = valueText(argv[1]);
    if (!source.data() || !text.data()) {
        sqlite3_result_null(ctx);
        return;
    }
    unsigned escape = 0;
    if (argc == 3) {
        const std::string_view e = valueText(argv[2]);
        const Byte* p = reinterpret_cast<const Byte*>(e.data());
        if (!e.empty()) escape = decode(p, p + e.size());
    }
    if (const auto* kept = static_cast<const Pattern*>(sqlite3_get_auxdata(ctx, 0));
        kept && kept->escape == escape && kept->source == source) {
        sqlite3_result_int(ctx, kept->matches(text) ? 1 : 0);
        return;
    }
    auto* pattern = new Pattern(source, escape);
    sqlite3_result_int(ctx, pattern->matches(text) ? 1 : 0);
    // SQLite keeps it while the pattern stays the same, and frees it.
    sqlite3_set_auxdata(ctx, 0, pattern, freePattern);
}

}  // namespace

bool likeMatch(std::string_view pattern, std::string_view text, unsigned escape) {
    // A search box's pattern is short: its elements fit on the stack.
    constexpr size_t kShort = 64;
    if (pattern.size() > kShort) return Pattern(pattern, escape).matches(text);
    Element elements[kShort];
    const long n = parse(pattern, escape, elements);
    return n >= 0 && match(elements, size_t(n), text);
}

void installSpanishLike(sqlite3* db) {
    if (!db) return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
}

}  // namespace dv
