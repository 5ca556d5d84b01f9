/*
 * Converts the save record to JSON and back, keeping the unused part of each list's backing array
 * as well as its elements. Both directions walk the four hint and word fields by index, through a
 * table of key names and a matching table of members. Reading goes through a small checker that
 * stops at the first problem and leaves its message in the caller's error string. The caller gets
 * a record only if every check passed, so a partly filled one never gets out.
 */
#include "tools/quorna-save/SaveJson.h"

#include <cstdint>

using nlohmann::json;

namespace {

// The order has to match the array in ListsOf, as both are indexed by the same f. A new field
// needs an entry in both and a higher bound in the loops of ToJson and FromJson.
const char* const kListFields[4] = {"indexSolvedWords", "smallhint", "dopsmall", "bighint"};

// Returns a reference into d, so FromJson can fill the record through it. f must be 0 to 3; it is
// not checked.
SavesValuesData::Lists& ListsOf(SavesValuesData& d, int f) {
    SavesValuesData::Lists* all[4] = {&d.indexSolvedWords, &d.smallhint, &d.dopsmall, &d.bighint};
    return *all[f];
}

// Splits the backing array at Count. With elements 3 and 9 in an array 3, 9, 9, 0, items is [3,9],
// tail is [9,0] and capacity is 4.
json ListJson(const engine::Int32List& list) {
    const auto& backing = list.Backing();
    return {{"items", json(std::vector<int32_t>(list.Items().begin(), list.Items().end()))},
            {"capacity", list.Capacity()},
            {"version", list.Version()},
            {"tail", json(std::vector<int32_t>(backing.begin() + list.Count(), backing.end()))}};
}

// Each check returns true, or false with the reason in error. That string must be empty at the
// start, because Seven and List take an empty one to mean that the key was missing.
struct Reader {
    std::string& error;

    bool Fail(std::string what) {
        error = std::move(what);
        return false;
    }

    // Reads through 64 bits, so 3000000000 is reported as out of range instead of wrapping. A
    // number written as 3.0 is a float to the JSON library and is refused.
    bool Int(const json& j, const std::string& key, int& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return Fail("\"" + key + "\" is no integer");
        auto v = it->get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return Fail("\"" + key + "\" is out of range");
        out = int(v);
        return true;
    }

    bool Bool(const json& j, const std::string& key, bool& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_boolean()) return Fail("\"" + key + "\" is no boolean");
        out = it->get<bool>();
        return true;
    }

    bool Ints(const json& j, const std::string& where, std::vector<int32_t>& out) {
        if (!j.is_array()) return Fail(where + " is no array");
        out.clear();
        for (const auto& v : j) {
            if (!v.is_number_integer()) return Fail(where + " holds a non-integer");
            auto x = v.get<int64_t>();
            if (x < INT32_MIN || x > INT32_MAX) return Fail(where + " holds a value out of range");
            out.push_back(int32_t(x));
        }
        return true;
    }

    // A failed Ints has already left its own message, which is kept; error is still empty only
    // when the key was not found.
    bool Seven(const json& j, const std::string& key, std::array<int, 7>& out) {
        std::vector<int32_t> v;
        auto it = j.find(key);
        if (it == j.end() || !Ints(*it, "\"" + key + "\"", v)) {
            return error.empty() ? Fail("\"" + key + "\" is missing") : false;
        }
        if (v.size() != 7) return Fail("\"" + key + "\" needs seven entries");
        std::copy(v.begin(), v.end(), out.begin());
        return true;
    }

    bool List(const json& j, const std::string& where, engine::Int32List& out) {
        if (!j.is_object()) return Fail(where + " is no list object");
        std::vector<int32_t> items, tail;
        int capacity = 0, version = 0;
        if (!j.contains("items") || !Ints(j["items"], where + ".items", items)) {
            return error.empty() ? Fail(where + ".items is missing") : false;
        }
        if (!Int(j, "capacity", capacity) || !Int(j, "version", version)) {
            // Int knows just the key, so the list's place is put in front, giving for example:
            // smallhint[2]: "capacity" is out of range.
            error = where + ": " + error;
            return false;
        }
        if (j.contains("tail")) {
            if (!Ints(j["tail"], where + ".tail", tail)) return false;
        } else {
            // Without a tail the spare room is taken as zeros: capacity 8 with 3 items gives 5 of
            // them. The max stops a capacity below the item count from becoming a huge size; the
            // length check further down then refuses it.
            tail.assign(size_t(std::max<int64_t>(0, int64_t(capacity) - int64_t(items.size()))), 0);
        }
        // The runtime's lists only ever have these lengths: 0, 4, 8, 16, ...
        bool grown = capacity == 0 || (capacity >= 4 && (capacity & (capacity - 1)) == 0);
        // A power of two shares no bit with the number below it: 8 & 7 is 0 and passes, 12 & 11 is
        // 8 and fails. 1, 2 and negative values fail the test for at least 4.
        if (!grown) return Fail(where + ": capacity " + std::to_string(capacity) + " is no list's");
        if (items.size() + tail.size() != size_t(capacity)) {
            return Fail(where + ": items and tail must fill the capacity of " +
                        std::to_string(capacity));
        }
        // The element count has to be taken before the tail is appended, since afterwards items
        // holds the whole backing array.
        int32_t size = int32_t(items.size());
        items.insert(items.end(), tail.begin(), tail.end());
        out = engine::Int32List::FromState(std::move(items), size, version);
        return true;
    }
};

}  // namespace

json SaveJson::ToJson(const SavesValuesData& d) {
    json j = {{"lanindex", d.lanindex},
              {"coins", d.coins},
              {"sound", d.sound},
              {"rate", d.rate},
              {"progress_ended_levels", d.progress_ended_levels},
              {"etap", d.etap}};
    for (int f = 0; f < 4; ++f) {
        json lists = json::array();
        // The const_cast only lets ToJson share ListsOf with FromJson; the lists are just read
        // here.
        for (const auto& list : ListsOf(const_cast<SavesValuesData&>(d), f)) {
            lists.push_back(ListJson(list));
        }
        j[kListFields[f]] = std::move(lists);
    }
    return j;
}

std::optional<SavesValuesData> SaveJson::FromJson(const json& j, std::string& error) {
    error.clear();
    if (!j.is_object()) {
        error = "the JSON is no object";
        return std::nullopt;
    }
    SavesValuesData d;
    Reader r{error};
    // The chain stops at the first failure, so error describes that one. Keys that are not asked
    // for are ignored.
    if (!r.Int(j, "lanindex", d.lanindex) || !r.Int(j, "coins", d.coins) ||
        !r.Bool(j, "sound", d.sound) || !r.Bool(j, "rate", d.rate) ||
        !r.Seven(j, "progress_ended_levels", d.progress_ended_levels) ||
        !r.Seven(j, "etap", d.etap)) {
        return std::nullopt;
    }
    for (int f = 0; f < 4; ++f) {
        auto it = j.find(kListFields[f]);
        // The size check also keeps the index l within the array in the loop below.
        if (it == j.end() || !it->is_array() || it->size() != 7) {
            error = std::string("\"") + kListFields[f] + "\" needs seven lists";
            return std::nullopt;
        }
        for (size_t l = 0; l < 7; ++l) {
            std::string where = std::string(kListFields[f]) + "[" + std::to_string(l) + "]";
            if (!r.List((*it)[l], where, ListsOf(d, f)[l])) return std::nullopt;
        }
    }
    return d;
}
