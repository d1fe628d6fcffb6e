/*
 * Pins the byte format of a save from both sides: what serializeLayer writes is compared with
 * streams laid out by hand, and hand-made streams are given to deserializeLayer. Stream appends
 * records in a chain, and oneItem builds on it the opening that many tests share, to which they
 * add field pairs and the end record. A read has three outcomes that the tests keep apart: a
 * layer, nullopt for a sound stream of another shape, and SaveFormatError for damage. Further
 * tests bound the memory and time spent on streams that name one object many times, and the last
 * compares the two readings of hex text.
 */
#include "state/save_format.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdint>

#include "support/cpu_time.h"

namespace tw {
namespace {

using testing::ElementsAre;

// A macro and not a constant, because the suffix has to be spliced into the middle of the names
// below, and only adjacent literals are joined at compile time.
#define MSCORLIB ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
constexpr std::string_view kRootMap = "System.Collections.Generic.Dictionary`2[[System.String" MSCORLIB
                                      "],[System.Collections.Generic.Dictionary`2[["
                                      "System.String" MSCORLIB "],[System.Object" MSCORLIB "]]" MSCORLIB "]]";
constexpr std::string_view kItemMap =
    "System.Collections.Generic.Dictionary`2[[System.String" MSCORLIB "],[System.Object" MSCORLIB "]]";
// Stands without the assembly suffix, unlike the other class names here.
constexpr std::string_view kComparer = "System.Collections.Generic.InternalStringComparer";
constexpr std::string_view kRootPair = "System.Collections.Generic.KeyValuePair`2[[System.String" MSCORLIB
                                       "],[System.Collections.Generic.Dictionary`2[["
                                       "System.String" MSCORLIB "],[System.Object" MSCORLIB "]]" MSCORLIB "]]";
constexpr std::string_view kItemPair =
    "System.Collections.Generic.KeyValuePair`2[[System.String" MSCORLIB "],[System.Object" MSCORLIB "]]";
constexpr std::string_view kIntList = "System.Collections.Generic.List`1[[System.Int32" MSCORLIB "]]";
constexpr std::string_view kTextList = "System.Collections.Generic.List`1[[System.String" MSCORLIB "]]";
#undef MSCORLIB

/// Builds a stream record by record, to say byte for byte what the format holds.
struct Stream {
    std::string bytes;

