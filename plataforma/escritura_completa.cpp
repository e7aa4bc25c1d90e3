/*
 * Repeats write() until the whole buffer is gone, moving past what each call took.
 */
#include "plataforma/escritura_completa.h"

#include <cerrno>
#include <unistd.h>

namespace plataforma {

bool escribeCompleto(int fd, const char *datos, std::size_t largo)
{
    while (largo > 0) {
        const ssize_t n = ::write(fd, datos, largo);
        // Interrupted before taking any byte, so the same call is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        datos += n;
        largo -= std::size_t(n);
    }
    return true;
}

} // namespace plataforma
