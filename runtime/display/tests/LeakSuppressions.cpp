// fontconfig keeps its font caches for the life of the process and never
// frees them; the leak checker would report them at exit of any test that
// lays out text. Our own allocations stay checked.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
