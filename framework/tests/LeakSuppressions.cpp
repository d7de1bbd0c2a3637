// The font library keeps its caches for the life of the process; the
// sanitizer would report them as leaks of every test that lays out text.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
