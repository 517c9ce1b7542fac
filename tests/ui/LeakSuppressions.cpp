// Fontconfig keeps what it parsed from the system's fonts.conf until FcFini, which the text
// rasterizer never calls; LeakSanitizer reports it for every test that sets a text. The
// library has no frame pointers, so its stacks end inside it and only the library itself can
// be named. A leak of our own still fails the sanitizer run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
