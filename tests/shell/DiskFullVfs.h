#pragma once
// While a DiskFullAfter lives, every SQLite file of this process behaves as on
// a disk that fills up: a write that would reach beyond `bytes` fails as
// SQLite's own file layer fails on a full disk (SQLITE_FULL). It is put in
// front of the default file layer, so that the program's connections (Qt's
// driver uses the same SQLite library) meet it without knowing.
#include <sqlite3.h>

#include <cstdlib>

namespace companytest {

class DiskFullAfter {
public:
    explicit DiskFullAfter(sqlite3_int64 bytes) {
        real() = sqlite3_vfs_find(nullptr);
        limit() = bytes;
        vfs_ = *real();
        vfs_.zName = "dv_disco_lleno";
        vfs_.szOsFile = int(sizeof(File)) + real()->szOsFile;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~DiskFullAfter() {
        sqlite3_vfs_register(real(), 1);
        sqlite3_vfs_unregister(&vfs_);
    }
    DiskFullAfter(const DiskFullAfter&) = delete;
    DiskFullAfter& operator=(const DiskFullAfter&) = delete;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* inner;
    };
    static sqlite3_vfs*& real() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static sqlite3_int64& limit() {
        static sqlite3_int64 bytes = 0;
        return bytes;
    }
    static sqlite3_file* in(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
        file->base.pMethods = nullptr;
        const int rc = real()->xOpen(real(), name, file->inner, flags, outFlags);
        if (file->inner->pMethods) file->base.pMethods = &methods();
        return rc;
    }

    static const sqlite3_io_methods& methods() {
        static const sqlite3_io_methods m = {
            1,
            [](sqlite3_file* f) {
                const int rc = in(f)->pMethods->xClose(in(f));
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return in(f)->pMethods->xRead(in(f), b, n, o);
            },
            [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                if (o + n > limit()) return SQLITE_FULL;
                return in(f)->pMethods->xWrite(in(f), b, n, o);
            },
            [](sqlite3_file* f, sqlite3_int64 size) { return in(f)->pMethods->xTruncate(in(f), size); },
            [](sqlite3_file* f, int flags) { return in(f)->pMethods->xSync(in(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return in(f)->pMethods->xFileSize(in(f), size); },
            [](sqlite3_file* f, int lock) { return in(f)->pMethods->xLock(in(f), lock); },
            [](sqlite3_file* f, int lock) { return in(f)->pMethods->xUnlock(in(f), lock); },
            [](sqlite3_file* f, int* out) { return in(f)->pMethods->xCheckReservedLock(in(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return in(f)->pMethods->xFileControl(in(f), op, arg); },
            [](sqlite3_file* f) { return in(f)->pMethods->xSectorSize(in(f)); },
            [](sqlite3_file* f) { return in(f)->pMethods->xDeviceCharacteristics(in(f)); },
        };
        return m;
    }

    sqlite3_vfs vfs_{};
};

}  // namespace companytest
