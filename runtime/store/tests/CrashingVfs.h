#pragma once
// A SQLite file layer for crash tests: it passes everything to the real
// one, but once armed it ends the process (as a power cut would) after a
// given number of writes to a main database file have gone through.
namespace storetest {

// Registers the layer as the default; call in a child process only.
void installCrashingVfs();
// From now on, the process exits with status 0 instead of making write
// number writesAllowed + 1 to a database file.
void armCrash(int writesAllowed);

} // namespace storetest
