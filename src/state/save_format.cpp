/*
 * Turns a layer of saved items into the binary object stream of .NET's BinaryFormatter and back,
 * and turns bytes into dashed hexadecimal text and back. Writing walks the layer from its root
 * map: each larger object is first named by a reference, then queued, and written once its turn
 * comes. Reading takes two passes. The first reads every record into flat tables of nodes, values
 * and class layouts, and the second follows references from the root to build the layer, which can
 * begin only once all ids are known. Damaged input ends in a SaveFormatError, while a stream that
 * reads well but holds no map of maps gives an empty optional.
 */
#include "state/save_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace tw {
namespace {

// The class names, spelt in full as the runtime spells them.
#define TW_MSCORLIB ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
// These macros paste string literals together at compile time, so the names below can be constexpr
// views with nothing built at run time. They are undefined again right after the names.
#define TW_TEXT_PARAMETER "[System.String" TW_MSCORLIB "]"
#define TW_ITEM_MAP "System.Collections.Generic.Dictionary`2[" TW_TEXT_PARAMETER ",[System.Object" TW_MSCORLIB "]]"
#define TW_LIST_OF(element) "System.Collections.Generic.List`1[[System." element TW_MSCORLIB "]]"

constexpr std::string_view kItemMapClass = TW_ITEM_MAP;
// A map's class name holds the names of its key and value classes in brackets, each followed by
// its assembly. The root's value class is the whole item map name, so that name appears here
// nested one level down.
constexpr std::string_view kRootMapClass =
    "System.Collections.Generic.Dictionary`2[" TW_TEXT_PARAMETER ",[" TW_ITEM_MAP TW_MSCORLIB "]]";
constexpr std::string_view kComparerClass = "System.Collections.Generic.InternalStringComparer";
constexpr std::string_view kRootPairClass =
    "System.Collections.Generic.KeyValuePair`2[" TW_TEXT_PARAMETER ",[" TW_ITEM_MAP TW_MSCORLIB "]]";
constexpr std::string_view kItemPairClass =
    "System.Collections.Generic.KeyValuePair`2[" TW_TEXT_PARAMETER ",[System.Object" TW_MSCORLIB "]]";
// Expands to the List`1 name with System.Int32 and its assembly in double brackets. The reader
// tests the start of that same shape in listValue(), so the two must change together.
constexpr std::string_view kIntListClass = TW_LIST_OF("Int32");
constexpr std::string_view kBoolListClass = TW_LIST_OF("Boolean");
constexpr std::string_view kTextListClass = TW_LIST_OF("String");

#undef TW_LIST_OF
#undef TW_ITEM_MAP
#undef TW_TEXT_PARAMETER
#undef TW_MSCORLIB

// The byte that opens each record. The numbers are fixed by the stream format and must not be
// renumbered.
enum Record : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// What a class member or an array element is declared to hold. The kind decides which extra
// information follows it in the layout: a primitive code, a class name, a class name with a
// library id, or nothing.
enum Kind : std::uint8_t {
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
};

// Codes of the primitive types as they stand in the stream. There is no 4, and a stream that uses
// it is refused, since primitiveSize() answers 0 for it.
enum Primitive : std::uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSByte = 10,
    kSingle = 11,
    kTimeSpan = 12,
    kDateTime = 13,
    kUInt16 = 14,
    kUInt32 = 15,
    kUInt64 = 16,
    kNullPrimitive = 17,
    kStringPrimitive = 18,
};

// ---------------------------------------------------------------------------------------------------------- writing

/// The class layouts that the writer sends once and then names by the id of their first object.
enum Layout {
    kRootMapFull,
    kRootMapEmpty,
    kItemMapFull,
    kItemMapEmpty,
    kComparer,
    kRootPair,
    kItemPair,
    kIntListLayout,
    kBoolListLayout,
    kTextListLayout,
    // Sizes the table of first ids, so it must stay last.
    kLayoutCount
};

// Writes one layer into one string. Ids are handed out when an object is first referred to, before
// the object itself is written, so a reference may point forward in the stream. Make one writer
// for each layer: write() moves the output away and the ids run on.
class Writer {
public:
    explicit Writer(const SavedLayer& layer) : _layer(layer) {}

    std::string write() {
        _out.reserve(4096);
        byte(kHeader);
        // The header's first number is the id of the root object. It must equal the first id taken
        // from _nextId below, which is 1. The other three numbers are the header id and the
        // format's major and minor version.
        int32(1);
        int32(-1);
        int32(1);
        int32(0);
        const std::int32_t rootId = _nextId++;
        map(rootId, &_layer);
        // The queue grows while it is walked, because writing a map or list queues its parts.
        // Hence the index instead of an iterator, and the fresh look at size() on each turn.
        for (std::size_t next = 0; next < _pending.size(); ++next) {
            // Copied, not referenced: writePending() may push to _pending, which can move its
            // elements and leave a reference dangling.
            const Pending pending = _pending[next];
            writePending(pending);
        }
        byte(kMessageEnd);
        return std::move(_out);
    }

private:
    // Within this class the name Kind means these queued objects and hides the member kinds above.
    // Enumerators such as kPrimitive are unscoped and can still be used by their bare names.
    enum class Kind {
        Comparer,
        RootPairs,
        Item,
        ItemPairs,
        IntList,
        BoolList,
        TextList,
        IntItems,
        BoolItems,
        TextItems
    };
    struct Pending {
        std::int32_t id;
        Kind kind;
        // Points into the layer, at the type that `kind` implies, because writePending() casts it
        // back on the strength of `kind` alone. It is null for the comparer, which has no data.
        const void* what;
    };

