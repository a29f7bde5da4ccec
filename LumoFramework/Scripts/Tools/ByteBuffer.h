#pragma once
// A growable byte buffer for binary messages: writes append at the write index, reads advance the read index, and
// multi-byte numbers are stored most significant byte first.
//
// Decisions:
// - Writes and the operations that move or reset indexes take the buffer's own lock; reads are for the owner.
// - A read past the written bytes throws std::out_of_range.
// - Growth: twice the smallest of 2, 8, 16, 32, ... that holds the current length, or twice the smallest that holds
//   the needed length when that is still too small.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

namespace Lumo
{

// Callback that receives a parsed byte table.
using DTableOnParse = std::function<void(const std::vector<uint8_t>&)>;

class ByteBuffer
{
public:
    static std::unique_ptr<ByteBuffer> Allocate(int capacity);
    static std::unique_ptr<ByteBuffer> Allocate(std::span<const uint8_t> bytes);

    void WriteBytes(std::span<const uint8_t> bytes, int startIndex, int length);
    void WriteBytes(std::span<const uint8_t> bytes);
    void WriteByte(uint8_t value);
    void WriteShort(int16_t value) { WriteNumber(value); }
    void WriteUshort(uint16_t value) { WriteNumber(value); }
    void WriteInt(int32_t value) { WriteNumber(value); }
    void WriteUint(uint32_t value) { WriteNumber(value); }
    void WriteLong(int64_t value) { WriteNumber(value); }
    void WriteUlong(uint64_t value) { WriteNumber(value); }
    void WriteFloat(float value) { WriteNumber(value); }
    void WriteDouble(double value) { WriteNumber(value); }

    uint8_t ReadByte();
    std::vector<uint8_t> ReadBytes(int length);
    int16_t ReadShort() { return ReadNumber<int16_t>(); }
    uint16_t ReadUshort() { return ReadNumber<uint16_t>(); }
    int32_t ReadInt() { return ReadNumber<int32_t>(); }
    uint32_t ReadUint() { return ReadNumber<uint32_t>(); }
    int64_t ReadLong() { return ReadNumber<int64_t>(); }
    uint64_t ReadUlong() { return ReadNumber<uint64_t>(); }
    float ReadFloat() { return ReadNumber<float>(); }
    double ReadDouble() { return ReadNumber<double>(); }

    // Moves the unread bytes to the front.
    void DiscardReadBytes();
    void Clear();
    // The written bytes / the unread bytes.
    std::vector<uint8_t> ToArray() const;
    std::vector<uint8_t> GetReadAbleArray() const;

    void MarkReaderIndex();
    void ResetReaderIndex();
    void MarkWriterIndex();
    void ResetWriterIndex();

    int readIndex() const { return m_ReadIndex; }
    int writeIndex() const { return m_WriteIndex; }
    int markReadIndex() const { return m_MarkReadIndex; }
    int markWirteIndex() const { return m_MarkWirteIndex; }
    int capacity() const { return static_cast<int>(m_Buf.size()); }
    int ReadableBytes() const { return m_WriteIndex - m_ReadIndex; }

private:
    explicit ByteBuffer(std::vector<uint8_t> buf, int writeIndex) : m_Buf(std::move(buf)), m_WriteIndex(writeIndex) {}

    template <typename T>
    void WriteNumber(T value)
    {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        WriteBytes(bytes);
    }

    template <typename T>
    T ReadNumber()
    {
        std::vector<uint8_t> bytes = ReadBytes(sizeof(T));
        for (size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        T value;
        std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }

    void EnsureRoom(int futureLength);

    mutable std::mutex m_Lock;
    std::vector<uint8_t> m_Buf;
    int m_ReadIndex = 0;
    int m_WriteIndex = 0;
    int m_MarkReadIndex = 0;
    int m_MarkWirteIndex = 0;
};

} // namespace Lumo
