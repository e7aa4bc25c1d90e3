#pragma once
// Writing a whole buffer to an open file descriptor: write() may take only part of it, or
// be interrupted by a signal, and either is no failure.
#include <cstddef>

namespace plataforma {

// Writes all `largo` bytes from `datos`; false, with errno set, when the system refuses.
bool escribeCompleto(int fd, const char *datos, std::size_t largo);

} // namespace plataforma
