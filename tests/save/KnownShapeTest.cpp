// The shortcut reader for streams laid out the way the record is written: it must take the
// records the game writes, and for any stream it reads it must agree with the general reader,
// byte damage and odd but valid layouts included.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::optional<SavesValuesData> General(const Bytes& bytes) {
    auto read = engine::NrbfReader::Read(bytes);
    if (!read) return std::nullopt;
    std::string error;
    return SavesValuesData::FromGraph(*read.graph, error);
}

SaveValue Played() {
    SaveValue s;
    s.lanindex = 5;
    s.coins = -40;
    s.sound = false;
    s.rate = true;
    for (int w = 0; w < 9; ++w) s.indexSolvedWords[5].Add(w * 3);
    s.indexSolvedWords[5].RemoveAt(2);  // leaves a stale entry behind the count
    s.smallhint[1].Add(4);
    s.smallhint[1].Clear();  // capacity kept, nothing in it
    s.bighint[6].Add(1);
    s.etap[5] = 12;
    s.progress_ended_levels[5] = 3;
    return s;
}

void ExpectAgreement(const Bytes& bytes, const std::string& what) {
    auto fast = SavesValuesData::ReadKnownShape(bytes);
    if (!fast) return;
    auto general = General(bytes);
    ASSERT_TRUE(general) << what << ": the shortcut read a stream the general reader refuses";
    EXPECT_TRUE(*fast == *general) << what << ": the two readers disagree";
}

TEST(KnownShapeTest, WrittenRecordsAreReadByTheShortcutAsByTheGeneralReader) {
    for (const SaveValue& s : {SaveValue(), Played()}) {
        Bytes bytes = SavesValuesData(s).Serialize();
        auto fast = SavesValuesData::ReadKnownShape(bytes);
        ASSERT_TRUE(fast);
        EXPECT_TRUE(*fast == SavesValuesData(s));
        auto general = General(bytes);
        ASSERT_TRUE(general);
        EXPECT_TRUE(*fast == *general);
        EXPECT_EQ(fast->Serialize(), bytes);
    }
}

TEST(KnownShapeTest, DamagedStreamsNeverMakeTheReadersDisagree) {
    Bytes good = SavesValuesData(Played()).Serialize();
    for (size_t at = 0; at < good.size(); ++at) {
        for (uint8_t mask : {0x01, 0x02, 0x80, 0xff}) {
            Bytes bad = good;
            bad[at] ^= mask;
            ExpectAgreement(bad, "byte " + std::to_string(at) + " ^ " + std::to_string(mask));
        }
        ExpectAgreement(Bytes(good.begin(), good.begin() + std::ptrdiff_t(at)),
                        "cut at " + std::to_string(at));
        if (HasFailure()) return;
    }
    Bytes longer = good;
    longer.insert(longer.end(), {1, 2, 3});
    ExpectAgreement(longer, "bytes after the end");
    EXPECT_TRUE(SavesValuesData::ReadKnownShape(longer));
}

// Streams the shortcut has to judge beyond its fixed bytes: the backing arrays' ids, order and
// lengths, and the lists' counts.
TEST(KnownShapeTest, BackingArraysAreJudgedAsTheGeneralReaderJudgesThem) {
    Bytes good = SavesValuesData(SaveValue()).Serialize();
    // The last record before MessageEnd is a backing array; find where the arrays start.
    auto general = engine::NrbfReader::Read(good);
    ASSERT_TRUE(general);
    // Rebuild the tail by hand: the lists' part stays, the arrays are written as each case says.
    const size_t listsEnd = [&] {
        // Every list record ends with _size and _version; the arrays follow the 28th list.
        size_t tail = 0;
        for (const auto& obj : general.graph->objects) {
            if (obj.kind == engine::NrbfObject::Kind::PrimitiveArray && obj.id > 36) {
                tail += 1 + 4 + 4 + 1 + obj.bytes.size();
            }
        }
        return good.size() - 1 - tail;
    }();
    Bytes lists(good.begin(), good.begin() + std::ptrdiff_t(listsEnd));
    auto id = [&](size_t list) {
        // The _items reference of list `list` (0..27), counted back from the arrays.
        size_t at = listsEnd - (27 - list) * 22 - 12;
        return int32_t(uint32_t(lists[at]) | uint32_t(lists[at + 1]) << 8 |
                       uint32_t(lists[at + 2]) << 16 | uint32_t(lists[at + 3]) << 24);
    };
    std::vector<int32_t> ids;
    for (size_t l = 0; l < 28; ++l) {
        if (std::find(ids.begin(), ids.end(), id(l)) == ids.end()) ids.push_back(id(l));
    }
    ASSERT_GE(ids.size(), 2u);
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> arrays;  // (id, length), in stream order
        bool read;
    };
    std::vector<std::pair<int32_t, int32_t>> asWritten, reversed, missing, twice, extra, shortOne;
    for (size_t i = 0; i < ids.size(); ++i) {
        auto obj = general.graph->Find(ids[i]);
        asWritten.push_back({ids[i], obj->Length()});
    }
    reversed.assign(asWritten.rbegin(), asWritten.rend());
    missing.assign(asWritten.begin() + 1, asWritten.end());
    twice = asWritten;
    twice.push_back(asWritten[0]);
    extra = asWritten;
    extra.push_back({900, 3});
    shortOne = asWritten;
    for (auto& a : shortOne) a.second = 0;
    Bytes zeroId = lists;
    const Case cases[] = {
        {"as written", asWritten, true},
        {"in reverse order", reversed, true},
        {"one missing", missing, false},
        {"one twice", twice, false},
        {"one nobody uses", extra, true},
        {"all empty, under their lists' counts", shortOne, false},
        {"an id of a list", {{9, 4}}, false},
        {"id 0", {{0, 4}}, false},
    };
    for (const Case& c : cases) {
        engine::NrbfWriter w;
        w.Raw(lists);
        for (auto [arrayId, length] : c.arrays) {
            w.ArraySinglePrimitive(arrayId, std::vector<int32_t>(size_t(length), -1));
        }
        w.MessageEnd();
        Bytes bytes = w.Take();
        ExpectAgreement(bytes, c.what);
        std::string error;
        EXPECT_EQ(bool(SavesValuesData::Deserialize(bytes, error)), c.read) << c.what;
    }
}

}  // namespace
