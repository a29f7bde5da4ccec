#pragma once
// The scene path on which a component singleton is built. C++ has no class attributes, so a component singleton
// names its path with a static member of this type:
//     static constexpr TMonoSingletonName singletonName{"[Tools]/Timer"};
// A derived class inherits its base's path unless it declares its own (the nearest declaration wins).
#include <concepts>
#include <string_view>

namespace Lumo
{

class TMonoSingletonName
{
public:
    constexpr explicit TMonoSingletonName(std::string_view relativePath) : m_AbsolutePath(relativePath) {}
    constexpr std::string_view AbsolutePath() const { return m_AbsolutePath; }

private:
    std::string_view m_AbsolutePath;
};

template <typename K>
concept HasSingletonName = requires
{
    {
        K::singletonName
        } -> std::convertible_to<const TMonoSingletonName&>;
};

} // namespace Lumo