    // Each builder returns the stream itself, so that a chain of calls reads in the order of the
    // bytes.
    Stream& b(std::uint8_t value) {
        bytes.push_back(static_cast<char>(value));
        return *this;
    }
    // Writes four bytes, lowest first: 300 becomes 2C 01 00 00. The value is made unsigned before
    // the shift, so that a negative one keeps its two's complement bytes, as -1 gives FF FF FF FF.
    Stream& i(std::int32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            b(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
        return *this;
    }
    // Puts the length in bytes before the text, seven bits to a byte with the lowest first, and
    // the high bit set while more follow. A length of 300 becomes AC 02. The test for the end
    // comes after the write, so an empty text still gets its one zero byte.
    Stream& t(std::string_view text) {
        for (auto length = static_cast<std::uint32_t>(text.size());; length >>= 7) {
            b(static_cast<std::uint8_t>((length & 0x7F) | (length > 0x7F ? 0x80 : 0)));
            if (length <= 0x7F) break;
        }
        bytes.append(text);
        return *this;
    }
    // Names the id of the root object, which the tests here leave at 1, and so the first map or
    // text they write takes that id.
    Stream& header(std::int32_t root = 1) { return b(0).i(root).i(-1).i(1).i(0); }
    Stream& string(std::int32_t id, std::string_view text) { return b(6).i(id).t(text); }
    // The id may belong to an object that comes later in the stream: oneItem refers to map 5
    // before it writes it.
    Stream& ref(std::int32_t id) { return b(9).i(id); }
    /// A map with entries: its members up to the reference to its pair array.
    Stream& map(std::int32_t id, std::string_view name, std::string_view pair, int count, std::int32_t comparer,
                std::int32_t pairs) {
        // The names of the members come first, then one kind byte for each member, then the
        // details that some kinds need, and last the values.
        b(4).i(id).t(name).i(4).t("Version").t("Comparer").t("HashSize").t("KeyValuePairs");
        // The four kinds are 0, 3, 0, 3. The details follow in the same member order: 8 for the
        // first number, the comparer's class, 8 for the second number, and the class of the pair
        // array.
        b(0).b(3).b(0).b(3).b(8).t(kComparer).b(8).t(std::string(pair) + "[]");
        // The count stands in for both Version and HashSize, so a map with entries has numbers
        // above zero there, which a reader can hold against a map whose pairs are gone.
        return i(count).ref(comparer).i(count).ref(pairs);
    }
    Stream& comparer(std::int32_t id) { return b(4).i(id).t(kComparer).i(0); }
    // Writes the head of the array alone. The caller owes exactly `count` pairs after it, written
    // in place or as runs of nulls.
    Stream& pairArray(std::int32_t id, std::string_view pair, int count) {
        return b(7).i(id).b(0).i(1).i(count).b(3).t(pair);
    }
    // Describes the layout of a pair and stops before its key and value, which the caller adds.
    // Later pairs of the same layout are shorter: `b(1)`, their own id, and the id of the pair
    // that described it.
    Stream& rootPair(std::int32_t id) { return b(4).i(id).t(kRootPair).i(2).t("key").t("value").b(1).b(3).t(kItemMap); }
    // The value is declared as kind 2, any object, and not as a class, so a number has to carry
    // its own kind: `b(8).b(8).i(5)` is the int 5.
    Stream& itemPair(std::int32_t id) { return b(4).i(id).t(kItemPair).i(2).t("key").t("value").b(1).b(2); }
    Stream& end() { return b(11); }
};

/// The stream of one item: root 1, comparer 2, root pairs 3, the item's key 4, the item map 5, its pairs 6.
Stream oneItem(std::string_view key, int fields) {
    // Stops just after the head of the item's pair array, so a caller adds `fields` pairs, any
    // objects they refer to, and the end record. Ids 1 to 6 are taken, and the callers' own start
    // at 7.
    Stream s;
    s.header().map(1, kRootMap, kRootPair, 1, 2, 3).comparer(2).pairArray(3, kRootPair, 1);
    s.rootPair(-1).string(4, key).ref(5);
    s.map(5, kItemMap, kItemPair, fields, 2, 6).pairArray(6, kItemPair, fields);
    return s;
}

TEST(SaveFormat, WritesTheGraphRecordByRecord) {
    const SavedLayer layer = {{"playerData", {{"_gdeSchema", std::string("Player")}}}};
    Stream wanted = oneItem("playerData", 1);
    // The ids are part of what is checked: pairs count down from -1, and objects count up in the
    // order they are first named, so the field's key gets 7 and its value 8.
    wanted.itemPair(-2).string(7, "_gdeSchema").string(8, "Player").end();

    const std::string bytes = serializeLayer(layer);
    EXPECT_EQ(bytes, wanted.bytes);
    EXPECT_EQ(deserializeLayer(bytes), layer);
    const std::string text = bytesToHexText(bytes);
    // Two digits for each byte and a dash between neighbours: 2n + (n - 1) characters.
    EXPECT_EQ(text.size(), 3 * bytes.size() - 1);
    EXPECT_TRUE(text.starts_with("00-01-00-00-00-FF-FF-FF-FF-01-"));
    EXPECT_EQ(hexTextToBytes(text), bytes);
    EXPECT_EQ(hexPiecesToBytes(text), bytes);
}

TEST(SaveFormat, EveryKindOfValueComesBack) {
    // Put under two fields below, to see whether the format keeps one object as one or splits it
    // into two equal lists.
    auto shared = std::make_shared<SavedList<int>>(SavedList<int>{4, -5});
    SavedLayer layer = {
        {"hero1",
         {{"_gdeSchema", std::string("Hero")},
          {"level", -7},
          {"isNew", true},
          {"rate", 1.25f},
          {"name", std::string("骑士 Knight")},
          {"empty", std::string()},
          {"team", shared},
          {"teamAgain", shared},
          {"flags", std::make_shared<SavedList<bool>>(SavedList<bool>{true, false, true})},
          {"keys", std::make_shared<SavedList<std::string>>(SavedList<std::string>{"a", "", "Hero"})},
          {"none", std::make_shared<SavedList<int>>()}}},
        {"hero2", {{"_gdeSchema", std::string("Hero")}, {"level", 3}, {"name", std::string("Knight")}}},
        {"blank", {}},
    };
    const std::optional<SavedLayer> read = deserializeLayer(serializeLayer(layer));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 3u);
    const SavedItem& hero = read->at("hero1");
    EXPECT_EQ(std::get<int>(hero.at("level")), -7);
    EXPECT_TRUE(std::get<bool>(hero.at("isNew")));
    // 1.25 has an exact binary form, so plain equality is right here.
    EXPECT_EQ(std::get<float>(hero.at("rate")), 1.25f);
    EXPECT_EQ(std::get<SavedText>(hero.at("name")), "骑士 Knight");
    EXPECT_EQ(std::get<SavedText>(hero.at("empty")), "");
    const auto& team = std::get<SharedList<int>>(hero.at("team"));
    EXPECT_THAT(*team, ElementsAre(4, -5));
    // Compares the pointers, not the elements. If the list came back as two, a change made through
    // one field would no longer show in the other.
    EXPECT_EQ(team, std::get<SharedList<int>>(hero.at("teamAgain"))) << "one list object, read as one list";
    EXPECT_THAT(*std::get<SharedList<bool>>(hero.at("flags")), ElementsAre(true, false, true));
    EXPECT_THAT(*std::get<SharedList<std::string>>(hero.at("keys")), ElementsAre("a", "", "Hero"));
    EXPECT_TRUE(std::get<SharedList<int>>(hero.at("none"))->empty());
    EXPECT_EQ(std::get<SavedText>(read->at("hero2").at("name")), "Knight");
    EXPECT_TRUE(read->at("blank").empty());
    // An empty layer comes back as a layer without items, which differs from nullopt, the answer
    // for a stream that holds no layer.
    EXPECT_EQ(deserializeLayer(serializeLayer({})), SavedLayer());
}

TEST(SaveFormat, ReadsOtherEncodingsOfTheGraph) {
    // Forward references, a list whose array is longer than the list, runs of nulls, a null field, a map written
    // without its pairs, a library record, a value of a kind the store has not, and an item without its schema.
    Stream s = oneItem("settings", 6);
    // Both the key and the value are references to texts 20 and 21, which are the last records
    // before the end, so they can be resolved only after the whole stream is read.
    s.itemPair(-2).ref(20).ref(21);                 // "music": a text written later
    s.b(1).i(-3).i(-2).string(7, "team").ref(8);    // a list of ints
    s.b(1).i(-4).i(-2).string(9, "names").ref(10);  // a list of texts
    s.b(1).i(-5).i(-2).string(11, "gone").b(10);
    // The value is of kind 9 and takes eight bytes, here two ints. The field is dropped, but its
    // width must still be known, or the records after it would be read from the wrong place.
    s.b(1).i(-6).i(-2).string(12, "big").b(8).b(9).i(1).i(0);
    s.b(1).i(-7).i(-2).string(13, "inner").ref(14);
    // Uses id 2, which the comparer already has. The stream still reads, although an object id
    // used twice is refused, so libraries are numbered apart from objects.
    s.b(12).i(2).t("SomeLibrary");
    // The kinds 7, 0, 0 are followed by three details, the element kind of the array and the kinds
    // of the two numbers. The list of texts below has kind 6 for its array, which needs no detail,
    // and so only two follow.
    s.b(4).i(8).t(kIntList).i(3).t("_items").t("_size").t("_version").b(7).b(0).b(0).b(8).b(8).b(8);
    // The size is 3 while array 15 has eight places. The size decides, and the five zeros after 1,
    // 2, 3 are spare room.
    s.ref(15).i(3).i(9);
    s.b(4).i(10).t(kTextList).i(3).t("_items").t("_size").t("_version").b(6).b(0).b(0).b(8).b(8);
    s.ref(16).i(2).i(0);
    // Three members and no pair array, with both numbers zero: an empty map that was never given
    // any room.
    s.b(4).i(14).t(kItemMap).i(3).t("Version").t("Comparer").t("HashSize").b(0).b(3).b(0).b(8).t(kComparer).b(8);
    s.i(0).ref(2).i(0);
    s.b(15).i(15).i(8).b(8).i(1).i(2).i(3).i(0).i(0).i(0).i(0).i(0);
    // Fills the 300 places exactly: one reference, one text, a short run of 250 nulls and a long
    // run of 48. The list's size of 2 takes the first two, and the nulls stay out of it.
    s.b(17).i(16).i(300).ref(21).string(17, "Knight").b(13).b(250).b(14).i(48);
    s.string(20, "music").string(21, "on").end();

    const std::optional<SavedLayer> read = deserializeLayer(s.bytes);
    ASSERT_TRUE(read);
    const SavedItem& item = read->at("settings");
    EXPECT_FALSE(item.contains("_gdeSchema"));
    EXPECT_EQ(std::get<SavedText>(item.at("music")), "on");
    EXPECT_THAT(*std::get<SharedList<int>>(item.at("team")), ElementsAre(1, 2, 3));
    EXPECT_THAT(*std::get<SharedList<std::string>>(item.at("names")), ElementsAre("on", "Knight"));
    EXPECT_FALSE(item.contains("gone"));
    EXPECT_FALSE(item.contains("big"));
    EXPECT_FALSE(item.contains("inner")) << "a map is no value of a field";
}

TEST(SaveFormat, AnEmptyMapHasNoPairs) {
    Stream s;
    // Both numbers of the map are zero, which is what makes the lack of pairs believable. A map
    // with a count above zero and no pairs is refused in a later test.
    s.header().b(4).i(1).t(kRootMap).i(3).t("Version").t("Comparer").t("HashSize").b(0).b(3).b(0).b(8).t(kComparer);
    s.b(8).i(0).ref(2).i(0).comparer(2).end();
    EXPECT_EQ(deserializeLayer(s.bytes), SavedLayer());
}

TEST(SaveFormat, ASoundStreamOfAnotherShapeIsNoData) {
    Stream text;
    // Each record is well formed and the root id resolves, but the root is a text where a map is
    // wanted.
    text.header().string(1, "hello").end();
    EXPECT_EQ(deserializeLayer(text.bytes), std::nullopt);

    Stream flat = oneItem("playerData", 0);
    flat.bytes = Stream().header().map(1, kRootMap, kRootPair, 1, 2, 3).comparer(2).pairArray(3, kRootPair, 1).bytes;
    // The item's value is a text instead of a map. The references hold, so this counts as another
    // shape and not as damage.
    flat.rootPair(-1).string(4, "playerData").string(5, "not a map").end();
    EXPECT_EQ(deserializeLayer(flat.bytes), std::nullopt);
}

TEST(SaveFormat, DamagedBytesAreRefused) {
    const SavedLayer layer = {{"hero1", {{"_gdeSchema", std::string("Hero")}, {"level", 3}}},
                              {"playerData", {{"team", std::make_shared<SavedList<int>>(SavedList<int>{1, 2})}}}};
    const std::string good = serializeLayer(layer);
    // Goes through each shorter length, from no bytes at all to all but the last one. That last
    // byte is the end record, so even a stream whose objects are complete is refused without it.
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_THROW(deserializeLayer(good.substr(0, length)), SaveFormatError) << length;
    }

