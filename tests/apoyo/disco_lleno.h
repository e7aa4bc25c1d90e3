#pragma once
// Test fixture: a file system that takes no more bytes. While it lives, no file of the
// process may grow past `bytes` (a write beyond fails with EFBIG, as on a full disk, and
// does not kill the process).
#include <csignal>
#include <sys/resource.h>

namespace prueba {

class ArchivosLimitados {
public:
    explicit ArchivosLimitados(rlim_t bytes);
    ~ArchivosLimitados();
    ArchivosLimitados(const ArchivosLimitados &) = delete;
    ArchivosLimitados &operator=(const ArchivosLimitados &) = delete;

private:
    struct rlimit antes_ {};
    void (*senal_)(int) = nullptr;
};

} // namespace prueba