    void byte(std::uint8_t value) { _out.push_back(static_cast<char>(value)); }
    // Lowest byte first, by shifts, so that the output is the same whatever the byte order of the
    // machine.
    void int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                               static_cast<char>(bits >> 24)};
        _out.append(bytes, 4);
    }
    // The length goes first, seven bits to a byte from the lowest, with the top bit set while more
    // follow. A text of 300 bytes starts with AC 02: 300 & 0x7F is 2C, marked to AC, and 300 >> 7
    // leaves 2. An empty text is the single byte 0.
    void text(std::string_view value) {
        auto length = static_cast<std::uint32_t>(value.size());
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            byte(length ? low | 0x80 : low);
        } while (length);
        _out.append(value);
    }

    // Gives an object its id now and leaves the writing for later. The caller must write the
    // reference itself, and must not queue the same object twice, or it would be written under two
    // ids.
    std::int32_t refer(Kind kind, const void* what) {
        const std::int32_t id = _nextId++;
        _pending.push_back({id, kind, what});
        return id;
    }
    void reference(std::int32_t id) {
        byte(kMemberReference);
        int32(id);
    }
    /// Writes the text, or a reference to it when it was written before; answers its object's id.
    std::int32_t string(std::string_view value) {
        if (const auto known = _texts.find(value); known != _texts.end()) {
            reference(known->second);
            return known->second;
        }
        const std::int32_t id = _nextId++;
        _texts.emplace(value, id);
        byte(kObjectString);
        int32(id);
        text(value);
        return id;
    }
    /// A field's text, known by its buffer once written: many fields may share one long text (a stream can name one
    /// over and over), and looking each up by its content would cost its length every time.
    void savedText(const SavedText& value) {
        if (const auto known = _sharedTexts.find(value.identity()); known != _sharedTexts.end()) {
            return reference(known->second);
        }
        // string() still looks the text up by content, so two buffers with equal text end up as
        // one object in the stream.
        _sharedTexts.emplace(value.identity(), string(value.str()));
    }

    /// Opens an object of a class: in full the first time, and by the first object's id after that.
    bool classRecord(Layout layout, std::int32_t id) {
        // Zero stands for a layout not yet sent. That works because no object has the id 0: queued
        // objects and texts count up from 1, pairs written in place count down from -1.
        if (const std::int32_t first = _layouts[layout]) {
            byte(kClassWithId);
            int32(id);
            int32(first);
            return false;
        }
        _layouts[layout] = id;
        byte(kSystemClassWithMembersAndTypes);
        int32(id);
        // On true the caller must go on with the class name, the members and their extra
        // information before any value. On false the values follow at once.
        return true;
    }
    // Names and kinds run in parallel and must be of one length, since one count serves both. The
    // extra information that some kinds need is left to the caller, who writes it right after, in
    // the order of the members.
    void members(std::initializer_list<std::string_view> names, std::initializer_list<std::uint8_t> kinds) {
        int32(static_cast<std::int32_t>(names.size()));
        for (const std::string_view name : names) text(name);
        for (const std::uint8_t kind : kinds) byte(kind);
    }

    template <class Map>
    void map(std::int32_t id, const Map* entries) {
        // One template serves both levels: the root, whose values are items, and an item, whose
        // values are fields.
        constexpr bool isRoot = std::is_same_v<Map, SavedLayer>;
        const bool full = !entries->empty();
        // Empty and filled maps need layouts of their own, because an empty one is sent without
        // its KeyValuePairs member and a layout fixes the number of values that follow.
        const Layout layout = isRoot ? (full ? kRootMapFull : kRootMapEmpty) : (full ? kItemMapFull : kItemMapEmpty);
        if (classRecord(layout, id)) {
            text(isRoot ? kRootMapClass : kItemMapClass);
            if (full) {
                members({"Version", "Comparer", "HashSize", "KeyValuePairs"},
                        {kPrimitive, kSystemClass, kPrimitive, kSystemClass});
            } else {
                members({"Version", "Comparer", "HashSize"}, {kPrimitive, kSystemClass, kPrimitive});
            }
            // Extra information for the four members in turn: the type of Version, the class of
            // Comparer, the type of HashSize, and the array class of KeyValuePairs if there is
            // one.
            byte(kInt32);
            text(kComparerClass);
            byte(kInt32);
            if (full) text(fmt::format("{}[]", isRoot ? kRootPairClass : kItemPairClass));
        }
        const auto count = static_cast<std::int32_t>(entries->size());
        // The values follow in the order of the members. Both Version and HashSize take the number
        // of entries, so HashSize is 0 exactly when the map is empty, which eachPair() relies on
        // when it finds no pairs.
        int32(count);
        // All maps share one comparer object. The first map written, the root, queues it and so
        // gives it id 2.
        if (!_comparerId) _comparerId = refer(Kind::Comparer, nullptr);
        reference(_comparerId);
        int32(count);
        if (full) reference(refer(isRoot ? Kind::RootPairs : Kind::ItemPairs, entries));
    }

    // Writes the array that a map's KeyValuePairs refers to. The pairs stand inside the array as
    // full objects, while items and lists are named by reference and queued.
    template <class Map>
    void pairs(std::int32_t id, const Map& entries) {
        constexpr bool isRoot = std::is_same_v<Map, SavedLayer>;
        const std::string_view pairClass = isRoot ? kRootPairClass : kItemPairClass;
        byte(kBinaryArray);
        int32(id);
        byte(0);  // one dimension, from 0
        int32(1);
        int32(static_cast<std::int32_t>(entries.size()));
        byte(kSystemClass);
        text(pairClass);
        for (const auto& [key, value] : entries) {
            // Pairs take negative ids, so they use up none of the ids meant for referred objects.
            // The first pair of a level carries the layout: if its id is -1, the next is written
            // as class-with-id, -2, -1.
            if (classRecord(isRoot ? kRootPair : kItemPair, _nextInlineId--)) {
                text(pairClass);
                if constexpr (isRoot) {
                    members({"key", "value"}, {kString, kSystemClass});
                    text(kItemMapClass);
                } else {
                    members({"key", "value"}, {kString, kObject});
                }
            }
            string(key);
            if constexpr (isRoot) {
                // The address of the value inside the map is queued, so the map must not change
                // until the item has been written.
                reference(refer(Kind::Item, &value));
            } else {
                fieldValue(value);
            }
        }
    }

    // A field's declared kind is object, so a bare number would be ambiguous. This prefix names
    // its type before the value.
    void primitive(Primitive kind) {
        byte(kMemberPrimitiveTyped);
        byte(kind);
    }
    void fieldValue(const SavedValue& value) {
        // The cases follow the order of the alternatives in SavedValue. After a change of that
        // order std::get would throw, as it asks for the type by name.
        switch (value.index()) {
            case 0: primitive(kInt32); return int32(std::get<int>(value));
            case 1: primitive(kBoolean); return byte(std::get<bool>(value) ? 1 : 0);
            // A float goes out as its bit pattern: 1.0 is 0x3F800000, sent as 00 00 80 3F. The
            // reader casts the bits back, so nothing is rounded.
            case 2: primitive(kSingle); return int32(std::bit_cast<std::int32_t>(std::get<float>(value)));
            case 3: return savedText(std::get<SavedText>(value));
            case 4: return list(Kind::IntList, std::get<SharedList<int>>(value).get());
            case 5: return list(Kind::BoolList, std::get<SharedList<bool>>(value).get());
            default: return list(Kind::TextList, std::get<SharedList<std::string>>(value).get());
        }
    }
    void list(Kind kind, const void* entries) {
        // A list that two fields hold is one object.
        auto [known, added] = _lists.try_emplace(entries, 0);
        // Zero was just a placeholder for a new list. refer() leaves _lists alone, so `known`
        // stays valid across the call.
        if (added) known->second = refer(kind, entries);
        reference(known->second);
    }

    // Writes the list object itself, with its elements in a separate array that is queued under
    // `items`. The same list pointer is queued again, now for its contents.
    template <class T>
    void listObject(std::int32_t id, const SavedList<T>& entries, std::string_view className, Layout layout,
                    Kind items) {
        if (classRecord(layout, id)) {
            text(className);
            if constexpr (std::is_same_v<T, std::string>) {
                members({"_items", "_size", "_version"}, {kStringArray, kPrimitive, kPrimitive});
            } else {
                members({"_items", "_size", "_version"}, {kPrimitiveArray, kPrimitive, kPrimitive});
                // A primitive array names its element type here, before the types of _size and
                // _version. A string array needs no extra information, which is why the other
                // branch writes none.
                byte(std::is_same_v<T, bool> ? kBoolean : kInt32);
            }
            byte(kInt32);
            byte(kInt32);
        }
        reference(refer(items, &entries));
        // First _size, then _version, which is given the same number. The array is written at
        // exactly this length, with no spare room.
        int32(entries.count());
        int32(entries.count());
    }

    void writePending(const Pending& pending) {
        switch (pending.kind) {
            // Written straight out and not through classRecord(), because map() queues the
            // comparer once. It has a layout of no members and therefore no values.
            case Kind::Comparer:
                byte(kSystemClassWithMembersAndTypes);
                int32(pending.id);
                text(kComparerClass);
                return int32(0);
            case Kind::RootPairs: return pairs(pending.id, *static_cast<const SavedLayer*>(pending.what));
            case Kind::Item: return map(pending.id, static_cast<const SavedItem*>(pending.what));
            case Kind::ItemPairs: return pairs(pending.id, *static_cast<const SavedItem*>(pending.what));
            case Kind::IntList:
                return listObject(pending.id, *static_cast<const SavedList<int>*>(pending.what), kIntListClass,
                                  kIntListLayout, Kind::IntItems);
            case Kind::BoolList:
                return listObject(pending.id, *static_cast<const SavedList<bool>*>(pending.what), kBoolListClass,
                                  kBoolListLayout, Kind::BoolItems);
            case Kind::TextList:
                return listObject(pending.id, *static_cast<const SavedList<std::string>*>(pending.what), kTextListClass,
                                  kTextListLayout, Kind::TextItems);
            case Kind::IntItems: {
                const auto& entries = *static_cast<const SavedList<int>*>(pending.what);
                primitiveArray(pending.id, entries.count(), kInt32);
                for (const int entry : entries) int32(entry);
                return;
            }
            case Kind::BoolItems: {
                const auto& entries = *static_cast<const SavedList<bool>*>(pending.what);
                primitiveArray(pending.id, entries.count(), kBoolean);
                for (const bool entry : entries) byte(entry ? 1 : 0);
                return;
            }
            case Kind::TextItems: {
                const auto& entries = *static_cast<const SavedList<std::string>*>(pending.what);
                byte(kArraySingleString);
                int32(pending.id);
                int32(entries.count());
                // Elements are texts in place or references to texts already written, so a list
                // that repeats a word holds its letters once.
                for (const std::string& entry : entries) string(entry);
                return;
            }
        }
    }
    void primitiveArray(std::int32_t id, std::int32_t length, Primitive kind) {
        byte(kArraySinglePrimitive);
        int32(id);
        int32(length);
        byte(kind);
    }

    // Views in _texts and pointers in _pending and _lists lead into this layer. It must outlive
    // the writer and stay unchanged until write() returns.
    const SavedLayer& _layer;
    std::string _out;
    std::int32_t _nextId = 1;
    // Counts down, for pairs written in place.
    std::int32_t _nextInlineId = -1;
    std::int32_t _comparerId = 0;
    // For each layout, the id of the object that carried it in full, or 0 before that.
    std::array<std::int32_t, kLayoutCount> _layouts{};
    std::vector<Pending> _pending;
    std::unordered_map<std::string_view, std::int32_t> _texts;
    std::unordered_map<const void*, std::int32_t> _sharedTexts;
    std::unordered_map<const void*, std::int32_t> _lists;
};