    // Writes an item with one field "f" whose value is left to `build`, then the end record. The
    // stream is sound up to that value, so each case adds a single kind of damage.
    const auto withItem = [](auto build) {
        Stream s = oneItem("x", 1);
        s.itemPair(-2).string(7, "f");
        build(s);
        return s.end().bytes;
    };
    // The numbers are claims that the stream cannot back. FF FF FF 7F is a length of 268,435,455
    // in four groups of seven bits, a run of five nulls is one more than the four places of its
    // array, and layout 77 was not described by any record before. A 32-bit length needs at most
    // five bytes, so a sixth is an error in itself.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"a reference to nothing", withItem([](Stream& s) { s.ref(99); })},
        {"an id used twice", withItem([](Stream& s) { s.string(7, "again"); })},
        {"a text longer than the stream", withItem([](Stream& s) { s.b(6).i(8).b(0xFF).b(0xFF).b(0xFF).b(0x7F); })},
        {"a length of six bytes",
         withItem([](Stream& s) { s.b(6).i(8).b(0xFF).b(0xFF).b(0xFF).b(0xFF).b(0xFF).b(1); })},
        {"an array longer than the stream", withItem([](Stream& s) { s.ref(8).b(15).i(8).i(0x7FFFFFFF).b(8); })},
        {"a negative length", withItem([](Stream& s) { s.ref(8).b(17).i(8).i(-1); })},
        {"a run of nulls past the end", withItem([](Stream& s) { s.ref(8).b(17).i(8).i(4).b(14).i(5); })},
        {"nulls outside an array", withItem([](Stream& s) { s.b(13).b(2); })},
        {"a layout that was never sent", withItem([](Stream& s) { s.b(1).i(8).i(77); })},
        {"an unknown record", withItem([](Stream& s) { s.b(42); })},
        {"a value of no kind", withItem([](Stream& s) { s.b(8).b(99); })},
        {"two dimensions", withItem([](Stream& s) { s.ref(8).b(7).i(8).b(2).i(2).i(1).i(1).b(1); })},
        {"a huge member count", withItem([](Stream& s) { s.b(4).i(8).t("C").i(0x7FFFFFFF); })},
    };
    for (const auto& [what, bytes] : damaged) EXPECT_THROW(deserializeLayer(bytes), SaveFormatError) << what;

