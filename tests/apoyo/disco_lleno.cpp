/*
 * Lowers the file-size limit of the whole process on construction and restores the old limit and
 * signal handling on destruction.
 */
#include "tests/apoyo/disco_lleno.h"

#include <QtGlobal>

namespace prueba {

ArchivosLimitados::ArchivosLimitados(rlim_t bytes)
{
    if (::getrlimit(RLIMIT_FSIZE, &antes_) != 0)
        qFatal("getrlimit failed");
    senal_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lleno = antes_;
    // Only the soft limit moves, because an unprivileged process could not raise a lowered hard
    // limit again.
    lleno.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &lleno) != 0)
        qFatal("setrlimit failed");
}

ArchivosLimitados::~ArchivosLimitados()
{
    ::setrlimit(RLIMIT_FSIZE, &antes_);
    std::signal(SIGXFSZ, senal_);
}

} // namespace prueba
