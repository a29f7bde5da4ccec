/*
 * These tables are the single description of the byte codes and class shapes that reading and
 * writing must agree on. The enums give the codes, and a ClassKind leads through ClassName and
 * Members to the name and ordered member list of a table class. Everything is a compile-time
 * constant, so there is nothing to initialise or release.
 */
#pragma once
// Record, type and primitive codes of the published binary object-graph format (MS-NRBF), and the member layouts of
// the three table classes, shared by the reader and the writer.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Lumo::BinaryGraphFormat
{

// The values are the bytes stored in the stream, so they must not be renumbered; one byte wide to
// match.
enum class RecordType : uint8_t
{
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    // Both null-run records stand for several consecutive nulls; this one holds its count in a
    // single byte, the next in four.
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// Tells how a member's value is stored. Primitive and Class need further detail, which
// MemberLayout carries in `primitive` and `className`.
enum class BinaryType : uint8_t
{
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Just the primitives the table classes use, hence the gap in the numbers. None marks a member
// that isn't primitive.
enum class PrimitiveType : uint8_t
{
    None = 0,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
};

enum class BinaryArrayType : uint8_t
{
    Single = 0,
};

// The table classes, in the order of BinaryGraphRoot's alternatives.
enum class ClassKind
{
    Package = 0,
    ABUnit = 1,
    AssetData = 2,
};

// One member of a class. Its place in the array is its place in the stream, because values follow
// the order of the declared members.
struct MemberLayout
{
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::None;
    // For Class members: the class name as the stream writes it.
    std::string_view className = {};
};

// These three names repeat the kClassName constants of the record structs, so a rename has to be
// made in both places.
inline constexpr std::string_view kPackageClass = "LumoFramework.AssetDataPackage+SerializeData";
inline constexpr std::string_view kABUnitClass = "LumoFramework.ABUnit";
inline constexpr std::string_view kAssetDataClass = "LumoFramework.AssetData";
// An array's class name is its element's name followed by "[]".
inline constexpr std::string_view kABUnitArrayClass = "LumoFramework.ABUnit[]";
inline constexpr std::string_view kAssetDataArrayClass = "LumoFramework.AssetData[]";
// The module named by the library record; the reader accepts any name.
inline constexpr std::string_view kLibraryName = "LumoFramework, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The two arrays count as Class members because their elements are classes of the table's own
// library, so each entry carries a class name.
inline constexpr std::array<MemberLayout, 4> kPackageMembers = {{
    {"m_Key", BinaryType::String},
    {"m_ABUnitArray", BinaryType::Class, PrimitiveType::None, kABUnitArrayClass},
    {"m_AssetDataArray", BinaryType::Class, PrimitiveType::None, kAssetDataArrayClass},
    {"m_BuildTime", BinaryType::Primitive, PrimitiveType::Int64},
}};

// abDepends has a type code of its own, StringArray, and so needs no class name.
inline constexpr std::array<MemberLayout, 5> kABUnitMembers = {{
    {"abName", BinaryType::String},
    {"abDepends", BinaryType::StringArray},
    {"md5", BinaryType::String},
    {"buildTime", BinaryType::Primitive, PrimitiveType::Int64},
    {"fileSize", BinaryType::Primitive, PrimitiveType::Int32},
}};

// m_AssetType is 16 bits wide, unlike m_AbIndex; the primitive code decides how many bytes the
// value takes.
inline constexpr std::array<MemberLayout, 3> kAssetDataMembers = {{
    {"m_AssetName", BinaryType::String},
    {"m_AbIndex", BinaryType::Primitive, PrimitiveType::Int32},
    {"m_AssetType", BinaryType::Primitive, PrimitiveType::Int16},
}};

inline constexpr std::string_view ClassName(ClassKind kind)
{
    switch (kind)
    {
    case ClassKind::Package:
        return kPackageClass;
    case ClassKind::ABUnit:
        return kABUnitClass;
    case ClassKind::AssetData:
        return kAssetDataClass;
    }
    // Reached only by a value outside the enum, such as a cast integer, and gives an empty name.
    return {};
}

// The span views a constant with static storage, so it stays valid for the whole run. Its length
// differs by kind: 4, 5 or 3 members, and none for a value outside the enum.
inline constexpr std::span<const MemberLayout> Members(ClassKind kind)
{
    switch (kind)
    {
    case ClassKind::Package:
        return kPackageMembers;
    case ClassKind::ABUnit:
        return kABUnitMembers;
    case ClassKind::AssetData:
        return kAssetDataMembers;
    }
    return {};
}

} // namespace Lumo::BinaryGraphFormat
