/*
 * Writes the error lines for failed Args lookups, with readable type names.
 */
#include "Engine/Events/Args.h"

#include "Engine/Core/Debug.h"

#include <cstdlib>
#include <cxxabi.h>
#include <fmt/format.h>
#include <memory>

namespace Engine
{

namespace
{

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as deleter. If it fails, the raw
    // name is used instead, so the error line still identifies the type.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

void Args::LogOutOfRange(std::size_t index, const std::type_info& requested) const
{
    Debug::LogError(fmt::format("Args: no argument {} of {} (wanted {})", index, m_Values.size(), TypeName(requested)));
}

void Args::LogMismatch(std::size_t index, const std::type_info& stored, const std::type_info& requested) const
{
    Debug::LogError(fmt::format("Args: argument {} of {} is {}, wanted {}", index, m_Values.size(), TypeName(stored),
                                TypeName(requested)));
}

} // namespace Engine
