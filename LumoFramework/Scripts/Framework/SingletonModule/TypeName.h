#pragma once
// The unqualified class name of a type, taken from the compiler's function signature at compile time ("Lumo::Timer"
// gives "Timer"; a template keeps only its own name). Used where the framework names objects after their class.
#include <string_view>

namespace Lumo
{

template <typename T>
constexpr std::string_view TypeName()
{
    std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    size_t begin = signature.find(marker) + marker.size();
    size_t end = signature.find_first_of(";]<", begin);
    std::string_view qualified = signature.substr(begin, end - begin);
    size_t colon = qualified.rfind("::");
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 2);
}

} // namespace Lumo
