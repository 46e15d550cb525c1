#pragma once
// WinINet's errors that mean the server's certificate was not accepted (no trusted authority, another
// host's name, out of date, revoked, damaged): the program never goes on past them, and tells the user
// why the request failed instead of reporting it as a network failure.
#include <cstdint>

namespace vsm {

bool IsCertificateError(uint32_t winInetError);

}  // namespace vsm