    Stream deep = oneItem("x", 1);
    deep.itemPair(-2).string(7, "f");
    // The one member of each box is of kind 2 and its value is written in place, so every box lies
    // inside the one before. A reader that calls itself for each value would go 200 levels deep.
    for (int level = 0; level < 200; ++level) deep.b(4).i(100 + level).t("Box").i(1).t("inside").b(2);
    EXPECT_THROW(deserializeLayer(deep.end().bytes), SaveFormatError);
}

TEST(SaveFormat, AnObjectReferredToOverAndOverCannotFillTheMemory) {
    // 3000 items share one map of 3000 fields: 100 kB of stream that would read as nine million fields.
    constexpr int kCount = 3000;
    Stream s;
    s.header().map(1, kRootMap, kRootPair, kCount, 2, 3).comparer(2).pairArray(3, kRootPair, kCount);
    s.rootPair(-1).string(4, "item0").ref(5);
    // The ids are kept in separate ranges: the pairs of the root run from -1 to -3000 and their
    // keys up to 3009, while the item's pairs and keys start at -100000 and 100000. An overlap
    // would be refused as an id used twice, and the test would pass for the wrong reason.
    for (int i = 1; i < kCount; ++i) s.b(1).i(-1 - i).i(-1).string(10 + i, fmt::format("item{}", i)).ref(5);
    s.map(5, kItemMap, kItemPair, kCount, 2, 6).pairArray(6, kItemPair, kCount);
    s.itemPair(-100000).string(100000, "f0").b(8).b(8).i(0);
    for (int i = 1; i < kCount; ++i)
        s.b(1).i(-100000 - i).i(-100000).string(100000 + i, fmt::format("f{}", i)).b(8).b(8).i(i);
    EXPECT_THROW(deserializeLayer(s.end().bytes), SaveFormatError);
}

