/*
 * Turns the declared options into getopt_long's table, runs the parse and hands each value to the
 * callback stored with its option. Declare options with Add or AddFlag first, then call Parse; an
 * empty result means go on, and Operands then holds the remaining arguments. Callbacks run as
 * their options are met, so those ahead of a bad option or of --help have already taken effect.
 */
#include "engine/core/CommandLine.h"

#include <getopt.h>

#include <cstdint>

#ifndef QUORNA_VERSION
#define QUORNA_VERSION "0"
#endif

namespace engine {

CommandLine::CommandLine(std::string program, std::string synopsis, std::string about)
    : program_(std::move(program)), synopsis_(std::move(synopsis)), about_(std::move(about)) {}

void CommandLine::Add(std::string name, std::string valueName, std::string help,
                      std::function<bool(const std::string&)> apply) {
    options_.push_back({std::move(name), std::move(valueName), std::move(help), std::move(apply)});
}

// The callback keeps a reference to `target`, so that variable must outlive any call to Parse.
void CommandLine::AddFlag(std::string name, std::string help, bool& target) {
    Add(std::move(name), "", std::move(help), [&target](const std::string&) {
        target = true;
        return true;
    });
}

std::string CommandLine::Version() {
    return QUORNA_VERSION;
}

bool CommandLine::ParseNumber(const std::string& text, uint64_t max, uint64_t& out) {
    // Nineteen digits stay below 10^19, under the 64-bit limit of about 1.8 * 10^19, so stoull
    // cannot overflow and throw. Longer text is refused even if it only has leading zeros. `out`
    // is left alone on failure.
    if (text.empty() || text.size() > 19) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    uint64_t n = std::stoull(text);
    if (n > max) return false;
    out = n;
    return true;
}

int CommandLine::UsageError(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program_.c_str(),
                 message.c_str(), program_.c_str());
    return kUsageError;
}

void CommandLine::PrintHelp(FILE* to) const {
    std::string usage = "usage: " + program_ + " ";
    std::string indent(usage.size(), ' ');
    std::string text = synopsis_;
    // Later synopsis lines are set under the first: for a program "pack", "usage: pack " is 12
    // characters, so 12 spaces go in after each newline.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        text.insert(at + 1, indent);
    }
    std::fprintf(to, "%s%s\n%s\n\noptions:\n", usage.c_str(), text.c_str(), about_.c_str());
    auto line = [to](const std::string& left, const std::string& help) {
        std::fprintf(to, "  %-24s %s\n", left.c_str(), help.c_str());
    };
    for (const Option& o : options_) {
        line("--" + o.name + (o.valueName.empty() ? "" : " " + o.valueName), o.help);
    }
    line("-h, --help", "show this help and exit");
    line("--version", "show the version and exit");
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    std::vector<option> longOptions;
    // Option i is returned as i + 0x100, so option 2 comes back as 0x102: above any character
    // code, and never taken for 'h', ':' or '?'.
    const int kHelp = 0x10000, kVersion = 0x10001;
    for (size_t i = 0; i < options_.size(); ++i) {
        longOptions.push_back({options_[i].name.c_str(),
                               options_[i].valueName.empty() ? no_argument : required_argument,
                               nullptr, int(i) + 0x100});
    }
    longOptions.push_back({"help", no_argument, nullptr, kHelp});
    longOptions.push_back({"version", no_argument, nullptr, kVersion});
    longOptions.push_back({nullptr, 0, nullptr, 0});

    operands_.clear();
    // getopt keeps its place in globals: start afresh, and let us word the messages.
    optind = 0;
    opterr = 0;
    for (;;) {
        // The leading ':' makes getopt_long return ':' for a missing value, which tells it apart
        // from the '?' of an unknown option.
        int c = getopt_long(argc, argv, ":h", longOptions.data(), nullptr);
        if (c == -1) break;
        std::string arg = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        if (c == 'h' || c == kHelp) {
            PrintHelp(stdout);
            return 0;
        }
        if (c == kVersion) {
            std::printf("%s %s\n", program_.c_str(), Version().c_str());
            return 0;
        }
        if (c == ':') return UsageError(arg.substr(0, arg.find('=')) + " needs a value");
        if (c == '?') return UsageError("unknown option " + arg.substr(0, arg.find('=')));
        const Option& o = options_[size_t(c - 0x100)];
        std::string value = optarg ? optarg : "";
        if (!o.apply(value)) {
            return UsageError("bad value for --" + o.name + (value.empty() ? "" : ": " + value));
        }
    }
    for (int i = optind; i < argc; ++i) operands_.push_back(argv[i]);
    return std::nullopt;
}

}  // namespace engine
