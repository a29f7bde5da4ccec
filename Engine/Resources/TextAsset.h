#pragma once
// A text or binary file asset (.json, .txt, .bytes). bytes() is the file as stored; text() is the same data
// read as UTF-8 without a leading byte-order mark.
#include "Engine/Core/Object.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine
{

class TextAsset final : public Object
{
public:
    TextAsset(std::string name, std::string data) : Object(std::move(name)), m_Data(std::move(data)) {}

    std::string_view text() const;
    std::span<const std::uint8_t> bytes() const
    {
        return {reinterpret_cast<const std::uint8_t*>(m_Data.data()), m_Data.size()};
    }

private:
    std::string m_Data;
};

} // namespace Engine
