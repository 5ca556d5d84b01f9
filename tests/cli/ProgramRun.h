// Runs one of the game's programs as a child process with a chosen environment, and gives back
// its exit code, standard output and standard error.
#pragma once

#include <string>
#include <vector>

namespace clitest {

struct Result {
    int code = -1;
    std::string out, err;
};

struct Environment {
    std::vector<std::string> drop;  // variables the child does not get
    std::vector<std::string> set;   // "NAME=value" it gets instead
};

Result Run(const std::string& program, const std::vector<std::string>& args,
           const Environment& env = {});

// A fresh folder for one test, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace clitest
