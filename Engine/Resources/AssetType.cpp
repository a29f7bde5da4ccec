/*
 * Turns a type's runtime name into readable text through the C++ ABI demangler.
 */
#include "Engine/Resources/AssetType.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine
{

namespace detail
{
std::string ReadableTypeName(std::type_index type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    constexpr std::string_view prefix = "Engine::";
    // "Engine::TextAsset" becomes "TextAsset".
    return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}
} // namespace detail

std::string AssetType::name() const
{
    return detail::ReadableTypeName(type);
}

} // namespace Engine