TEST(SaveFormat, AMapWithoutItsPairsIsEmptyOnlyWhenItNeverHeldAnEntry) {
    // One flipped bit in a member's name must not read as an empty kingdom: the root's map and the items' maps.
    const std::string good = serializeLayer({{"hero1", {{"_gdeSchema", std::string("Hero")}}},
                                             {"playerData", {{"_gdeSchema", std::string("Player")}, {"gem", 5}}}});
    // Only the member's name ends in "Pairs". The class names go on with a backtick after "Pair",
    // so the search passes over them. The first hit is in the root's map and the next in an
    // item's.
    const std::size_t root = good.find("KeyValuePairs");
    const std::size_t item = good.find("KeyValuePairs", root + 1);
    ASSERT_NE(item, std::string::npos);
    for (const std::size_t at : {root, item}) {
        std::string flipped = good;
        flipped[at] ^= 0x01;  // "JeyValuePairs"
        // Stays empty when the read throws, so the one check below takes both a refusal and
        // nullopt, and fails on any layer, even an empty one.
        std::optional<SavedLayer> read;
        try {
            read = deserializeLayer(flipped);
        } catch (const SaveFormatError&) {
        }
        EXPECT_EQ(read, std::nullopt) << at;
    }
}

TEST(SaveFormat, AListThatNoLongerReadsAsOneDamagesTheWholeSave) {
    // A flipped bit in a list's class or in one of its members: every list of that class would be lost unseen.
    const SavedLayer layer = {
        {"playerData",
         {{"_gdeSchema", std::string("Player")},
          {"heroesTeam", std::make_shared<SavedList<int>>(SavedList<int>{11, 12})},
          {"flags", std::make_shared<SavedList<bool>>(SavedList<bool>{true})},
          {"heroesOwned", std::make_shared<SavedList<std::string>>(SavedList<std::string>{"hero1"})}}}};
    const std::string good = serializeLayer(layer);
    // Shows that the untouched bytes do read, so that the throws below come from the flipped bit.
    ASSERT_TRUE(deserializeLayer(good));
    for (const std::string_view part :
         {"List`1[[System.Int32", "List`1[[System.Boolean", "List`1[[System.String", "_items", "_size"}) {
        const std::size_t at = good.find(part);
        ASSERT_NE(at, std::string::npos) << part;
        std::string flipped = good;
        // Changes the last letter of the part, so "Int32" turns into "Int33" and "_size" into
        // "_sizd". The length stays right and the stream still splits into records; only the
        // meaning of the name is lost.
        flipped[at + part.size() - 1] ^= 0x01;
        EXPECT_THROW(deserializeLayer(flipped), SaveFormatError) << part;
    }
}

