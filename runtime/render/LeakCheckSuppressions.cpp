// Read by the leak checker of sanitizer builds (unused otherwise): the font
// configuration library keeps some process-wide blocks it never frees.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
