/*
 * Flattens one root record into a byte stream with a work queue. A nested array or record is first
 * written as a reference with a fresh id, and its address is queued under that id so that Run can
 * write the body later. The overloads of Object each write one kind of body and may queue more.
 * The queue points into the caller's data, which must stay unchanged until the write is done.
 */
#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphWriter.h"

#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphFormat.h"

#include <deque>
#include <map>
#include <string_view>
#include <variant>

namespace Lumo
{

namespace
{

using namespace BinaryGraphFormat;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

class Emitter
{
public:
    std::vector<uint8_t> Run(const BinaryGraphRoot& root)
    {
        Byte(RecordType::SerializedStreamHeader);
        Int32(kRootId);
        Int32(-1);
        // Major 1 and minor 0, the only version that the reader accepts.
        Int32(1);
        Int32(0);
        Byte(RecordType::BinaryLibrary);
        Int32(kLibraryId);
        String(kLibraryName);
        std::visit([this](const auto& record) { Object(kRootId, record); }, root);
        while (!m_Pending.empty())
        {
            // Copied before the pop destroys the entry; Object may also append to the queue while
            // this item is written.
            Pending next = m_Pending.front();
            m_Pending.pop_front();
            std::visit([this, &next](const auto* item) { Object(next.id, *item); }, next.item);
        }
        Byte(RecordType::MessageEnd);
        // A member is not moved implicitly on return, so std::move saves copying the buffer. It
        // also leaves the emitter spent.
        return std::move(m_Out);
    }

private:
    // The id is already in the stream as a reference, so the body must be written under the same
    // one. The pointers are not owned.
    struct Pending
    {
        int32_t id;
        std::variant<const std::vector<ABUnitRecord>*, const std::vector<AssetDataRecord>*,
                     const std::vector<std::string>*, const ABUnitRecord*, const AssetDataRecord*>
            item;
    };

    void Byte(uint8_t value) { m_Out.push_back(value); }
    void Byte(RecordType type) { Byte(static_cast<uint8_t>(type)); }

    void LittleEndian(uint64_t value, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            Byte(static_cast<uint8_t>(value >> (8 * i)));
    }

    void Int16(int16_t value) { LittleEndian(static_cast<uint16_t>(value), 2); }
    void Int32(int32_t value) { LittleEndian(static_cast<uint32_t>(value), 4); }
    void Int64(int64_t value) { LittleEndian(static_cast<uint64_t>(value), 8); }

    void String(std::string_view text)
    {
        // Writes seven bits at a time, lowest group first: 300 gives 44 with the top bit set, AC,
        // then 300 >> 7 = 2, so AC 02. An empty text still writes one zero byte.
        for (size_t length = text.size();; length >>= 7)
        {
            const uint8_t part = length & 0x7F;
            if (length < 0x80)
            {
                Byte(part);
                break;
            }
            Byte(static_cast<uint8_t>(part | 0x80));
        }
        m_Out.insert(m_Out.end(), text.begin(), text.end());
    }

    int32_t NewId() { return m_NextId++; }

    // Each occurrence takes a new id, so equal texts are written again and not shared.
    void InlineString(const std::string& text)
    {
        Byte(RecordType::BinaryObjectString);
        Int32(NewId());
        String(text);
    }

    template <typename T>
    void Reference(const T* item)
    {
        const int32_t id = NewId();
        Byte(RecordType::MemberReference);
        Int32(id);
        m_Pending.push_back({id, item});
    }

    // The class record: full member types for the first object of a class, a metadata reference afterwards.
    void ClassHeader(int32_t id, ClassKind kind)
    {
        auto known = m_Metadata.find(kind);
        if (known != m_Metadata.end())
        {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(known->second);
            return;
        }
        // Later objects of this class name this object's id to reuse its declaration.
        m_Metadata[kind] = id;
        const std::span<const MemberLayout> members = Members(kind);
        Byte(RecordType::ClassWithMembersAndTypes);
        Int32(id);
        String(ClassName(kind));
        Int32(static_cast<int32_t>(members.size()));
        // Names, type bytes and type details go out as separate runs, the order in which the
        // reader's ReadMemberTypes takes them.
        for (const MemberLayout& member : members)
            String(member.name);
        for (const MemberLayout& member : members)
            Byte(static_cast<uint8_t>(member.type));
        for (const MemberLayout& member : members)
        {
            if (member.type == BinaryType::Primitive)
                Byte(static_cast<uint8_t>(member.primitive));
            else if (member.type == BinaryType::Class)
            {
                String(member.className);
                Int32(kLibraryId);
            }
        }
        Int32(kLibraryId);
    }

    // In each class overload the values must follow the member order that ClassHeader declares,
    // with primitives bare and other members behind a record byte.
    void Object(int32_t id, const AssetPackageRecord& package)
    {
        ClassHeader(id, ClassKind::Package);
        InlineString(package.m_Key);
        Reference(&package.m_ABUnitArray);
        Reference(&package.m_AssetDataArray);
        Int64(package.m_BuildTime);
    }

    void Object(int32_t id, const ABUnitRecord& unit)
    {
        ClassHeader(id, ClassKind::ABUnit);
        InlineString(unit.abName);
        // The reader turns the null back into an empty list. The two arrays of a package are
        // referenced even when empty and written with length 0.
        if (unit.abDepends.empty())
            Byte(RecordType::ObjectNull);
        else
            Reference(&unit.abDepends);
        InlineString(unit.md5);
        Int64(unit.buildTime);
        Int32(unit.fileSize);
    }

    void Object(int32_t id, const AssetDataRecord& asset)
    {
        ClassHeader(id, ClassKind::AssetData);
        InlineString(asset.m_AssetName);
        Int32(asset.m_AbIndex);
        Int16(asset.m_AssetType);
    }

    template <typename Record>
    void Object(int32_t id, const std::vector<Record>& records)
    {
        Byte(RecordType::BinaryArray);
        Int32(id);
        Byte(static_cast<uint8_t>(BinaryArrayType::Single));
        Int32(1);
        Int32(static_cast<int32_t>(records.size()));
        Byte(static_cast<uint8_t>(BinaryType::Class));
        String(Record::kClassName);
        Int32(kLibraryId);
        // Only references are written here; the elements join the queue behind whatever is already
        // waiting.
        for (const Record& record : records)
            Reference(&record);
    }

    // The template above matches a string list too, but overload resolution prefers this
    // non-template function, which writes the compact string array record.
    void Object(int32_t id, const std::vector<std::string>& texts)
    {
        Byte(RecordType::ArraySingleString);
        Int32(id);
        Int32(static_cast<int32_t>(texts.size()));
        for (const std::string& text : texts)
            InlineString(text);
    }

    std::vector<uint8_t> m_Out;
    std::deque<Pending> m_Pending;
    std::map<ClassKind, int32_t> m_Metadata;
    // Ids 1 and 2 belong to the root and the library, so the first one handed out is 3.
    int32_t m_NextId = kLibraryId + 1;
};

} // namespace

std::vector<uint8_t> BinaryGraphWriter::Write(const BinaryGraphRoot& root)
{
    return Emitter().Run(root);
}

} // namespace Lumo
