// errno as the platform layer's Error, for the desktop's implementations.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/Error.h"

namespace engine::platform::posix {

inline Error::Kind KindOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return Error::Kind::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return Error::Kind::Denied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Error::Kind::Full;
        case EWOULDBLOCK:
            return Error::Kind::Busy;
        default:
            return Error::Kind::Io;
    }
}

// "what path: the system's reason", of the kind errno (or `why`) stands for.
inline Error ErrnoError(const std::string& what, int why = errno) {
    return {KindOf(why), what + ": " + std::strerror(why)};
}

}  // namespace engine::platform::posix