// ---------------------------------------------------------------------------------------------------------- reading

/// Records within records: more than this is no save of ours.
constexpr int kDeepestNesting = 32;

/// What the layer may take in memory, in bytes for each byte read. A save that the game wrote needs about five; a
/// stream that names one part of it over and over would need any number, and is refused before it fills the memory.
constexpr std::int64_t kMemoryPerByteRead = 64;
constexpr std::int64_t kMemoryFloor = 64 * 1024;
/// About what one field takes in the layer, besides the texts of its key and value.
constexpr std::int64_t kEntryCost = 64;

// Being noreturn, it may end a function or a switch case that would otherwise have to answer a
// value, as in primitiveValue().
[[noreturn]] void broken(const char* why) {
    throw SaveFormatError(fmt::format("the save is damaged: {}", why));
}

/// One member or element as read: a primitive, a null or a run of them, a reference, or an object read in place.
struct Value {
    enum Type : std::uint8_t { Null, Nulls, Int, Bool, Float, Other, Reference, Inline };
    Type type = Null;
    // What it means depends on the type: the value of an Int, 0 or 1 for a Bool, the bits of a
    // Float, the length of a run for Nulls, an object's id for a Reference, an index into _nodes
    // for Inline. Null and Other leave it 0.
    std::int32_t number = 0;
};

