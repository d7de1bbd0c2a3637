/*
 * Wraps SQLite's default VFS so that a test can end the process between two database writes.
 * Opening a file fills a File whose method table points at the forwarders here, and each forwarder
 * hands its call to the real file kept behind it. Installing comes first, since it finds the real
 * VFS and fills the tables; connections opened afterwards go through the layer, and arming then
 * starts the countdown.
 */
#include "runtime/store/tests/CrashingVfs.h"

#include <sqlite3.h>
#include <unistd.h>

namespace storetest {

namespace {

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;
bool g_armed = false;
int g_writesLeft = 0;

// SQLite sees this as a sqlite3_file, so base must stay the first member for the casts to hold.
// The real VFS's own file object lies directly after it in the same allocation.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool mainDb;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    // Writes to journals and other files are not counted. With 3 allowed, the counter reads 3, 2
    // and 1 for the writes that pass and 0 at the fourth, which exits first. _exit runs no
    // destructors or exit handlers, so nothing gets to finish or roll back the transaction.
    if (g_armed && reinterpret_cast<File*>(f)->mainDb && g_writesLeft-- <= 0) _exit(0);
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // SQLite calls xClose on a file whose method table is set, so it stays null until the real
    // open has succeeded.
    f->base.pMethods = nullptr;
    int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    if (rc == SQLITE_OK && f->real->pMethods) f->base.pMethods = &g_methods;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* n, int s) { return g_real->xDelete(g_real, n, s); }
int xAccess(sqlite3_vfs*, const char* n, int fl, int* r) { return g_real->xAccess(g_real, n, fl, r); }
int xFullPathname(sqlite3_vfs*, const char* n, int s, char* o) { return g_real->xFullPathname(g_real, n, s, o); }
int xRandomness(sqlite3_vfs*, int n, char* o) { return g_real->xRandomness(g_real, n, o); }
int xSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); }
int xGetLastError(sqlite3_vfs*, int n, char* o) { return g_real->xGetLastError(g_real, n, o); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return g_real->xCurrentTimeInt64(g_real, t); }

} // namespace

void installCrashingVfs() {
    g_real = sqlite3_vfs_find(nullptr);
    g_methods = sqlite3_io_methods{};
    // Version 1 ends at xDeviceCharacteristics, so SQLite does not look for shared memory or
    // mapping methods, which are not forwarded.
    g_methods.iVersion = 1;
    g_methods.xClose = xClose;
    g_methods.xRead = xRead;
    g_methods.xWrite = xWrite;
    g_methods.xTruncate = xTruncate;
    g_methods.xSync = xSync;
    g_methods.xFileSize = xFileSize;
    g_methods.xLock = xLock;
    g_methods.xUnlock = xUnlock;
    g_methods.xCheckReservedLock = xCheckReservedLock;
    g_methods.xFileControl = xFileControl;
    g_methods.xSectorSize = xSectorSize;
    g_methods.xDeviceCharacteristics = xDeviceCharacteristics;

    g_vfs = sqlite3_vfs{};
    // Version 2 is what makes SQLite use xCurrentTimeInt64.
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes for each file: room for File and, behind it, the real file
    // object that xOpen places at f + 1.
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "crashing";
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
    g_vfs.xAccess = xAccess;
    g_vfs.xFullPathname = xFullPathname;
    g_vfs.xRandomness = xRandomness;
    g_vfs.xSleep = xSleep;
    g_vfs.xCurrentTime = xCurrentTime;
    g_vfs.xGetLastError = xGetLastError;
    g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    sqlite3_vfs_register(&g_vfs, 1);
}

void armCrash(int writesAllowed) {
    g_writesLeft = writesAllowed;
    g_armed = true;
}

} // namespace storetest
