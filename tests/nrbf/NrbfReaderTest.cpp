// The MS-NRBF reader on good streams (forward references, shared class metadata, inline
// records) and on hostile ones: each must end in a clear error, never a crash or a huge
// allocation.
#include <gtest/gtest.h>

#include <functional>

#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"

using namespace engine;

namespace {

using Bytes = std::vector<uint8_t>;

// Takes ints so that record codes, counts and characters can share one braced list; each is cut to
// its low byte.
void Raw(Bytes& b, std::initializer_list<int> bytes) {
    for (int x : bytes) b.push_back(uint8_t(x));
}
// Writes the low byte first, so 300 becomes 2C 01 00 00. The shift is done on the unsigned value,
// which turns -1 into four FF bytes.
void I32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// A header for root 1, whatever `body` writes, and (unless told not to) MessageEnd.
Bytes Stream(const std::function<void(NrbfWriter&, Bytes&)>& body, bool end = true) {
    NrbfWriter w;
    w.Header(1);
    Bytes b = w.Take();
    // The body gets a writer and a raw buffer, and the writer's records go into the stream first
    // whatever order the body used them in. A body should therefore keep to one of the two, or its
    // records end up out of order.
    NrbfWriter part;
    Bytes tail;
    body(part, tail);
    Bytes written = part.Take();
    b.insert(b.end(), written.begin(), written.end());
    b.insert(b.end(), tail.begin(), tail.end());
    if (end) b.push_back(uint8_t(NrbfRecord::MessageEnd));
    return b;
}

// The values after a class record follow this order: x as a bare Int32, then name as a record of
// its own, which may be a string, a reference or a null.
const NrbfWriter::Member kPoint[2] = {
    {"x", NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, 0},
    {"name", NrbfBinaryType::String, NrbfPrimitive::None, {}, 0},
};

TEST(NrbfReaderTest, ReadsForwardReferencesSharedMetadataAndInlineRecords) {
    Bytes in = Stream([](NrbfWriter& w, Bytes&) {
        w.Library(2, "Game, Version=1.0.0.0");
        // An object array whose first element points to an object written after it.
        w.BinaryArray(1, 4, NrbfBinaryType::Class, "Point", 2);
        // Element 0 names object 4, which is written only after the array is complete, so the
        // reader cannot resolve it on the spot.
        w.MemberReference(4);
        // This object stands inside the array as element 1, and its record also carries the member
        // layout that object 4 reuses.
        w.ClassWithMembersAndTypes(3, "Point", kPoint, 2);
        w.Int32(-7);
        w.String(5, "first");
        // The two nulls fill elements 2 and 3, which completes the array; the next record is at
        // top level again.
        w.ObjectNull();
        w.ObjectNull();
        // Object 4 borrows the class name and members of object 3, so only its values follow.
        w.ClassWithId(4, 3);
        w.Int32(11);
        w.MemberReference(5);  // the same string, shared
    });
    auto read = NrbfReader::Read(in);
    ASSERT_TRUE(read) << read.error;
    const NrbfGraph& g = *read.graph;
    const NrbfObject* root = g.Root();
    ASSERT_TRUE(root);
    ASSERT_EQ(root->Length(), 4);
    const NrbfObject* later = g.Deref(root->values[0]);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->ClassName(), "Point");
    EXPECT_EQ(later->Member("x")->AsInt32(), 11);
    EXPECT_EQ(g.Deref(later->Member("name"))->bytes, "first");
    const NrbfObject* inlined = g.Deref(root->values[1]);
    ASSERT_TRUE(inlined);
    EXPECT_EQ(inlined->Member("x")->AsInt32(), -7);
    EXPECT_TRUE(root->values[2].IsNull());
    EXPECT_TRUE(root->values[3].IsNull());
    EXPECT_EQ(g.LibraryName(2), "Game, Version=1.0.0.0");
}

TEST(NrbfReaderTest, RunsOfNullsFillTheirArray) {
    Bytes in = Stream([](NrbfWriter&, Bytes& b) {
        Raw(b, {int(NrbfRecord::ArraySingleObject)});
        I32(b, 1);
        I32(b, 300);
        // 255 is the most a one-byte count can hold. With the 44 that follow, 299 of the 300 slots
        // are null and the last is left for the boolean.
        Raw(b, {int(NrbfRecord::ObjectNullMultiple256), 255});
        Raw(b, {int(NrbfRecord::ObjectNullMultiple)});
        I32(b, 44);
        Raw(b, {int(NrbfRecord::MemberPrimitiveTyped), int(NrbfPrimitive::Boolean), 1});
    });
    auto read = NrbfReader::Read(in);
    ASSERT_TRUE(read) << read.error;
    const auto& values = read.graph->Root()->values;
    ASSERT_EQ(values.size(), 300u);
    // The last null and the value right after it: a run counted one too long or too short would
    // shift this boundary.
    EXPECT_TRUE(values[298].IsNull());
    EXPECT_TRUE(values[299].IsBoolean() && values[299].AsBoolean());
}

