/*
 * Runs an automation script in two stages. The text is first split into arguments and checked as a
 * whole, so a malformed last line stops the script before its first command runs. The driver then
 * works through the commands: those that need time become a frame plan, played one engine frame
 * per step, while the others act at once between frames. A quit request, a failed command or the
 * end of the list finishes the run and settles its result and message.
 */
#include "engine/runtime/ScriptDriver.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/render/SdlInput.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/GameRunner.h"
#include "engine/runtime/Selector.h"

namespace engine {
namespace {

// Accepts 0 to 86400. The whole string must be used up, so "1.5s" fails at the "s"; the finite
// check turns away "inf" and "nan", which strtod accepts. `out` may be overwritten even on
// failure.
bool ParseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // fail a good number.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out) && out >= 0 && out <= 86400;
}

bool ParseCount(const std::string& s, long& out) {
    // Nine digits at most keep the value at 999999999 or below, so stol cannot overflow and the
    // later cast to int is lossless.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    out = std::stol(s);
    return true;
}

bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// A canvas point: x in [0, 720], y in [0, 1280].
bool ParsePoint(const std::string& x, const std::string& y) {
    double px, py;
    return ParseNumber(x, px) && ParseNumber(y, py) && px >= 0 && px <= 720 && py >= 0 &&
           py <= 1280;
}

// Takes -1000 to 1000 without 0. The sign is removed first because ParseCount accepts digits only:
// "-3" is parsed as 3 and then negated. An empty string fails in ParseCount, before s[0] is read
// again.
bool ParseSteps(const std::string& s, long& out) {
    std::string digits = !s.empty() && (s[0] == '-' || s[0] == '+') ? s.substr(1) : s;
    if (!ParseCount(digits, out) || out == 0 || out > 1000) return false;
    if (s[0] == '-') out = -out;
    return true;
}

// `click X Y` and `drag ... SECONDS` end in an optional "finger" (a touch, not the mouse).
bool WithFinger(const std::vector<std::string>& a, size_t n) {
    // The 2 stands for the command's name and the word "finger": `click 10 20 finger` has n = 2
    // and four entries.
    return a.size() == n + 2 && a.back() == "finger";
}

std::string Quote(const std::string& s) {
    return s.find(' ') == std::string::npos ? s : "\"" + s + "\"";
}

std::string Describe(const ScriptDriver::Command& c) {
    std::string out;
    for (const auto& a : c.args) out += (out.empty() ? "" : " ") + Quote(a);
    return "line " + std::to_string(c.line) + " (" + out + ")";
}

// Why the command is malformed, or "" when it is well formed.
std::string Check(const std::vector<std::string>& a) {
    // Needs at least one argument; Parse skips empty lines before calling this.
    const std::string& cmd = a[0];
    // Counts arguments without the command's name. It has to come first in each condition below,
    // since it guards the indexing that follows it.
    auto count = [&](size_t n) { return a.size() == n + 1; };
    // These only receive parsed values that are then dropped; Begin converts the strings again
    // when the command runs.
    double secs;
    long n;
    if (cmd == "wait") return count(1) && ParseSeconds(a[1], secs) ? "" : "wait takes SECONDS";
    if (cmd == "frames") return count(1) && ParseCount(a[1], n) ? "" : "frames takes a count N";
    if (cmd == "key") {
        return count(1) && SdlInput::KeyFromName(a[1])
                   ? ""
                   : "key takes a key's SDL name (Down, Return, A, Backspace, Shift+Tab) or "
                     "\"back\"";
    }
    if (cmd == "click") {
        return (count(2) || WithFinger(a, 2)) && ParsePoint(a[1], a[2])
                   ? ""
                   : "click takes X Y in the 720x1280 canvas [finger]";
    }
    if (cmd == "drag") {
        return (count(5) || WithFinger(a, 5)) && ParsePoint(a[1], a[2]) && ParsePoint(a[3], a[4]) &&
                       ParseSeconds(a[5], secs)
                   ? ""
                   : "drag takes X1 Y1 X2 Y2 in the 720x1280 canvas, SECONDS [finger]";
    }
    if (cmd == "wheel") {
        return count(3) && ParseSteps(a[1], n) && ParsePoint(a[2], a[3])
                   ? ""
                   : "wheel takes STEPS (not 0) and X Y in the 720x1280 canvas";
    }
    if (cmd == "tap") return count(1) && Selector::Parse(a[1]) ? "" : "tap takes a SELECTOR";
    if (cmd == "expect") {
        return count(2) && Selector::Parse(a[1]) ? "" : "expect takes a SELECTOR and a TEXT";
    }
    if (cmd == "screenshot" || cmd == "dump") return count(1) ? "" : cmd + " takes a FILE";
    return "unknown command \"" + cmd + "\"";
}

// Does no checking of its own: the strings it gets have already passed ParsePoint.
float Number(const std::string& s) {
    return float(std::strtod(s.c_str(), nullptr));
}

}  // namespace

// Splits on blanks outside quotes. Quotes may open in the middle of an argument, so `text="Play
// now"` gives the single argument text=Play now. An unclosed quote gives nullopt, while a blank or
// comment line gives an empty list.
std::optional<std::vector<std::string>> ScriptDriver::SplitLine(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool inToken = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // Backslash escapes count only inside quotes, and only before a quote, a backslash or
            // an n; before another character the backslash is kept as it is.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                cur += line[++i];
            } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                // A label of two lines ("Please wait" over its percentage) is expected whole.
                cur += '\n';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
            continue;
        }
        // The carriage return counts as a blank so that scripts with Windows line ends do not get
        // it stuck to their last argument.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inToken) out.push_back(cur);
            cur.clear();
            inToken = false;
            continue;
        }
        // A '#' only starts a comment at the start of an argument: "text=AB#2" is a selector.
        if (c == '#' && !inToken) break;
        // Tracked apart from `cur` so that "" yields an empty argument, which `expect` needs to
        // compare with an empty label.
        inToken = true;
        if (c == '"')
            quoted = true;
        else
            cur += c;
    }
    if (quoted) return std::nullopt;
    if (inToken) out.push_back(cur);
    return out;
}