TEST(SaveFormat, IdsThatShareOneBucketOfAHashReadInTimeWithTheBytes) {
    // Past 42,100 ids, 43,000 ids that are all multiples of the 85,229 buckets that a table of them grows to, and
    // 20,000 references to the first of them: 700 kB that a reader keeping ids by their own hash takes seconds over.
    constexpr std::int32_t kBuckets = 85229;
    constexpr int kFiller = 42'100;
    constexpr int kColliding = 43'000;
    constexpr int kReferences = 20'000;
    constexpr int kTotal = kFiller + kColliding + kReferences;
    Stream s = oneItem("x", 1);
    s.itemPair(-2).string(7, "list").ref(8);
    s.b(4).i(8).t(kTextList).i(3).t("_items").t("_size").t("_version").b(6).b(0).b(0).b(8).b(8);
    s.ref(9).i(kTotal).i(0);
    s.b(17).i(9).i(kTotal);
    // Takes ids 100 to 42,199, all below 85,229, so none of them meets the multiples written next.
    for (int n = 0; n < kFiller; ++n) s.string(100 + n, "f");
    // Uses each multiple with both signs: 85,229, -85,229, 170,458 and so on. The largest is
    // 21,500 times 85,229, or 1,832,423,500, which fits an int, while 43,000 times would overflow
    // it.
    for (int n = 0; n < kColliding; ++n) s.string((n / 2 + 1) * (n % 2 ? -kBuckets : kBuckets), "c");
    for (int n = 0; n < kReferences; ++n) s.ref(kBuckets);

    const auto start = threadCpuTime();
    const std::optional<SavedLayer> read = deserializeLayer(s.end().bytes);
    EXPECT_LT(threadCpuTime() - start, std::chrono::seconds(1));
    ASSERT_TRUE(read);
    EXPECT_EQ(std::get<SharedList<std::string>>(read->at("x").at("list"))->size(), std::size_t(kTotal));
}

