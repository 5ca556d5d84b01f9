// Runs an automation script against a GameRunner: one command a line (`#` starts a comment),
// arguments separated by blanks, an argument with blanks in double quotes. Commands: wait SECONDS,
// frames N, tap SELECTOR (fails, naming it, when something else lies on top of the button),
// expect SELECTOR TEXT, screenshot FILE, dump FILE, and raw input in canvas pixels, which taps
// whatever is on top: click X Y [finger], drag X1 Y1 X2 Y2 SECONDS [finger], wheel STEPS X Y,
// key NAME (SDL's key names; "back" is the back key).
// Exit codes: 0 every line succeeded (or the game quit, which ends the run), 3 a line failed,
// 2 the script is malformed (nothing is run then).
// A driver runs one frame a Step, so a host gives a script its frames like any other: the
// browser's never waits for a whole script inside one of its callbacks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/FramePlan.h"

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

    ScriptDriver(GameRunner& runner, std::vector<Command> commands);

    // Runs the script on: the commands that take no frame, up to and including the next frame.
    // False once the script is over (every line done, a line failed or the game quit), with no
    // frame run; Result() and Message() then tell how it ended.
    bool Step();
    bool Done() const { return done_; }
    int Result() const { return result_; }
    // Which line failed and why; empty when none did.
    const std::string& Message() const { return message_; }

    // Runs the whole of `script`; `message` says which line failed and why. Relative FILE
    // arguments are taken from the current directory.
    static int Run(GameRunner& runner, const std::string& script, std::string& message);
    static int RunFile(GameRunner& runner, const std::string& path, std::string& message);
    // Reads and parses a script file; nullopt (kMalformed) with `message` when it cannot.
    static std::optional<std::vector<Command>> Load(const std::string& path, std::string& message);

private:
    // Starts the next command: a plan of frames, or nothing for one that takes none. False
    // when it failed.
    bool Begin(const Command& c);
    void Finish(int result, std::string message = {});

    GameRunner& runner_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    std::optional<FramePlan> plan_;
    int frame_ = 0;
    bool done_ = false;
    int result_ = kOk;
    std::string message_;
};

}  // namespace engine