// Stops at the first bad line and reports only that one.
std::optional<std::vector<ScriptDriver::Command>> ScriptDriver::Parse(const std::string& script,
                                                                      std::string& error) {
    std::vector<Command> out;
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so messages match the line numbers in the
        // script.
        ++number;
        auto args = SplitLine(line);
        if (!args) {
            error = "line " + std::to_string(number) + ": unclosed quote";
            return std::nullopt;
        }
        if (args->empty()) continue;
        std::string why = Check(*args);
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        out.push_back({number, std::move(*args)});
    }
    return out;
}

ScriptDriver::ScriptDriver(GameRunner& runner, std::vector<Command> commands)
    : runner_(runner), commands_(std::move(commands)) {}

// Dropping the plan leaves its remaining frames unplayed, and `done_` makes later calls to Step
// return false at once.
void ScriptDriver::Finish(int result, std::string message) {
    done_ = true;
    result_ = result;
    message_ = std::move(message);
    plan_.reset();
}

// Expects a command that passed Check, as it indexes and converts arguments without testing them.
// It either leaves a plan for Step to play or completes the command here without a frame. A
// non-empty `why` is the sign of failure.
bool ScriptDriver::Begin(const Command& c) {
    Automation& run = runner_.Automate();
    const auto& a = c.args;
    const std::string& cmd = a[0];
    std::string why;
    if (cmd == "wait") {
        plan_ = run.Wait(std::strtod(a[1].c_str(), nullptr));
    } else if (cmd == "frames") {
        plan_ = run.Frames(int(std::stol(a[1])));
    } else if (cmd == "key") {
        plan_ = run.Key(a[1]);
    } else if (cmd == "click") {
        // Four entries mean the optional "finger" was given; for `drag` below it is seven.
        plan_ = run.Click(Number(a[1]), Number(a[2]), a.size() == 4);
    } else if (cmd == "drag") {
        plan_ = run.DragOver(Number(a[1]), Number(a[2]), Number(a[3]), Number(a[4]),
                             std::strtod(a[5].c_str(), nullptr), a.size() == 7);
    } else if (cmd == "wheel") {
        plan_ = run.Wheel(int(std::stol(a[1])), Number(a[2]), Number(a[3]));
    } else if (cmd == "tap") {
        plan_ = run.Tap(a[1], &why);
    } else if (cmd == "expect") {
        // The label is read once, with no waiting, so a script must let enough frames pass before
        // it expects a change.
        auto text = run.TextOf(a[1]);
        if (!text)
            why = "no active text label matches " + a[1];
        else if (*text != a[2])
            why = "reads \"" + *text + "\", not \"" + a[2] + "\"";
    } else if (cmd == "screenshot") {
        // A fallback text is needed here because an empty `why` would count as success.
        if (!run.Screenshot(a[1], &why) && why.empty()) why = "no screenshot";
    } else if (cmd == "dump") {
        if (!run.Dump(a[1])) why = "cannot write " + a[1];
    }
    if (!why.empty()) {
        Finish(kFailed, Describe(c) + " failed: " + why);
        return false;
    }
    frame_ = 0;
    return true;
}

// Plays at most one engine frame per call and returns true if it did, false once the run is over.
// Commands without frames are worked through in the same call. If a plan of 2 frames is followed
// by a last `expect`, calls one and two play the frames, and call three runs the `expect`, finds
// no more commands and returns false.
bool ScriptDriver::Step() {
    while (!done_) {
        // The game quit (the back key): the run is over.
        if (runner_.QuitRequested()) {
            // Commands still waiting are dropped, and the result is kOk even so.
            Finish(kOk);
            break;
        }
        if (plan_ && frame_ < plan_->frames) {
            plan_->Before(frame_);
            runner_.Frames(1);
            plan_->After(frame_);
            ++frame_;
            return true;
        }
        // Reached when there is no plan or its frames are used up. Clearing it keeps the old plan
        // from being replayed after a command that makes none.
        plan_.reset();
        if (next_ == commands_.size()) {
            Finish(kOk);
            break;
        }
        // The return value is not needed: a failure has called Finish, so the loop ends on
        // `done_`.
        Begin(commands_[next_++]);
    }
    return false;
}

namespace {

int RunThrough(GameRunner& runner, std::optional<std::vector<ScriptDriver::Command>> commands,
               std::string& message) {
    // Parse or Load has already put the reason in `message`, so it is left untouched.
    if (!commands) return ScriptDriver::kMalformed;
    ScriptDriver driver(runner, std::move(*commands));
    // The body is empty because Step does the work; the script plays to its end within this call.
    while (driver.Step()) {
    }
    message = driver.Message();
    return driver.Result();
}

}  // namespace

int ScriptDriver::Run(GameRunner& runner, const std::string& script, std::string& message) {
    return RunThrough(runner, Parse(script, message), message);
}

std::optional<std::vector<ScriptDriver::Command>> ScriptDriver::Load(const std::string& path,
                                                                     std::string& message) {
    // Binary mode passes the bytes on unchanged; SplitLine deals with carriage returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message = "cannot read the script " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), message);
}

// An unreadable file and a malformed script both return kMalformed; the message tells them apart.
int ScriptDriver::RunFile(GameRunner& runner, const std::string& path, std::string& message) {
    return RunThrough(runner, Load(path, message), message);
}

}  // namespace engine