/// One long text, and a stream of `count` fields that all name it: as values in one item, as the key of a field in
/// items that share one map, or as the elements of one text list.
std::string namedOverAndOver(std::string_view as, int count) {
    const std::string longText(100'000, 'x');
    Stream s;
    if (as == "value") {
        s = oneItem("x", count);
        s.itemPair(-2).string(7, "f0").string(8, longText);
        for (int i = 1; i < count; ++i) s.b(1).i(-2 - i).i(-2).string(10 + i, fmt::format("f{}", i)).ref(8);
    } else if (as == "key") {
        // Each of the `count` items refers to map 5, whose single key is the long text, so a
        // reader that gives every item its own map copies the key `count` times.
        s.header().map(1, kRootMap, kRootPair, count, 2, 3).comparer(2).pairArray(3, kRootPair, count);
        s.rootPair(-1).string(4, "item0").ref(5);
        for (int i = 1; i < count; ++i) s.b(1).i(-1 - i).i(-1).string(10 + i, fmt::format("item{}", i)).ref(5);
        s.map(5, kItemMap, kItemPair, 1, 2, 6).pairArray(6, kItemPair, 1);
        s.itemPair(-100000).string(100000, longText).b(8).b(8).i(1);
    } else {
        // Any other word ends up here. The list's array holds the long text once, followed by
        // `count` - 1 references to it.
        s = oneItem("x", 1);
        s.itemPair(-2).string(7, "list").ref(8);
        s.b(4).i(8).t(kTextList).i(3).t("_items").t("_size").t("_version").b(6).b(0).b(0).b(8).b(8);
        s.ref(9).i(count).i(0);
        s.b(17).i(9).i(count).string(10, longText);
        for (int i = 1; i < count; ++i) s.ref(10);
    }
    return s.end().bytes;
}

TEST(SaveFormat, ATextNamedOverAndOverIsSharedOrRefused) {
    // 2000 fields that name one text of 100 kB: 130 kB of stream, 200 MB if each took a copy.
    constexpr int kCount = 2000;
    const std::optional<SavedLayer> read = deserializeLayer(namedOverAndOver("value", kCount));
    ASSERT_TRUE(read);
    const SavedItem& item = read->at("x");
    ASSERT_EQ(item.size(), std::size_t(kCount));
    const SavedText& first = std::get<SavedText>(item.at("f0"));
    EXPECT_EQ(first.str().size(), 100'000u);
    // Asks for the same shared text and not merely an equal one, since equal copies would already
    // have cost the 200 MB.
    for (const auto& [field, value] : item) EXPECT_TRUE(std::get<SavedText>(value).sameAs(first)) << field;

    // A map's key and a list's element are copies, so that many of them are no save.
    EXPECT_THROW(deserializeLayer(namedOverAndOver("key", kCount)), SaveFormatError);
    EXPECT_THROW(deserializeLayer(namedOverAndOver("element", kCount)), SaveFormatError);
}

TEST(SaveFormat, ATextThatManyFieldsShareIsWrittenInTimeWithTheFieldsNotTheirLength) {
    // 200,000 fields that share one text of 100 kB, as a small stream can make them: a writer that looked each up by
    // its content would go through 20 GB, seconds of work at every save.
    constexpr int kFields = 200'000;
    const SavedText shared(std::string(100'000, 'k'));
    SavedLayer layer;
    SavedItem& item = layer["x"];
    for (int i = 0; i < kFields; ++i) item.emplace(fmt::format("f{}", i), shared);
    // Another buffer with the same text is still one object in the stream.
    item.emplace("twin", SavedText(shared.str()));

    const auto start = threadCpuTime();
    const std::string bytes = serializeLayer(layer);
    EXPECT_LT(threadCpuTime() - start, std::chrono::seconds(2));
    // Allows the long text once and 40 bytes for each field's key, pair and reference, 8,100,040
    // bytes in all. Writing the text even 82 times would break it.
    EXPECT_LT(bytes.size(), std::size_t(100'000 + 40 * (kFields + 1)));

    const std::optional<SavedLayer> read = deserializeLayer(bytes);
    ASSERT_TRUE(read);
    const SavedItem& back = read->at("x");
    ASSERT_EQ(back.size(), item.size());
    EXPECT_EQ(std::get<SavedText>(back.at("twin")).str(), shared.str());
    // The twin was a separate buffer before the save, and after it shares with the others, since
    // the stream held the text once.
    EXPECT_TRUE(std::get<SavedText>(back.at("twin")).sameAs(std::get<SavedText>(back.at("f0"))));
}

TEST(SaveFormat, TheTwoTextReadings) {
    // An empty `strict` means that hexTextToBytes throws, an empty `lenient` that hexPiecesToBytes
    // returns nullopt.
    struct Case {
        std::string_view text;
        std::optional<std::string> strict;
        std::optional<std::string> lenient;
    };
    // The readings part on two points. The strict one takes the empty text as no bytes and wants
    // two digits in each piece; the lenient one refuses the empty text and takes a single digit,
    // so "0A-1" gives 0A 01. Both refuse a piece of three digits.
    const std::vector<Case> cases = {
        {"", std::string(), std::nullopt},
        {"0a-FF", std::string("\x0A\xFF"), std::string("\x0A\xFF")},
        {"0A-1", std::nullopt, std::string("\x0A\x01")},
        {"0A1", std::nullopt, std::nullopt},
        {"0A+1F", std::nullopt, std::nullopt},
        {"0G", std::nullopt, std::nullopt},
        {"0A--1F", std::nullopt, std::nullopt},
        {"-0A", std::nullopt, std::nullopt},
        {"100", std::nullopt, std::nullopt},
        {"A", std::nullopt, std::string("\x0A")},
    };
    for (const Case& c : cases) {
        if (c.strict) {
            EXPECT_EQ(hexTextToBytes(c.text), *c.strict) << c.text;
        } else {
            EXPECT_THROW(hexTextToBytes(c.text), SaveFormatError) << c.text;
        }
        EXPECT_EQ(hexPiecesToBytes(c.text), c.lenient) << c.text;
    }
    EXPECT_EQ(bytesToHexText(""), "");
    // The length is given because the text begins with a zero byte, at which a plain literal would
    // end.
    EXPECT_EQ(bytesToHexText(std::string("\x00\xAB", 2)), "00-AB");
}

}  // namespace
}  // namespace tw