/// The members that the layer is read from. Their places in a layout are found once, when it is read, so that a class
/// of many members costs no search for each object of it.
enum Known : std::uint8_t { kKey, kValue, kPairs, kHashSize, kItems, kSize, kKnownCount };
// In the order of Known, whose values index this table.
constexpr std::array<std::string_view, kKnownCount> kKnownNames = {"key",      "value",  "KeyValuePairs",
                                                                   "HashSize", "_items", "_size"};
constexpr std::uint32_t kAbsent = 0xFFFFFFFF;
/// The start of the name of every list's class, whatever its elements.
constexpr std::string_view kListClassStem = "System.Collections.Generic.List`1";

// A class as the stream describes it. The three vectors run in parallel, one entry for each
// member, and a primitive code of 0 means that the member needs none. Names are views into the
// input.
struct ClassLayout {
    std::string_view name;
    std::vector<std::string_view> members;
    std::vector<std::uint8_t> kinds;
    std::vector<std::uint8_t> primitives;
    // For each Known name its place among the members, or kAbsent. layout() fills it before use,
    // since the zeros here would mean the first member.
    std::array<std::uint32_t, kKnownCount> known{};
};

// An object of the stream, kept in one flat table. Values lie in Reader::_values and are named by
// a slice, so that nodes stay small and refer to each other by index.
struct Node {
    enum Type : std::uint8_t { Text, Object, Array, Primitives };
    Type type = Text;
    std::uint8_t primitive = 0;
    std::uint32_t layout = 0;
    /// The text, or the raw elements of a primitive array.
    std::string_view bytes;
    /// The slice of values of an object or an array.
    std::uint32_t first = 0;
    // Counts stored values, where a run of nulls is one. An array of a text, three nulls and a
    // text has a count of 3 and a length of 5.
    std::uint32_t count = 0;
    /// Of an array, with runs of nulls counted in full.
    std::int32_t length = 0;
};

// Reads one stream into one layer. The nodes keep views into the input, so the bytes must outlive
// the reader. record(), object() and elements() call each other and fill the tables; nothing is
// resolved until read() has seen the end of the message.
class Reader {
public:
    explicit Reader(std::string_view in) : _in(in) {}

    std::optional<SavedLayer> read() {
        if (byte() != kHeader) broken("it does not begin with a header");
        _rootId = int32();
        // Skips the header id and the two version numbers, three numbers of four bytes, without
        // checking them.
        need(12);
        _at += 12;
        for (;;) {
            // The value itself is dropped at the top: whatever object was read has been entered in
            // _nodes under its id, and references will find it there.
            const std::optional<Value> value = record(0, Place::Top);
            if (!value) break;
        }
        indexIds();
        // A stream of 10,000 bytes may take 640,000 + 65,536 = 705,536 bytes. The floor leaves
        // room for very short streams.
        _budget = static_cast<std::int64_t>(_in.size()) * kMemoryPerByteRead + kMemoryFloor;
        return layer();
    }

private:
    // Where a record stands, which decides what is allowed: the end of the message at the top
    // alone, runs of nulls among array elements alone, references and single nulls anywhere but
    // the top.
    enum class Place { Top, Member, Element };

