// The one way the game and its tools read their command line: long options (--opt value and
// --opt=value) through getopt_long, --help to stdout, --version, and bad usage reported on stderr
// with exit code 2. Each program declares its options with a help line and what each one does.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class CommandLine {
public:
    static constexpr int kUsageError = 2;

    // `synopsis` follows "usage: PROGRAM " (several lines allowed); `about` is one sentence.
    CommandLine(std::string program, std::string synopsis, std::string about);

    // A flag (no value) when `valueName` is empty. `apply` gets the value and returns false when
    // it is not a good one (the parse then stops with a usage error naming the option).
    void Add(std::string name, std::string valueName, std::string help,
             std::function<bool(const std::string&)> apply);
    // A flag that only sets `target`.
    void AddFlag(std::string name, std::string help, bool& target);

    // Reads argv. Nothing when the program should go on; else the exit code to leave with
    // (0 after --help or --version, kUsageError after a message on stderr).
    std::optional<int> Parse(int argc, char** argv);
    // The arguments that are not options, in order.
    const std::vector<std::string>& Operands() const { return operands_; }

    // "PROGRAM: message" and a pointer to --help on stderr; returns kUsageError.
    int UsageError(const std::string& message) const;
    void PrintHelp(FILE* to) const;
    const std::string& Program() const { return program_; }

    static std::string Version();
    // A decimal number of at most `max`, nothing else.
    static bool ParseNumber(const std::string& text, uint64_t max, uint64_t& out);

private:
    struct Option {
        std::string name;
        std::string valueName;
        std::string help;
        std::function<bool(const std::string&)> apply;
    };
    std::string program_;
    std::string synopsis_;
    std::string about_;
    std::vector<Option> options_;
    std::vector<std::string> operands_;
};

}  // namespace engine
