/*
 * Drives the game's save code from short text scripts and gives each test a save folder to itself.
 * Play applies the steps to a SaveValue in memory and writes it out at the end, and also before a
 * step that works through the file. SetUp points the persistent data path at the test's folder, so
 * it has to run before Play.
 */
#include "SaveScript.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Translation.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace savetest {
namespace {

SaveValue::Lists& Field(SaveValue& s, const std::string& name) {
    if (name == "indexSolvedWords") return s.indexSolvedWords;
    if (name == "smallhint") return s.smallhint;
    if (name == "dopsmall") return s.dopsmall;
    if (name == "bighint") return s.bighint;
    // Throwing makes a misspelt field fail the test instead of quietly testing another record.
    throw std::invalid_argument("no list field " + name);
}

}  // namespace

SaveValue Play(const std::string& script) {
    SaveValue s;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string op, f;
        words >> op;
        if (op.empty() || op[0] == '#') continue;
        int a = 0, b = 0, c = 0;
        auto L = [&](int i) -> size_t { return size_t(i); };
        // In the branches below the comma finishes the reads before the values are used. For
        // example "set dopsmall 2 3 -1" gives f = dopsmall, a = 2, b = 3, c = -1 and so calls
        // s.dopsmall[2].Set(3, -1).
        if (op == "coins")
            words >> s.coins;
        else if (op == "lanindex")
            words >> s.lanindex;
        else if (op == "sound")
            words >> a, s.sound = a == 1;
        else if (op == "rate")
            words >> a, s.rate = a == 1;
        else if (op == "ended")
            words >> a >> b, s.progress_ended_levels[L(a)] = b;
        else if (op == "etap")
            words >> a >> b, s.etap[L(a)] = b;
        else if (op == "add")
            words >> f >> a >> b, Field(s, f)[L(a)].Add(b);
        else if (op == "set")
            words >> f >> a >> b >> c, Field(s, f)[L(a)].Set(b, c);
        else if (op == "removeat")
            words >> f >> a >> b, Field(s, f)[L(a)].RemoveAt(b);
        else if (op == "remove")
            words >> f >> a >> b, Field(s, f)[L(a)].Remove(b);
        else if (op == "clear")
            words >> f >> a, Field(s, f)[L(a)].Clear();
        else if (op == "deleteprogress") {
            words >> a;
            // DeleteProgress loads the record from the file, so the steps played so far must be
            // there first.
            s.ValueSave();
            int before = Translation::languageindex;
            // DeleteProgress takes no argument, so the language is handed over in the shared
            // static and put back afterwards.
            Translation::languageindex = a;
            s.DeleteProgress();
            Translation::languageindex = before;
        } else {
            throw std::invalid_argument("unknown step " + op);
        }
    }
    // An empty script saves too, so there is a file to read after any completed Play.
    s.ValueSave();
    return s;
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
    // A file that cannot be opened reads as no bytes, without an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void SaveFolderTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("quorna-save-" + std::to_string(getpid()) + "-" +
                                       info->test_suite_name() + "-" + info->name());
    // A folder left by an earlier run with the same process id and test name would otherwise leak
    // old files into this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    // The path is static and would outlive the test, so it is cleared at both ends.
    SavesXMLLogic::path.clear();
    engine::Log::SetQuiet(true);
    engine::Log::Clear();
}

void SaveFolderTest::TearDown() {
    SavesXMLLogic::path.clear();
    std::error_code ec;
    // With the error code a failed cleanup does not throw out of TearDown.
    fs::remove_all(dir, ec);
}

}  // namespace savetest