    // ---- bytes
    void need(std::size_t count) const {
        // Subtracts instead of adding, as _at + count could overflow. _at never passes the end,
        // because it moves on only after this test or an equal one.
        if (_in.size() - _at < count) broken("it ends too soon");
    }
    std::uint8_t byte() {
        need(1);
        return static_cast<std::uint8_t>(_in[_at++]);
    }
    std::int32_t int32() {
        need(4);
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8)
            bits |= std::uint32_t(static_cast<std::uint8_t>(_in[_at++])) << shift;
        return static_cast<std::int32_t>(bits);
    }
    // For lengths and counts. Refusing negatives here lets callers cast to an unsigned size.
    std::int32_t count() {
        const std::int32_t value = int32();
        if (value < 0) broken("a count is negative");
        return value;
    }
    std::string_view text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) broken("a text's length is too long");
            const std::uint8_t part = byte();
            // The fifth byte brings bits 28 to 30 and may be 7 at most. This also refuses a set
            // continuation bit, so a length never runs to a sixth byte and never passes
            // 0x7FFFFFFF.
            if (shift == 28 && part > 0x07) broken("a text's length is too long");
            length |= std::uint32_t(part & 0x7F) << shift;
            if (!(part & 0x80)) break;
        }
        if (length > 0x7FFFFFFF) broken("a text's length is too long");
        need(length);
        const std::string_view value = _in.substr(_at, length);
        _at += length;
        return value;
    }

    // The size of a value in bytes, or 0 for types whose size varies and for unknown codes.
    // Callers treat 0 as a refusal.
    static std::size_t primitiveSize(std::uint8_t kind) {
        switch (kind) {
            case kBoolean:
            case kByte:
            case kSByte: return 1;
            case kInt16:
            case kUInt16: return 2;
            case kInt32:
            case kUInt32:
            case kSingle: return 4;
            case kDouble:
            case kInt64:
            case kTimeSpan:
            case kDateTime:
            case kUInt64: return 8;
            default: return 0;
        }
    }

    // Keeps the three types that a field can hold, integer, boolean and single. All others are
    // stepped over by their size and answered as Other, so that reading can go on behind them.
    Value primitiveValue(std::uint8_t kind) {
        switch (kind) {
            case kBoolean: return {Value::Bool, byte() != 0};
            case kInt32: return {Value::Int, int32()};
            case kSingle: return {Value::Float, int32()};
            case kChar: {
                const std::uint8_t lead = byte();
                // A character is in UTF-8, where the first byte tells the length: after 0xE2, for
                // example, two more bytes follow.
                const std::size_t more = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
                need(more);
                _at += more;
                return {Value::Other};
            }
            case kDecimal:
            // Both are written as a text with its length in front, so reading that text steps over
            // them.
            case kStringPrimitive: text(); return {Value::Other};
            default:
                if (const std::size_t size = primitiveSize(kind)) {
                    need(size);
                    _at += size;
                    return {Value::Other};
                }
                broken("a value is of an unknown kind");
        }
    }

    // ---- objects
    /// Ids are the stream's to choose, so they are looked up in sorted order rather than by a hash that they could
    /// all be made to share: the time to read stays in proportion to the bytes.
    void indexIds() {
        // Sorts by id and then by node, which puts equal ids side by side for the search below.
        // nodeOf() must not be called before this.
        std::sort(_ids.begin(), _ids.end());
        const auto twice = std::adjacent_find(_ids.begin(), _ids.end(),
                                              [](const IdEntry& a, const IdEntry& b) { return a.id == b.id; });
        if (twice != _ids.end()) broken("two objects have one id");
    }
    const std::uint32_t* nodeOf(std::int32_t id) const {
        // Searching with node 0, the lowest there is, finds the first entry whose id is not below
        // the one sought. It may be the next larger id, hence the second test.
        const auto found = std::lower_bound(_ids.begin(), _ids.end(), IdEntry{id, 0});
        return found == _ids.end() || found->id != id ? nullptr : &found->node;
    }

    // Enters the object before its contents are read, so an object's index is lower than those of
    // the objects inside it. Callers keep the index and not a pointer, since _nodes may move as it
    // grows.
    std::uint32_t addNode(std::int32_t id, Node node) {
        const auto index = static_cast<std::uint32_t>(_nodes.size());
        _ids.push_back({id, index});
        _nodes.push_back(node);
        return index;
    }

    // Reads a class description in stream order: name, member count, member names, one kind byte
    // for each member, the extra information of those kinds, and a library id for classes outside
    // the system library. Answers its index in _layouts.
    std::uint32_t layout(bool hasLibrary) {
        ClassLayout read;
        read.name = text();
        const std::int32_t members = count();
        // Every member takes a byte at least, so the input bounds the count.
        need(static_cast<std::size_t>(members));
        read.members.reserve(static_cast<std::size_t>(members));
        for (std::int32_t i = 0; i < members; ++i) read.members.push_back(text());
        need(static_cast<std::size_t>(members));
        read.kinds.assign(_in.begin() + static_cast<std::ptrdiff_t>(_at),
                          _in.begin() + static_cast<std::ptrdiff_t>(_at + static_cast<std::size_t>(members)));
        _at += static_cast<std::size_t>(members);
        read.primitives.assign(read.kinds.size(), 0);
        for (std::size_t i = 0; i < read.kinds.size(); ++i) {
            switch (read.kinds[i]) {
                case kPrimitive:
                case kPrimitiveArray:
                    read.primitives[i] = byte();
                    if (read.kinds[i] == kPrimitive && read.primitives[i] == kNullPrimitive)
                        broken("a member of no kind");
                    break;
                // Class names of members are read past and not kept; the reader goes by what the
                // values turn out to be.
                case kSystemClass: text(); break;
                case kClass:
                    text();
                    int32();
                    break;
                case kString:
                case kObject:
                case kObjectArray:
                case kStringArray: break;
                default: broken("a member is of an unknown kind");
            }
        }
        if (hasLibrary) int32();
        read.known.fill(kAbsent);
        // Runs backwards so that, of two members with one name, the first has the last word.
        for (std::size_t i = read.members.size(); i-- > 0;) {
            for (std::size_t k = 0; k < kKnownCount; ++k) {
                if (read.members[i] == kKnownNames[k]) read.known[k] = static_cast<std::uint32_t>(i);
            }
        }
        _layouts.push_back(std::move(read));
        return static_cast<std::uint32_t>(_layouts.size() - 1);
    }

    Value object(std::int32_t id, std::uint32_t layoutIndex, int depth) {
        const std::size_t members = _layouts[layoutIndex].members.size();
        const auto first = static_cast<std::uint32_t>(_values.size());
        const std::uint32_t node = addNode(id, {Node::Object, 0, layoutIndex, {}, first, std::uint32_t(members), 0});
        // Takes the whole slice before any member is read. Members read in place add values of
        // their own, which land behind the slice and leave it in one piece.
        _values.resize(_values.size() + members);
        for (std::size_t i = 0; i < members; ++i) {
            // Fetched anew for each member, as a nested class may add to _layouts and move it.
            const ClassLayout& read = _layouts[layoutIndex];
            const Value value =
                read.kinds[i] == kPrimitive ? primitiveValue(read.primitives[i]) : *record(depth + 1, Place::Member);
            // Stored by index after the read, since a nested read may have moved _values.
            _values[first + i] = value;
        }
        return {Value::Inline, static_cast<std::int32_t>(node)};
    }

    Value elements(std::int32_t id, std::int32_t length, int depth) {
        const std::uint32_t node = addNode(id, {Node::Array, 0, 0, {}, 0, 0, length});
        // Elements gather here first, because nested objects append to _values meanwhile and would
        // break up the slice. No room is reserved from `length`, which is just a claim of the
        // stream until the elements have been read.
        std::vector<Value> read;
        // Each turn takes at least 1 from `left`, because a run of no nulls is refused in
        // record().
        for (std::int64_t left = length; left > 0;) {
            const Value value = *record(depth + 1, Place::Element);
            const std::int64_t span = value.type == Value::Nulls ? value.number : 1;
            if (span > left) broken("a run of nulls goes past the end of its array");
            left -= span;
            read.push_back(value);
        }
        _nodes[node].first = static_cast<std::uint32_t>(_values.size());
        _nodes[node].count = static_cast<std::uint32_t>(read.size());
        _values.insert(_values.end(), read.begin(), read.end());
        return {Value::Inline, static_cast<std::int32_t>(node)};
    }

    Value primitives(std::int32_t id, std::int32_t length, std::uint8_t kind) {
        const std::size_t size = primitiveSize(kind);
        if (!size) broken("an array of values of no fixed size");
        // Divides instead of multiplying, so a huge length cannot overflow. With 40 bytes left, 10
        // integers of four bytes pass and 11 do not.
        if (static_cast<std::size_t>(length) > (_in.size() - _at) / size) broken("an array is longer than the save");
        const std::string_view raw = _in.substr(_at, static_cast<std::size_t>(length) * size);
        _at += raw.size();
        // The elements stay raw bytes in the input, and listValue() converts them if a list asks
        // for them.
        const std::uint32_t node = addNode(id, {Node::Primitives, kind, 0, raw, 0, 0, length});
        return {Value::Inline, static_cast<std::int32_t>(node)};
    }

    /// Reads one record; nothing at the end of the message.
    std::optional<Value> record(int depth, Place place) {
        // The depth grows by one for each object or array entered. The writer's own streams reach
        // 2: the array of pairs at 0, a pair at 1, its key at 2.
        if (depth > kDeepestNesting) broken("its records are nested too deeply");
        for (;;) {
            const std::uint8_t type = byte();
            const bool inside = place != Place::Top;
            switch (type) {
                // A library record yields no value. The loop goes on to the record that follows
                // it, which is the one the caller asked for.
                case kBinaryLibrary:
                    int32();
                    text();
                    continue;
                case kClassWithId: {
                    const std::int32_t id = int32();
                    // The second number names the object that brought the layout, which must stand
                    // earlier in the stream. Objects opened this way are not entered in _layoutOf,
                    // so later ones must name the first object too.
                    const auto known = _layoutOf.find(int32());
                    if (known == _layoutOf.end()) broken("an object names a class that came before it, but none did");
                    return object(id, known->second, depth);
                }
                case kSystemClassWithMembersAndTypes:
                case kClassWithMembersAndTypes: {
                    const std::int32_t id = int32();
                    const std::uint32_t read = layout(type == kClassWithMembersAndTypes);
                    // Entered before the members are read, so that an object nested in this one
                    // can already name its class.
                    _layoutOf.emplace(id, read);
                    return object(id, read, depth);
                }
                case kObjectString: {
                    const std::int32_t id = int32();
                    const std::string_view value = text();
                    return Value{Value::Inline, std::int32_t(addNode(id, {Node::Text, 0, 0, value, 0, 0, 0}))};
                }
                case kBinaryArray: {
                    const std::int32_t id = int32();
                    const std::uint8_t shape = byte();
                    if (shape > 5) broken("an array of an unknown shape");
                    if (int32() != 1) broken("an array of more than one dimension");
                    const std::int32_t length = count();
                    // Shapes 3 to 5 carry a lower bound, which is read and ignored.
                    if (shape >= 3) int32();
                    const std::uint8_t kind = byte();
                    std::uint8_t element = 0;
                    if (kind == kPrimitive || kind == kPrimitiveArray) element = byte();
                    if (kind == kSystemClass || kind == kClass) text();
                    if (kind == kClass) int32();
                    if (kind > kPrimitiveArray) broken("an array's elements are of an unknown kind");
                    // Primitive elements are packed without records. All other kinds, arrays of
                    // primitives included, have a record for each element.
                    if (kind == kPrimitive) return primitives(id, length, element);
                    return elements(id, length, depth);
                }
                case kArraySinglePrimitive: {
                    const std::int32_t id = int32();
                    const std::int32_t length = count();
                    return primitives(id, length, byte());
                }
                case kArraySingleObject:
                case kArraySingleString: {
                    const std::int32_t id = int32();
                    return elements(id, count(), depth);
                }
                case kMemberPrimitiveTyped:
                    // In this switch `break` leads to the error below it, for a record that is
                    // known but not allowed at this place.
                    if (!inside) break;
                    return primitiveValue(byte());
                case kMemberReference:
                    if (!inside) break;
                    return Value{Value::Reference, int32()};
                case kObjectNull:
                    if (!inside) break;
                    return Value{Value::Null};
                case kObjectNullMultiple256:
                case kObjectNullMultiple: {
                    // A member takes exactly one value, so a run makes sense among array elements
                    // alone.
                    if (place != Place::Element) break;
                    const std::int32_t nulls = type == kObjectNullMultiple256 ? byte() : count();
                    if (nulls == 0) broken("a run of no nulls");
                    return Value{Value::Nulls, nulls};
                }
                case kMessageEnd:
                    if (inside) break;
                    return std::nullopt;
                case kSystemClassWithMembers:
                case kClassWithMembers: broken("a class is written without the types of its members");
                default: broken("a record of an unknown type");
            }
            broken("a record out of place");
        }
    }

    // ---- the layer
    void spend(std::int64_t amount) {
        // Call it before the memory is taken, so that a stream over the budget fails without the
        // allocation.
        _budget -= amount;
        if (_budget < 0) broken("it names its parts too often to be held in memory");
    }

    /// The object that a value is or refers to.
    const Node* resolve(const Value& value) const {
        // The pointer stays valid during the second pass, as _nodes no longer grows by then. Null
        // means that the value is no object: a primitive or a null. A reference to a missing id
        // throws instead.
        if (value.type == Value::Inline) return &_nodes[static_cast<std::uint32_t>(value.number)];
        if (value.type != Value::Reference) return nullptr;
        const std::uint32_t* found = nodeOf(value.number);
        if (!found) broken("a reference to an object that is not there");
        return &_nodes[*found];
    }
    // Null if the node is no object or its class has no such member, so that lookups can be
    // chained without a test at each step.
    const Value* member(const Node& node, Known name) const {
        if (node.type != Node::Object) return nullptr;
        const std::uint32_t at = _layouts[node.layout].known[name];
        return at == kAbsent ? nullptr : &_values[node.first + at];
    }
    // Shares its name with the function that reads a text from the stream, but looks one up in the
    // tables. A null value, or an object that is no text, gives null.
    const Node* text(const Value* value) const {
        const Node* node = value ? resolve(*value) : nullptr;
        return node && node->type == Node::Text ? node : nullptr;
    }

    /// Calls `entry` with each pair's key and value; false when the node is no map.
    template <class Entry>
    bool eachPair(const Node* map, Entry entry) {
        if (!map || map->type != Node::Object) return false;
        const Value* pairs = member(*map, kPairs);
        if (!pairs) {
            // Only a map that never held an entry is written without its pairs; any other is damaged, and taken as
            // empty it would cost the whole save.
            const Value* hashSize = member(*map, kHashSize);
            return hashSize && hashSize->type == Value::Int && hashSize->number == 0;
        }
        // A map whose pairs are written as null counts as empty, whatever its HashSize.
        if (pairs->type == Value::Null) return true;
        const Node* array = resolve(*pairs);
        if (!array || array->type != Node::Array) return false;
        for (std::uint32_t i = 0; i < array->count; ++i) {
            const Node* pair = resolve(_values[array->first + i]);
            // Null elements, single or in runs, resolve to nothing, and a map that holds one is
            // rejected whole.
            if (!pair) return false;
            const Node* key = text(member(*pair, kKey));
            const Value* value = member(*pair, kValue);
            if (!key || !value) return false;
            // Charged for each pair visited and not for each array, so an array named by many
            // items is paid for every time it is copied into the layer.
            spend(kEntryCost + static_cast<std::int64_t>(key->bytes.size()));
            // A false from the callback stops the walk and becomes the answer for the whole map.
            if (!entry(key->bytes, *value)) return false;
        }
        return true;
    }

    std::optional<SavedLayer> layer() {
        const std::uint32_t* root = nodeOf(_rootId);
        if (!root) broken("its root object is not there");
        SavedLayer result;
        const bool isMap = eachPair(&_nodes[*root], [&](std::string_view key, const Value& value) {
            SavedItem item;
            // An entry of the root that is no map makes the whole result empty, as no partial
            // layer is handed out.
            const bool isItem = eachPair(resolve(value), [&](std::string_view field, const Value& entry) {
                // A field whose value has no counterpart in SavedValue, such as a null or a 64-bit
                // integer, is left out and the walk goes on. Of two fields with one name the later
                // wins.
                if (std::optional<SavedValue> converted = fieldValue(entry)) {
                    item.insert_or_assign(std::string(field), std::move(*converted));
                }
                return true;
            });
            if (isItem) result.insert_or_assign(std::string(key), std::move(item));
            return isItem;
        });
        if (!isMap) return std::nullopt;
        return result;
    }

    // Converts one value of an item, or answers nothing if the layer has no type for it. Texts and
    // lists are converted once for each node and then handed out again, so sharing in the stream
    // remains sharing in the layer and is charged once.
    std::optional<SavedValue> fieldValue(const Value& value) {
        switch (value.type) {
            case Value::Int: return value.number;
            case Value::Bool: return value.number != 0;
            case Value::Float: return std::bit_cast<float>(value.number);
            case Value::Reference:
            case Value::Inline: break;
            default: return std::nullopt;
        }
        const Node* node = resolve(value);
        // The place of the node in the table, which identifies the object whether it was reached
        // by reference or in place. resolve() cannot give null here, as the other types of value
        // have left the switch.
        const auto index = static_cast<std::uint32_t>(node - _nodes.data());
        if (node->type == Node::Text) {
            // Every field that names one text shares it.
            auto [known, added] = _texts.try_emplace(index);
            if (added) {
                spend(static_cast<std::int64_t>(node->bytes.size()));
                known->second = SavedText(node->bytes);
            }
            return known->second;
        }
        if (node->type != Node::Object) return std::nullopt;
        if (const auto known = _lists.find(index); known != _lists.end()) return known->second;
        std::optional<SavedValue> list = listValue(*node);
        // A list that no longer reads as one (a flipped bit in its class's name or a member's) would take the field
        // out of the kingdom unseen, and with one class's name every list of that class.
        if (!list && (_layouts[node->layout].name.starts_with(kListClassStem) || member(*node, kItems) ||
                      member(*node, kSize))) {
            broken("a list is of a class or a shape that no save holds");
        }
        // Stored after the conversion has succeeded. Later fields that name this object get the
        // same shared list, which the writer then recognises by its address.
        if (list) _lists.emplace(index, *list);
        return list;
    }

    // Builds a list from its _size and _items. It answers nothing for a shape it does not know and
    // leaves it to fieldValue() to decide whether that is damage.
    std::optional<SavedValue> listValue(const Node& node) {
        const Value* size = member(node, kSize);
        const Value* items = member(node, kItems);
        if (!size || !items || size->type != Value::Int || size->number < 0) return std::nullopt;
        const std::string_view name = _layouts[node.layout].name;
        const auto is = [name](std::string_view element) {
            // Compares up to the comma after the element's name, so the version of the assembly
            // does not matter, and a longer type name with the same start does not match.
            return name.starts_with(fmt::format("System.Collections.Generic.List`1[[System.{},", element));
        };
        const std::int32_t length = size->number;
        const Node* array = items->type == Value::Null ? nullptr : resolve(*items);
        // The array may be longer than the list, since .NET lists keep spare room: a _size of 3
        // with an array of 4 gives 3 elements. A missing array is accepted for an empty list.
        if (length > 0 && (!array || array->length < length)) return std::nullopt;
        if (is("Int32") || is("Boolean")) {
            const bool ints = is("Int32");
            spend(static_cast<std::int64_t>(length) * (ints ? 4 : 1));
            // The class name and the array's real element type must agree, or the raw bytes would
            // be read at the wrong width.
            if (array && (array->type != Node::Primitives || array->primitive != (ints ? kInt32 : kBoolean))) {
                return std::nullopt;
            }
            if (ints) {
                auto list = std::make_shared<SavedList<int>>(static_cast<std::size_t>(length));
                // Null just when the list is empty, and then the loop never runs. Otherwise each
                // integer is put together from four bytes, lowest first: 2C 01 00 00 is 300.
                const auto* raw = reinterpret_cast<const unsigned char*>(array ? array->bytes.data() : nullptr);
                for (std::size_t i = 0; i < list->size(); ++i, raw += 4) {
                    (*list)[i] = static_cast<int>(raw[0] | raw[1] << 8 | raw[2] << 16 | std::uint32_t(raw[3]) << 24);
                }
                return list;
            }
            auto list = std::make_shared<SavedList<bool>>();
            list->reserve(static_cast<std::size_t>(length));
            for (std::int32_t i = 0; i < length; ++i) list->push_back(array->bytes[static_cast<std::size_t>(i)] != 0);
            return list;
        }
        if (!is("String")) return std::nullopt;
        if (array && array->type != Node::Array) return std::nullopt;
        // A run of nulls lets a few bytes claim a very long list, so the strings are paid for
        // here, before reserve() takes the memory. Their letters are charged one by one below.
        spend(static_cast<std::int64_t>(length) * static_cast<std::int64_t>(sizeof(std::string)));
        auto list = std::make_shared<SavedList<std::string>>();
        list->reserve(static_cast<std::size_t>(length));
        for (std::uint32_t i = 0; array && i < array->count && list->count() < length; ++i) {
            const Value& entry = _values[array->first + i];
            if (entry.type == Value::Nulls || entry.type == Value::Null) {
                const std::int32_t nulls = entry.type == Value::Nulls ? entry.number : 1;
                // Nulls become empty texts. A run may reach into the spare room and is cut at the
                // list's length: with a size of 4, one text and a run of 6 give min(4, 7) = 4. The
                // sum cannot overflow, as elements() keeps all runs within the array's length.
                list->resize(static_cast<std::size_t>(std::min(length, list->count() + nulls)));
                continue;
            }
            const Node* element = resolve(entry);
            if (!element || element->type != Node::Text) return std::nullopt;
            spend(static_cast<std::int64_t>(element->bytes.size()));
            list->emplace_back(element->bytes);
        }
        return list;
    }

    std::string_view _in;
    // The place of the next unread byte, never beyond the end of _in.
    std::size_t _at = 0;
    std::int32_t _rootId = 0;
    std::int64_t _budget = 0;
    std::vector<Node> _nodes;
    // The members of all objects and the elements of all arrays but packed ones, each object's in
    // one unbroken slice.
    std::vector<Value> _values;
    std::vector<ClassLayout> _layouts;
    struct IdEntry {
        // Must stay the first field: the defaulted comparison goes by the order of the fields, and
        // the search needs the id to come first.
        std::int32_t id;
        std::uint32_t node;
        friend auto operator<=>(const IdEntry&, const IdEntry&) = default;
    };
    std::vector<IdEntry> _ids;
    /// Looked up while the stream is read, so by a tree: as with the ids, no choice of them costs more than its bytes.
    std::map<std::int32_t, std::uint32_t> _layoutOf;
    // Both tables are keyed by index into _nodes, which no longer changes when they are filled.
    std::unordered_map<std::uint32_t, SavedValue> _lists;
    std::unordered_map<std::uint32_t, SavedText> _texts;
};