TEST(NrbfReaderTest, RefusesHostileStreamsWithAReason) {
    // An array with one element that refers to `ref`, the smallest object that can point at
    // another; the missing reference and the cycles are built from it.
    auto cls = [](NrbfWriter& w, int32_t id, int32_t ref) {
        w.BinaryArray(id, 1, NrbfBinaryType::Object, {});
        w.MemberReference(ref);
    };
    struct Case {
        const char* name;
        Bytes in;
        // A fragment that the reader's message has to contain, so each stream must fail for its
        // own reason and not just fail.
        const char* error;
    } cases[] = {
        {"empty input", {}, "truncated"},
        {"no header", {uint8_t(NrbfRecord::MessageEnd)}, "does not start"},
        {"no MessageEnd", Stream([](NrbfWriter& w, Bytes&) { w.String(1, "x"); }, false),
         "truncated"},
        {"unknown record", Stream([](NrbfWriter&, Bytes& b) { Raw(b, {0x63}); }), "unknown record"},
        {"value at top level", Stream([](NrbfWriter& w, Bytes&) { w.MemberReference(1); }),
         "outside any object"},
        {"primitive array of 2^31-1", Stream([](NrbfWriter&, Bytes& b) {
             Raw(b, {int(NrbfRecord::ArraySinglePrimitive)});
             I32(b, 1);
             // The length promises 2^31-1 eight-byte values, about 16 GiB, but no element follows.
             // The reader has to notice this before it sets memory aside.
             I32(b, 0x7fffffff);
             Raw(b, {int(NrbfPrimitive::Int64)});
         }),
         "truncated"},
        {"object array of 2^31-1 in one run of nulls", Stream([](NrbfWriter&, Bytes& b) {
             Raw(b, {int(NrbfRecord::ArraySingleObject)});
             I32(b, 1);
             I32(b, 0x7fffffff);
             Raw(b, {int(NrbfRecord::ObjectNullMultiple)});
             // Here the stream is not short: a run of five bytes covers the whole length, so
             // comparing the length with the bytes left is not enough.
             I32(b, 0x7fffffff);
         }),
         "claims more"},
        {"string of 2^31-1", Stream([](NrbfWriter&, Bytes& b) {
             Raw(b, {int(NrbfRecord::BinaryObjectString)});
             I32(b, 1);
             // The length comes in groups of seven bits, low group first: four full groups give 28
             // set bits and the final 7 adds the top three, making 2^31-1. One character follows.
             Raw(b, {0xff, 0xff, 0xff, 0xff, 0x07, 'a'});
         }),
         "truncated"},
        {"class of 2^31-1 members", Stream([](NrbfWriter&, Bytes& b) {
             Raw(b, {int(NrbfRecord::SystemClassWithMembers)});
             I32(b, 1);
             // The class name, as a length of 1 and its letter; the member count comes next.
             Raw(b, {1, 'C'});
             I32(b, 0x7fffffff);
         }),
         "truncated"},
        {"negative length", Stream([](NrbfWriter&, Bytes& b) {
             Raw(b, {int(NrbfRecord::ArraySingleObject)});
             I32(b, 1);
             I32(b, -1);
         }),
         "negative"},
        {"duplicate id", Stream([](NrbfWriter& w, Bytes&) {
             w.String(1, "a");
             w.String(1, "b");
         }),
         "appears twice"},
        {"reference to a missing id", Stream([&](NrbfWriter& w, Bytes&) { cls(w, 1, 9); }),
         "missing object 9"},
        {"self reference", Stream([&](NrbfWriter& w, Bytes&) { cls(w, 1, 1); }), "cycle"},
        {"cycle of three", Stream([&](NrbfWriter& w, Bytes&) {
             // 1 leads to 2, 2 to 3 and 3 back to 2. The root is not on the loop itself, so
             // looking only for a way back to the root would miss it.
             cls(w, 1, 2);
             cls(w, 2, 3);
             cls(w, 3, 2);
         }),
         "cycle"},
        {"missing root", Stream([](NrbfWriter& w, Bytes&) { w.String(7, "x"); }), "root object"},
        {"run of nulls past the end", Stream([](NrbfWriter&, Bytes& b) {
             Raw(b, {int(NrbfRecord::ArraySingleObject)});
             I32(b, 1);
             I32(b, 2);
             // Three nulls for an array of two.
             Raw(b, {int(NrbfRecord::ObjectNullMultiple256), 3});
         }),
         "past the end"},
        {"metadata never defined", Stream([](NrbfWriter& w, Bytes&) { w.ClassWithId(1, 5); }),
         "not defined"},
        {"library never defined", Stream([](NrbfWriter& w, Bytes&) {
             // The class names library 2, which no record defines. Its two values are complete, so
             // the library is all that is wrong.
             w.ClassWithMembersAndTypes(1, "Point", kPoint, 2);
             w.Int32(0);
             w.ObjectNull();
         }),
         "library 2"},
        {"other format version",
         {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 0, 0, 0, 0},
         "version"},
        {"nesting without end", Stream([](NrbfWriter&, Bytes& b) {
             // Each array's only element is the next array, so none of the 200 is ever complete.
             // The depth limit has to stop the reader before the input runs out, or the error
             // would be a different one.
             for (int i = 1; i <= 200; ++i) {
                 Raw(b, {int(NrbfRecord::ArraySingleObject)});
                 I32(b, i);
                 I32(b, 1);
             }
         }),
         "nest too deeply"},
    };
    for (const Case& c : cases) {
        auto read = NrbfReader::Read(c.in);
        EXPECT_FALSE(read) << c.name;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(NrbfReaderTest, ManyNullsThatFitTheBudgetAreRead) {
    // A thousand nulls cost a few bytes in the stream; they stay well inside the fixed allowance.
    Bytes in = Stream([](NrbfWriter&, Bytes& b) {
        Raw(b, {int(NrbfRecord::ArraySingleObject)});
        I32(b, 1);
        I32(b, 1000);
        Raw(b, {int(NrbfRecord::ObjectNullMultiple)});
        // The run matches the declared length exactly, so the array is complete when MessageEnd
        // comes.
        I32(b, 1000);
    });
    auto read = NrbfReader::Read(in);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.graph->Root()->Length(), 1000);
}

}  // namespace
