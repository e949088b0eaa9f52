#include "platform/SqlLike.h"

#include <sqlite3.h>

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

bool match(const unsigned char* p, const unsigned char* t, unsigned escape) {
    while (*p) {
        unsigned pc = next(p);
        if (pc == '%') {
            while (*p == '%' || *p == '_') {
                if (*p == '_') {
                    if (!*t) return false;
                    next(t);
                }
                ++p;
            }
            if (!*p) return true;
            while (*t) {
                if (match(p, t, escape)) return true;
                next(t);
            }
            return false;
        }
        if (!*t) return false;
        unsigned tc = next(t);
        if (pc == '_') continue;
        if (escape && pc == escape) {
            if (!*p) return false;
            pc = next(p);
        }
        if (fold(pc) != fold(tc)) return false;
    }
    return *t == 0;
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
    return match(reinterpret_cast<const unsigned char*>(pattern), reinterpret_cast<const unsigned char*>(text),
                 escape);
}

void installSpanishLike(sqlite3* db) {
    if (!db) return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
}

}  // namespace dv
