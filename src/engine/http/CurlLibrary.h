#pragma once
#include <string>

namespace engine {

// libcurl, loaded when the first transfer starts rather than with the program: it and the libraries it
// brings (TLS, HTTP/2, LDAP, Kerberos...) would otherwise be loaded before main() on every start, for a
// version check made later on a worker thread. CurlLibrary.cpp defines the libcurl functions the game
// calls; each hands over to the library's own once it is loaded. curl_global_init only notes its flags:
// the real one runs with the load (libcurl 7.84 and later may be initialised on any thread).
class CurlLibrary {
  public:
    // Loads libcurl once (any thread); false when it cannot be loaded (error() says why).
    static bool Load();
    static const std::string& error();
};

}  // namespace engine
