// Faults at the file system's edge for the store tests: this test program's own rename() and
// fsync() stand in front of the C library's, so a test can stop the game (as kill -9 would) right
// before or after a given rename, make a rename or a folder flush fail, or fill the disk between
// two writes, without anything in the game knowing.
#pragma once

#include <string>

namespace filefaults {

enum class Act {
    KillBefore,      // the process ends before the rename
    KillAfter,       // the rename is made, then the process ends
    FailRename,      // the rename fails (EIO), this time and every later time
    FullAfter,       // the rename is made; then every write to `other` + ".tmp" finds a full disk
    FailFolderSync,  // the rename is made; the next flush of a folder fails
};

// The exit code of a process the faults stopped.
constexpr int kKilled = 137;

struct Fault {
    // The rename onto a file of this name (the last part of the path)...
    std::string onto;
    // ...the nth time (from 1) since the fault was armed.
    int nth = 1;
    Act act = Act::KillBefore;
    std::string other;
};

void Arm(const Fault& fault);
void Disarm();

}  // namespace filefaults
