#pragma once

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace lumivane::testing {

// Makes a named pipe at `path` (in the system's encoding of file names), for
// the cases that a file which is no regular file is refused without waiting
// for a writer. Windows has no named pipes among its files: there it makes
// none and says false, and the case is left out.
inline bool MakeNamedPipe(const char* path)
{
#ifdef _WIN32
    (void)path;
    return false;
#else
    return ::mkfifo(path, 0600) == 0;
#endif
}

}  // namespace lumivane::testing
