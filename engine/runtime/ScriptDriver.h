// Runs an automation script against a GameRunner: one command a line (`#` starts a comment),
// arguments separated by blanks, an argument with blanks in double quotes. Commands: wait SECONDS,
// frames N, tap SELECTOR (fails, naming it, when something else lies on top of the button),
// expect SELECTOR TEXT, screenshot FILE, dump FILE, and raw input in canvas pixels, which taps
// whatever is on top: click X Y [finger], drag X1 Y1 X2 Y2 SECONDS [finger], wheel STEPS X Y,
// key NAME (SDL's key names; "back" is the back key).
// Exit codes: 0 every line succeeded (or the game quit, which ends the run), 3 a line failed,
// 2 the script is malformed (nothing is run then).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameRunner;

class ScriptDriver {
public:
    static constexpr int kOk = 0;
    static constexpr int kMalformed = 2;
    static constexpr int kFailed = 3;

    struct Command {
        int line;
        std::vector<std::string> args;  // args[0] is the command
    };

    // Parses the whole script; on a malformed line returns nullopt with `error` naming it.
    static std::optional<std::vector<Command>> Parse(const std::string& script, std::string& error);
    // Splits one line into arguments; nullopt on an unclosed quote.
    static std::optional<std::vector<std::string>> SplitLine(const std::string& line);

    // Runs `script`; `message` says which line failed and why. Relative FILE arguments are taken
    // from the current directory.
    static int Run(GameRunner& runner, const std::string& script, std::string& message);
    static int RunFile(GameRunner& runner, const std::string& path, std::string& message);
};

}  // namespace engine