constexpr std::string_view kDigits = "0123456789ABCDEF";

// Answers -1 for anything but a hexadecimal digit. Small letters are accepted too, though
// bytesToHexText() writes capitals.
int digitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

}  // namespace

std::string serializeLayer(const SavedLayer& layer) {
    return Writer(layer).write();
}

// Throws SaveFormatError when the bytes are damaged, and answers nothing when they read well but
// the root is not a map of maps. Callers must be ready for both.
std::optional<SavedLayer> deserializeLayer(std::string_view bytes) {
    return Reader(bytes).read();
}

// Two capital digits for each byte with dashes between: the bytes 0A FF become "0A-FF". No bytes
// give an empty text.
std::string bytesToHexText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        if (!text.empty()) text.push_back('-');
        // The cast matters where char is signed: the byte FF would otherwise be -1, and the shift
        // would give an index outside the digits.
        text.push_back(kDigits[static_cast<std::uint8_t>(byte) >> 4]);
        text.push_back(kDigits[static_cast<std::uint8_t>(byte) & 0xF]);
    }
    return text;
}

// The strict inverse of bytesToHexText(), which throws on any other form. An empty text gives no
// bytes.
std::string hexTextToBytes(std::string_view text) {
    // n bytes take 3n - 1 characters: "0A-FF" has 5, and 5 + 1 divides by 3. The test also
    // guarantees that text[at + 1] exists on every turn of the loop.
    if ((text.size() + 1) % 3 != 0 && !text.empty()) throw SaveFormatError("the saved text has a length of no bytes");
    std::string bytes;
    bytes.reserve((text.size() + 1) / 3);
    for (std::size_t at = 0; at < text.size(); at += 3) {
        const int high = digitValue(text[at]);
        const int low = digitValue(text[at + 1]);
        if (high < 0 || low < 0) throw SaveFormatError("the saved text holds a character that is no digit");
        // The last byte has no separator after it, so the test is skipped at the end of the text.
        if (at + 2 < text.size() && text[at + 2] != '-') throw SaveFormatError("the saved text lacks a separator");
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// More lenient than hexTextToBytes(): a piece may have one digit, so "A-FF" gives 0A FF. Failure
// is an empty optional, not an exception.
std::optional<std::string> hexPiecesToBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 3 + 1);
    for (std::size_t start = 0;;) {
        // Without a further dash find() answers npos, which min() turns into the end of the text,
        // so the last piece needs no case of its own.
        const std::size_t end = std::min(text.find('-', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        // An empty text, a dash at either end and two dashes in a row all produce an empty piece
        // and are refused here. Two digits at most keep the value within a byte.
        if (piece.empty() || piece.size() > 2) return std::nullopt;
        int value = 0;
        for (const char digit : piece) {
            const int part = digitValue(digit);
            if (part < 0) return std::nullopt;
            value = value * 16 + part;
        }
        bytes.push_back(static_cast<char>(value));
        if (end == text.size()) return bytes;
        // After a closing dash this equals the size of the text, which substr() still allows; the
        // next turn then finds the empty piece.
        start = end + 1;
    }
}

}  // namespace tw
