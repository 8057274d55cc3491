// In a build with AddressSanitizer, the leak checker's own list of what it does not report: memory that
// libraries below SDL keep for the life of the process and never hand back (libdbus' connection to a
// session bus that is not there; Mesa's OpenGL driver and its EGL for a display of its own). Only libraries
// of the system are named here, never the game's code, so a leak of ours still fails the run.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\n";
}
// The checker's record of the thread-local blocks that libraries loaded at run time hand out (Mesa's)
// goes wrong with this runtime (bounds of garbage), and its tracer crashes at exit reading one: it keeps
// none. What the game's own threads and their thread-locals hold is still looked at.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
