/*
 * Fills 16 bytes from the random device one draw at a time, overwrites the version and variant
 * bits, then prints them as hex.
 */
#include "Engine/Core/Guid.h"

#include <array>
#include <fmt/format.h>
#include <random>

namespace Engine
{

std::string NewGuid()
{
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(device() & 0xff);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    std::string id;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // Hyphens before bytes 4, 6, 8 and 10 give digit groups of 8, 4, 4, 4 and 12.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id += '-';
        id += fmt::format("{:02x}", bytes[i]);
    }
    return id;
}

} // namespace Engine
