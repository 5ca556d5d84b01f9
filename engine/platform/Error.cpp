/*
 * Gives each failure kind a short fixed phrase; the results are string literals, so the caller
 * never frees them.
 */
#include "engine/platform/Error.h"

namespace engine::platform {

const char* Error::KindName(Kind kind) {
    switch (kind) {
        case Kind::None:
            return "none";
        case Kind::NotFound:
            return "not found";
        case Kind::Denied:
            return "denied";
        case Kind::Busy:
            return "busy";
        case Kind::Full:
            return "full";
        case Kind::Damaged:
            return "damaged";
        case Kind::Network:
            return "network";
        case Kind::Timeout:
            return "timeout";
        case Kind::Unsupported:
            return "unsupported";
        case Kind::Io:
            return "input/output";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "unknown";
}

}  // namespace engine::platform
