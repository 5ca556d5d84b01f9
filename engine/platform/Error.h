// The one error type of the platform layer: what kind of failure it was, for the caller to act
// on, and a sentence for the log, naming the file or address. Every platform call that can fail
// returns one; a default Error is success.
#pragma once

#include <string>
#include <utility>

namespace engine::platform {

class Error {
public:
    enum class Kind {
        None,         // it worked
        NotFound,     // no such file, folder or address
        Denied,       // the system refused: permissions, a read-only folder, a refused link
        Busy,         // held by someone else (a lock), or cancelled
        Full,         // no room left: the disk, the user's quota, the browser's storage
        Damaged,      // there, but not what it should be (a bad download, a half-written file)
        Network,      // the server could not be reached or answered with an error
        Timeout,      // it took longer than allowed
        Unsupported,  // this platform cannot do it
        Io,           // anything else the system reported while reading or writing
    };

    Error() = default;
    Error(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    bool Ok() const { return kind_ == Kind::None; }
    Kind GetKind() const { return kind_; }
    const std::string& Text() const { return text_; }

    static const char* KindName(Kind kind);

private:
    Kind kind_ = Kind::None;
    std::string text_;
};

}  // namespace engine::platform
