/*
 * A growable byte queue over one vector: writes append at m_WriteIndex, reads advance m_ReadIndex,
 * and the bytes between them are still to be read. Read bytes keep their space until
 * DiscardReadBytes shifts the rest to the front or Clear resets the indices. The marks remember an
 * index to return to.
 */
#include "LumoFramework/Scripts/Tools/ByteBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace Lumo
{

namespace
{

// The smallest of 2, 8, 16, 32, ... that holds `length`.
int FixLength(int length)
{
    int n = 2;
    int b = 2;
    while (b < length)
    {
        // n starts at 2, so the first shift gives 8 and 4 is skipped; a length of 20 goes 8, 16,
        // 32.
        b = 2 << n;
        ++n;
    }
    return b;
}

} // namespace

std::unique_ptr<ByteBuffer> ByteBuffer::Allocate(int capacity)
{
    return std::unique_ptr<ByteBuffer>(new ByteBuffer(std::vector<uint8_t>(static_cast<size_t>(capacity)), 0));
}

std::unique_ptr<ByteBuffer> ByteBuffer::Allocate(std::span<const uint8_t> bytes)
{
    return std::unique_ptr<ByteBuffer>(
        new ByteBuffer(std::vector<uint8_t>(bytes.begin(), bytes.end()), static_cast<int>(bytes.size())));
}

void ByteBuffer::EnsureRoom(int futureLength)
{
    // Takes no lock itself, because WriteBytes already holds m_Lock when it calls.
    const int currentLength = capacity();
    if (futureLength <= currentLength)
        return;
    // Doubling leaves spare room for later writes. From capacity 10, a need of 11 gives 16 * 2 =
    // 32; a need of 40 exceeds that and gives 64 * 2 = 128.
    int size = FixLength(currentLength) * 2;
    if (futureLength > size)
        size = FixLength(futureLength) * 2;
    m_Buf.resize(static_cast<size_t>(size));
}

void ByteBuffer::WriteBytes(std::span<const uint8_t> bytes, int startIndex, int length)
{
    // Negative values are ruled out before the casts, and the sum is taken in size_t so it cannot
    // overflow int. A refused write changes nothing.
    if (startIndex < 0 || length < 0 || static_cast<size_t>(startIndex) + static_cast<size_t>(length) > bytes.size())
        throw std::out_of_range("ByteBuffer write outside the source bytes");
    std::lock_guard lock(m_Lock);
    EnsureRoom(m_WriteIndex + length);
    std::copy_n(bytes.begin() + startIndex, length, m_Buf.begin() + m_WriteIndex);
    m_WriteIndex += length;
}

void ByteBuffer::WriteBytes(std::span<const uint8_t> bytes)
{
    WriteBytes(bytes, 0, static_cast<int>(bytes.size()));
}

void ByteBuffer::WriteByte(uint8_t value)
{
    const uint8_t bytes[1] = {value};
    WriteBytes(bytes);
}

uint8_t ByteBuffer::ReadByte()
{
    // ReadBytes throws when nothing is left, so index 0 exists here.
    return ReadBytes(1)[0];
}

std::vector<uint8_t> ByteBuffer::ReadBytes(int length)
{
    if (length < 0 || length > ReadableBytes())
        throw std::out_of_range("ByteBuffer read past the written bytes");
    std::vector<uint8_t> bytes(m_Buf.begin() + m_ReadIndex, m_Buf.begin() + m_ReadIndex + length);
    m_ReadIndex += length;
    return bytes;
}

void ByteBuffer::DiscardReadBytes()
{
    std::lock_guard lock(m_Lock);
    if (m_ReadIndex <= 0)
        return;
    // The ranges may overlap; a forward copy works because the target starts before the source.
    // With read 3 and write 8, five bytes move to the front and write becomes 5.
    std::copy(m_Buf.begin() + m_ReadIndex, m_Buf.begin() + m_WriteIndex, m_Buf.begin());
    m_WriteIndex -= m_ReadIndex;
    // A mark inside the dropped bytes lands on 0, the first byte kept.
    m_MarkReadIndex = std::max(0, m_MarkReadIndex - m_ReadIndex);
    m_MarkWirteIndex = std::max(0, m_MarkWirteIndex - m_ReadIndex);
    // Reset last, since the lines above subtract it.
    m_ReadIndex = 0;
}

void ByteBuffer::Clear()
{
    std::lock_guard lock(m_Lock);
    // Only the indices change; the capacity stays for reuse.
    m_ReadIndex = 0;
    m_WriteIndex = 0;
    m_MarkReadIndex = 0;
    m_MarkWirteIndex = 0;
}

std::vector<uint8_t> ByteBuffer::ToArray() const
{
    std::lock_guard lock(m_Lock);
    // Starts at 0, so bytes already read but not discarded are included, unlike in
    // GetReadAbleArray.
    return std::vector<uint8_t>(m_Buf.begin(), m_Buf.begin() + m_WriteIndex);
}

std::vector<uint8_t> ByteBuffer::GetReadAbleArray() const
{
    std::lock_guard lock(m_Lock);
    return std::vector<uint8_t>(m_Buf.begin() + m_ReadIndex, m_Buf.begin() + m_WriteIndex);
}

void ByteBuffer::MarkReaderIndex()
{
    m_MarkReadIndex = m_ReadIndex;
}

void ByteBuffer::ResetReaderIndex()
{
    m_ReadIndex = m_MarkReadIndex;
}

void ByteBuffer::MarkWriterIndex()
{
    std::lock_guard lock(m_Lock);
    m_MarkWirteIndex = m_WriteIndex;
}

void ByteBuffer::ResetWriterIndex()
{
    std::lock_guard lock(m_Lock);
    // Bytes written since the mark are dropped, and the next write goes over them.
    m_WriteIndex = m_MarkWirteIndex;
}

} // namespace Lumo
