/*
 * Turns a byte span into a table of objects keyed by id, then converts the object that the header
 * names as root into typed records. The first phase walks the stream record by record and keeps
 * links between objects as bare ids; the second starts after the end record and follows those ids.
 * Declared class layouts are compared with the known ones while parsing, so the second phase can
 * pick member values by fixed position. A failed check throws, so the caller gets a whole graph or
 * none.
 */
#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphReader.h"

#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphFormat.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Lumo
{

namespace
{

using namespace BinaryGraphFormat;

// What a position in the graph may hold.
enum class Expect
{
    String,
    StringArray,
    ABUnitArray,
    AssetDataArray,
    // This and the next value describe single array elements; ExpectOf never yields them for a
    // class member.
    ABUnit,
    AssetData,
};

// A member or element value: a primitive number, a reference to an object, or null(s).
struct Value
{
    enum class Tag
    {
        Null,
        Ref,
        Number,
    };
    // A default-constructed Value is thus one null, which ValueRecord returns unchanged for an
    // ObjectNull record.
    Tag tag = Tag::Null;
    // Key into m_Objects, meaningful only for Ref. It may name an object that has not been read
    // yet.
    int32_t ref = 0;
    // Holds 16, 32 and 64-bit members alike, sign-extended; the conversion casts back to the
    // field's width.
    int64_t number = 0;
    // How many array elements a null record stands for.
    int32_t nullCount = 1;
};

// One parsed object. Strings use `text`; the other kinds use `values`. A class has one entry per
// member in layout order. An array has one entry per element record, so a run of nulls takes a
// single entry and values.size() can be smaller than the array length.
struct Object
{
    enum class Kind
    {
        String,
        Class,
        StringArray,
        ClassArray,
    };
    Kind kind = Kind::String;
    // The class of a Class object, or the element class of a ClassArray.
    ClassKind classKind = ClassKind::Package;
    std::string text;
    std::vector<Value> values;
};

// Being noreturn, it lets BinaryArrayRecord leave `element` unset on its failing branch and lets
// Root end without a return.
[[noreturn]] void Fail(const std::string& message)
{
    throw BinaryGraphError(message);
}

// An unknown name gives nullopt instead of failing here, because class records and array elements
// word the error differently.
std::optional<ClassKind> KindFromName(std::string_view name)
{
    for (ClassKind kind : {ClassKind::Package, ClassKind::ABUnit, ClassKind::AssetData})
    {
        if (ClassName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

// Good for one stream only: the cursor just moves forward and the tables are not cleared. The span
// is not owned, so its bytes must outlive Run.
class Parser
{
public:
    explicit Parser(std::span<const uint8_t> data) : m_Data(data) {}

    BinaryGraphRoot Run()
    {
        if (Byte() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("the stream does not start with a header record");
        const int32_t rootId = Int32();
        Int32(); // header id
        const int32_t major = Int32();
        const int32_t minor = Int32();
        if (major != 1 || minor != 0)
            Fail(fmt::format("unsupported format version {}.{}", major, minor));
        // Library and object records may alternate in any order that declares ids before they are
        // required. A stream cut off before its end record leaves this loop through the exception
        // in Byte.
        while (true)
        {
            const auto type = static_cast<RecordType>(Byte());
            if (type == RecordType::MessageEnd)
                break;
            if (type == RecordType::BinaryLibrary)
                Library();
            else
                TopLevelObject(type);
        }
        // Set after parsing because only the conversion calls Charge. A stream of 1,000 bytes gets
        // 64 * 1000 + 65536 = 129,536 units.
        m_Budget = 64 * m_Data.size() + 65536;
        return Root(rootId);
    }

private:
    // ---- bytes

    size_t Left() const { return m_Data.size() - m_Pos; }

    // Compares with what is left instead of adding `count` to m_Pos, so a huge count cannot
    // overflow the sum.
    void Need(size_t count) const
    {
        if (count > Left())
            Fail(fmt::format("the stream ends early at byte {}", m_Pos));
    }

    uint8_t Byte()
    {
        Need(1);
        return m_Data[m_Pos++];
    }

    // Assembles the value by shifting, so the host's byte order does not matter: the bytes 34 12
    // give 0x34 | 0x12 << 8 = 0x1234. Each byte is widened first because shifts reach 56 for
    // eight-byte values.
    uint64_t LittleEndian(size_t size)
    {
        Need(size);
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= static_cast<uint64_t>(m_Data[m_Pos + i]) << (8 * i);
        m_Pos += size;
        return value;
    }

    // The unsigned result is reinterpreted at its own width, so the bytes FF FF become -1 and not
    // 65535.
    int16_t Int16() { return static_cast<int16_t>(LittleEndian(2)); }
    int32_t Int32() { return static_cast<int32_t>(LittleEndian(4)); }
    int64_t Int64() { return static_cast<int64_t>(LittleEndian(8)); }

    // A count that must be non-negative and can be backed by the bytes left (each entry takes at least one byte).
    int32_t Count(const char* what)
    {
        const int32_t count = Int32();
        if (count < 0 || static_cast<size_t>(count) > Left())
            Fail(fmt::format("{} {} exceeds the {} bytes left", what, count, Left()));
        return count;
    }

    // Length-prefixed UTF-8 string: a 7-bit variable-length length of at most five bytes.
    std::string String()
    {
        // Each byte adds seven bits, lowest group first, and a set top bit says that another byte
        // follows. AC 02 gives 44 + (2 << 7) = 300.
        uint32_t length = 0;
        for (int shift = 0;; shift += 7)
        {
            // The five permitted bytes use shifts 0, 7, 14, 21 and 28; getting to 35 means the
            // fifth still asked for another.
            if (shift > 28)
                Fail("a string length runs over five bytes");
            const uint8_t part = Byte();
            length |= static_cast<uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0)
                break;
        }
        Need(length);
        // The length alone ends the text, so embedded zero bytes are kept.
        std::string text(reinterpret_cast<const char*>(m_Data.data() + m_Pos), length);
        m_Pos += length;
        return text;
    }

    // ---- records

    void Library()
    {
        const int32_t id = Int32();
        // The name is read only to move past it, since later records refer to a library by id.
        String();
        m_Libraries.insert(id);
    }

    // Forces a library record to come earlier in the stream than the first class or array that
    // uses its id.
    void RequireLibrary(int32_t id) const
    {
        if (!m_Libraries.contains(id))
            Fail(fmt::format("library {} is not declared", id));
    }

    // Called once an object's content is complete, so nested objects are entered before their
    // holder. Strings, arrays and class objects share one id space, and emplace keeps the existing
    // entry, which turns a repeated id into a failure instead of an overwrite.
    void Register(int32_t id, Object object)
    {
        if (!m_Objects.emplace(id, std::move(object)).second)
            Fail(fmt::format("object id {} is used twice", id));
    }

    // Nothing states here what an object must be, so no expectation is passed on; its kind is
    // checked when a reference reaches it. The returned ids can be dropped because the object is
    // already in m_Objects.
    void TopLevelObject(RecordType type)
    {
        switch (type)
        {
        case RecordType::ClassWithId:
        case RecordType::ClassWithMembersAndTypes:
            ClassRecord(type, std::nullopt);
            return;
        case RecordType::BinaryObjectString:
            StringRecord();
            return;
        case RecordType::BinaryArray:
            BinaryArrayRecord(std::nullopt);
            return;
        case RecordType::ArraySingleString:
            StringArrayRecord();
            return;
        default:
            Fail(fmt::format("record type {} is not allowed here", static_cast<int>(type)));
        }
    }

    int32_t StringRecord()
    {
        const int32_t id = Int32();
        Object object;
        object.kind = Object::Kind::String;
        object.text = String();
        Register(id, std::move(object));
        return id;
    }

    // Checks a declaration against the known layout. The passes cannot be merged: the stream lists
    // all names, then all type bytes, then the extra type details, and last the library of the
    // class itself. The order of members must match too, because ClassRecord reads the values by
    // it.
    void ReadMemberTypes(ClassKind kind)
    {
        const std::span<const MemberLayout> layout = Members(kind);
        const int32_t count = Count("member count");
        if (static_cast<size_t>(count) != layout.size())
            Fail(fmt::format("class {} declares {} members", ClassName(kind), count));
        for (const MemberLayout& member : layout)
        {
            if (String() != member.name)
                Fail(fmt::format("class {} declares other members", ClassName(kind)));
        }
        for (const MemberLayout& member : layout)
        {
            if (static_cast<BinaryType>(Byte()) != member.type)
                Fail(fmt::format("member {} of {} has another type", member.name, ClassName(kind)));
        }
        for (const MemberLayout& member : layout)
        {
            // The order of this condition matters: only primitive members have a primitive-type
            // byte, so calling Byte for another member would shift everything after it.
            if (member.type == BinaryType::Primitive && static_cast<PrimitiveType>(Byte()) != member.primitive)
                Fail(fmt::format("member {} of {} has another primitive type", member.name, ClassName(kind)));
            if (member.type == BinaryType::Class)
            {
                if (String() != member.className)
                    Fail(fmt::format("member {} of {} has another class", member.name, ClassName(kind)));
                RequireLibrary(Int32());
            }
        }
        RequireLibrary(Int32());
    }

    // Handles a full declaration and a reference to an earlier one; the member values that follow
    // have the same form in both cases. `expected` is empty at top level and set for array
    // elements.
    int32_t ClassRecord(RecordType type, std::optional<ClassKind> expected)
    {
        const int32_t id = Int32();
        ClassKind kind;
        if (type == RecordType::ClassWithId)
        {
            const int32_t metadataId = Int32();
            // The id must belong to an object whose own record carried a full declaration and has
            // already been read.
            auto it = m_Metadata.find(metadataId);
            if (it == m_Metadata.end())
                Fail(fmt::format("class metadata {} is not declared", metadataId));
            kind = it->second;
        }
        else
        {
            const std::string name = String();
            const std::optional<ClassKind> known = KindFromName(name);
            if (!known)
                Fail("the stream names the class " + name);
            kind = *known;
            ReadMemberTypes(kind);
            m_Metadata[id] = kind;
        }
        if (expected && *expected != kind)
            Fail(fmt::format("object {} is a {} where another class is expected", id, ClassName(kind)));
        Object object;
        object.kind = Object::Kind::Class;
        object.classKind = kind;
        // Primitives are bare bytes, while other members start with a record byte. Passing false
        // refuses null runs, so there is exactly one value per member and the fixed indexes used
        // in the conversion hold.
        for (const MemberLayout& member : Members(kind))
            object.values.push_back(member.type == BinaryType::Primitive ? Primitive(member.primitive)
                                                                         : ValueRecord(ExpectOf(member), false));
        Register(id, std::move(object));
        return id;
    }

    // Called for non-primitive members only. Whatever is not a string, a string array or the
    // ABUnit array falls through to AssetDataArray, so a further member type in the layouts needs
    // its own case here.
    static Expect ExpectOf(const MemberLayout& member)
    {
        if (member.type == BinaryType::String)
            return Expect::String;
        if (member.type == BinaryType::StringArray)
            return Expect::StringArray;
        return member.className == kABUnitArrayClass ? Expect::ABUnitArray : Expect::AssetDataArray;
    }

    Value Primitive(PrimitiveType type)
    {
        Value value;
        value.tag = Value::Tag::Number;
        // Types other than Int64 and Int32 are read as two bytes, so a further primitive in the
        // layouts needs a branch here to keep the cursor aligned.
        value.number = type == PrimitiveType::Int64 ? Int64() : type == PrimitiveType::Int32 ? Int32() : Int16();
        return value;
    }

    // `length` counts elements, not records. With length 5 and the records reference, run of 3
    // nulls, reference, `index` goes 0, 1, 4, 5 and three values are stored.
    void ArrayElements(Object& object, int32_t length, Expect element)
    {
        for (int32_t index = 0; index < length;)
        {
            Value value = ValueRecord(element, true);
            // Subtracting cannot overflow because index < length holds in the loop; adding a huge
            // nullCount to `index` first could.
            if (value.nullCount > length - index)
                Fail("a run of nulls overruns its array");
            index += value.nullCount;
            object.values.push_back(value);
        }
    }

    int32_t StringArrayRecord()
    {
        const int32_t id = Int32();
        const int32_t length = Count("array length");
        Object object;
        object.kind = Object::Kind::StringArray;
        ArrayElements(object, length, Expect::String);
        Register(id, std::move(object));
        return id;
    }

    // A single-dimension array of strings or of a table class; `expected` narrows what it may hold.
    int32_t BinaryArrayRecord(std::optional<Expect> expected)
    {
        const int32_t id = Int32();
        if (Byte() != static_cast<uint8_t>(BinaryArrayType::Single))
            Fail("only single-dimension arrays are supported");
        // The rank decides how many lengths follow, so fixing it at 1 means that a single count
        // completes the shape.
        if (Int32() != 1)
            Fail("only arrays of rank 1 are supported");
        const int32_t length = Count("array length");
        const auto elementType = static_cast<BinaryType>(Byte());
        Object object;
        Expect element;
        if (elementType == BinaryType::String)
        {
            object.kind = Object::Kind::StringArray;
            element = Expect::String;
        }
        else if (elementType == BinaryType::Class)
        {
            const std::string name = String();
            RequireLibrary(Int32());
            const std::optional<ClassKind> kind = KindFromName(name);
            // Package is a known class, but no Expect value describes it as an element.
            if (!kind || *kind == ClassKind::Package)
                Fail("the stream names the array element class " + name);
            object.kind = Object::Kind::ClassArray;
            object.classKind = *kind;
            element = *kind == ClassKind::ABUnit ? Expect::ABUnit : Expect::AssetData;
        }
        else
            Fail(fmt::format("arrays of binary type {} are not supported", static_cast<int>(elementType)));
        if (expected)
        {
            // `expected` names the whole array and `element` what it contains, so the two are
            // matched pair by pair.
            const bool fits = (*expected == Expect::StringArray && element == Expect::String) ||
                              (*expected == Expect::ABUnitArray && element == Expect::ABUnit) ||
                              (*expected == Expect::AssetDataArray && element == Expect::AssetData);
            if (!fits)
                Fail(fmt::format("array {} holds other elements than expected", id));
        }
        ArrayElements(object, length, element);
        Register(id, std::move(object));
        return id;
    }

    // A non-primitive member or array element: inline object, reference or null(s).
    Value ValueRecord(Expect expect, bool inArray)
    {
        // Library records may stand between values, so they are consumed and the next record is
        // tried. In the switch, `break` means the record does not fit this position and leads to
        // the failure below.
        while (true)
        {
            const auto type = static_cast<RecordType>(Byte());
            Value value;
            switch (type)
            {
            case RecordType::BinaryLibrary:
                Library();
                continue;
            case RecordType::MemberReference:
                value.tag = Value::Tag::Ref;
                // Not looked up yet, because the target may come later in the stream; Resolve
                // checks that it exists and has the right kind.
                value.ref = Int32();
                return value;
            case RecordType::ObjectNull:
                return value;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
                // A run fills several positions, but a class member is a single one.
                if (!inArray)
                    break;
                value.nullCount = type == RecordType::ObjectNullMultiple256 ? Byte() : Int32();
                // Zero would store a value without moving ArrayElements forward, and a negative
                // count would move it back.
                if (value.nullCount < 1)
                    Fail("a run of nulls has no length");
                return value;
            case RecordType::BinaryObjectString:
                if (expect != Expect::String)
                    break;
                value.tag = Value::Tag::Ref;
                value.ref = StringRecord();
                return value;
            case RecordType::ArraySingleString:
                if (expect != Expect::StringArray)
                    break;
                value.tag = Value::Tag::Ref;
                value.ref = StringArrayRecord();
                return value;
            case RecordType::BinaryArray:
                // String lists may come in this general array form as well as in the compact one;
                // BinaryArrayRecord then compares the exact element type.
                if (expect != Expect::StringArray && expect != Expect::ABUnitArray && expect != Expect::AssetDataArray)
                    break;
                value.tag = Value::Tag::Ref;
                value.ref = BinaryArrayRecord(expect);
                return value;
            case RecordType::ClassWithId:
            case RecordType::ClassWithMembersAndTypes:
                if (expect != Expect::ABUnit && expect != Expect::AssetData)
                    break;
                value.tag = Value::Tag::Ref;
                // Only these two classes are accepted inline, so a Package record can occur only
                // at top level.
                value.ref = ClassRecord(type, expect == Expect::ABUnit ? ClassKind::ABUnit : ClassKind::AssetData);
                return value;
            default:
                break;
            }
            // The type byte is the last one read on each path to this line, hence the minus one.
            Fail(fmt::format("record type {} is not allowed at byte {}", static_cast<int>(type), m_Pos - 1));
        }
    }

    // ---- conversion into records

    void Charge(size_t amount)
    {
        // Limits the copying caused by shared objects. A 1,000-byte string referenced 1,000 times
        // takes about 6,000 bytes of stream, at five per reference, which allows about 450,000
        // units; copying it would need 1,000,000, so the read fails. Testing before subtracting
        // keeps the unsigned budget from wrapping.
        if (amount > m_Budget)
            Fail("the graph expands beyond its stream's size");
        m_Budget -= amount;
    }

    // The returned reference stays valid during the conversion because m_Objects no longer changes
    // after the record loop. The kind test lets callers use `text` or `values` directly.
    const Object& Resolve(const Value& value, Object::Kind kind)
    {
        auto it = m_Objects.find(value.ref);
        if (it == m_Objects.end())
            Fail(fmt::format("object {} is referenced but never defined", value.ref));
        if (it->second.kind != kind)
            Fail(fmt::format("object {} is of another kind than expected", value.ref));
        Charge(1);
        return it->second;
    }

    std::string Text(const Value& value)
    {
        if (value.tag == Value::Tag::Null)
            return {};
        const Object& object = Resolve(value, Object::Kind::String);
        Charge(object.text.size());
        return object.text;
    }

    std::vector<std::string> Texts(const Value& value)
    {
        std::vector<std::string> texts;
        if (value.tag == Value::Tag::Null)
            return texts;
        for (const Value& element : Resolve(value, Object::Kind::StringArray).values)
        {
            // Expands a null run, so a reference followed by a run of 3 gives four strings, the
            // last three empty. The charge per entry is needed because nulls never reach Resolve.
            for (int32_t i = 0; i < (element.tag == Value::Tag::Null ? element.nullCount : 1); ++i)
            {
                Charge(1);
                texts.push_back(Text(element));
            }
        }
        return texts;
    }

    // Resolve confirms that the target is a class object, then the second test confirms which
    // class, so that Unit and Asset can index its values.
    const Object& ClassObject(const Value& value, ClassKind kind)
    {
        if (value.tag != Value::Tag::Ref)
            Fail(fmt::format("a {} is null", ClassName(kind)));
        const Object& object = Resolve(value, Object::Kind::Class);
        if (object.classKind != kind)
            Fail(fmt::format("object {} is a {} where a {} is expected", value.ref, ClassName(object.classKind),
                             ClassName(kind)));
        return object;
    }

    // The indexes follow the member order of the known layout, in which ClassRecord stored the
    // values; a change to the layout must be repeated here.
    ABUnitRecord Unit(const Object& object)
    {
        ABUnitRecord unit;
        unit.abName = Text(object.values[0]);
        unit.abDepends = Texts(object.values[1]);
        unit.md5 = Text(object.values[2]);
        unit.buildTime = object.values[3].number;
        unit.fileSize = static_cast<int32_t>(object.values[4].number);
        return unit;
    }

    AssetDataRecord Asset(const Object& object)
    {
        AssetDataRecord asset;
        asset.m_AssetName = Text(object.values[0]);
        asset.m_AbIndex = static_cast<int32_t>(object.values[1].number);
        asset.m_AssetType = static_cast<int16_t>(object.values[2].number);
        return asset;
    }

    // A null array gives an empty vector, like an array of length 0. The element class is checked
    // again for each entry, because a reference inside the array may point to any object.
    template <typename Record, typename Convert>
    std::vector<Record> Records(const Value& value, ClassKind kind, Convert convert)
    {
        std::vector<Record> records;
        if (value.tag == Value::Tag::Null)
            return records;
        const Object& array = Resolve(value, Object::Kind::ClassArray);
        if (array.classKind != kind)
            Fail(fmt::format("array {} holds another class", value.ref));
        for (const Value& element : array.values)
            records.push_back(convert(ClassObject(element, kind)));
        return records;
    }

    AssetPackageRecord Package(const Object& object)
    {
        AssetPackageRecord package;
        package.m_Key = Text(object.values[0]);
        package.m_ABUnitArray = Records<ABUnitRecord>(object.values[1], ClassKind::ABUnit,
                                                      [this](const Object& unit) { return Unit(unit); });
        package.m_AssetDataArray = Records<AssetDataRecord>(object.values[2], ClassKind::AssetData,
                                                            [this](const Object& asset) { return Asset(asset); });
        package.m_BuildTime = object.values[3].number;
        return package;
    }

    // Wraps the id in a Value so that the root goes through the same lookup as other references; a
    // string or an array as root fails there. The stream decides which of the three record types
    // is returned.
    BinaryGraphRoot Root(int32_t rootId)
    {
        Value root;
        root.tag = Value::Tag::Ref;
        root.ref = rootId;
        const Object& object = Resolve(root, Object::Kind::Class);
        switch (object.classKind)
        {
        case ClassKind::Package:
            return Package(object);
        case ClassKind::ABUnit:
            return Unit(object);
        case ClassKind::AssetData:
            return Asset(object);
        }
        Fail("unknown root class");
    }

    std::span<const uint8_t> m_Data;
    size_t m_Pos = 0;
    size_t m_Budget = 0;
    std::set<int32_t> m_Libraries;
    // Keyed by the id of the object whose record carried the declaration.
    std::unordered_map<int32_t, ClassKind> m_Metadata;
    // Inline objects are entered as well as top-level ones, since later references may name
    // either.
    std::unordered_map<int32_t, Object> m_Objects;
};

} // namespace

BinaryGraphRoot BinaryGraphReader::Read(std::span<const uint8_t> data)
{
    return Parser(data).Run();
}

} // namespace Lumo
