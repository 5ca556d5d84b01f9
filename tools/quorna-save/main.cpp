// quorna-save: prints a save file as JSON, writes one from JSON, or writes the new-player record.
//   quorna-save dump FILE
//   quorna-save write --from JSON --to FILE
//   quorna-save new FILE
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Scripts/Saves/AtomicFile.h"
#include "Scripts/Saves/SaveValue.h"
#include "tools/quorna-save/SaveJson.h"

namespace {

int Usage() {
    std::cerr << "usage: quorna-save dump FILE\n"
                 "       quorna-save write --from JSON --to FILE\n"
                 "       quorna-save new FILE\n";
    return 2;
}

int Write(const SavesValuesData& record, const std::string& to) {
    std::string error;
    if (!AtomicFile::Replace(to, record.Serialize(), error)) {
        std::cerr << "quorna-save: " << error << "\n";
        return 1;
    }
    return 0;
}

int Dump(const std::string& file) {
    std::string error;
    auto bytes = AtomicFile::Read(file, error);
    if (!bytes) {
        std::cerr << "quorna-save: " << error << "\n";
        return 1;
    }
    auto record = SavesValuesData::Deserialize(*bytes, error);
    if (!record) {
        std::cerr << "quorna-save: " << file << ": " << error << "\n";
        return 1;
    }
    std::cout << SaveJson::ToJson(*record).dump(2) << "\n";
    return 0;
}

int FromJson(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        std::cerr << "quorna-save: cannot open " << from << "\n";
        return 1;
    }
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        std::cerr << "quorna-save: " << from << " is no valid JSON\n";
        return 1;
    }
    std::string error;
    auto record = SaveJson::FromJson(json, error);
    if (!record) {
        std::cerr << "quorna-save: " << from << ": " << error << "\n";
        return 1;
    }
    return Write(*record, to);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
    if (args.size() == 2 && args[0] == "new") return Write(SavesValuesData(SaveValue()), args[1]);
    if (args.size() == 5 && args[0] == "write") {
        std::string from, to;
        for (size_t i = 1; i + 1 < args.size(); i += 2) {
            if (args[i] == "--from")
                from = args[i + 1];
            else if (args[i] == "--to")
                to = args[i + 1];
        }
        if (!from.empty() && !to.empty()) return FromJson(from, to);
    }
    return Usage();
}
