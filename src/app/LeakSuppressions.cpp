// In a build with AddressSanitizer, the leak checker's own list of what it does not report: memory that
// libraries below SDL keep for the life of the process and never hand back (libdbus' connection to a
// session bus that is not there). Only libraries of the system are named here, never the game's code, so
// a leak of ours still fails the run.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
