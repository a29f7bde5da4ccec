#pragma once
// A panel class's declaration: its registry name and cache count. Its UI id is the 32-bit string hash of the name.
// A class declares itself once in its body:
//     class HomePanel : public AbstractPanel { LUMO_UI_INFO_CONFIG(HomePanel, "HomePanel", 0, 0) ... };
// Reading the declaration (UIInfoConfigOf<T>()) builds the attribute, which registers the class (a known id is
// left as it is), so a class is registered no later than the first operation that names it.
//
// Decisions:
// - The hash reads the name as UTF-16 code units (a UTF-8 name is converted), stopping at the first unit 0; two
//   accumulators start at 5381, even positions feed h1 = h1 * 33 ^ unit, odd ones h2 = h2 * 33 ^ unit, and the id is
//   h1 + h2 * 1566083941 modulo 2^32 read as a signed int.
// - A declaration belongs to the class that writes it: a derived class without its own declaration is undeclared
//   (HasUIInfoConfig is false), so it cannot be opened by class.
// - The second constructor argument (the UI type) is accepted and dropped, as declared: uiType is always 0.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Lumo
{

class UIInfoConfigAttribute
{
public:
    UIInfoConfigAttribute(std::string_view uiName, int uiTYpe, int cacheCount);

    int hashID() const { return m_HashID; }
    int uiType() const { return m_UIType; }
    int cacheCount() const { return m_CacheCount; }
    const std::string& uiName() const { return m_UIName; }

    static int StringHash(std::string_view name);

private:
    int m_HashID;
    int m_UIType = 0;
    int m_CacheCount;
    std::string m_UIName;
};

#define LUMO_UI_INFO_CONFIG(Class, name, uiType, cacheCount)                                                           \
public:                                                                                                                \
    using UIInfoConfigOwner = Class;                                                                                   \
    static ::Lumo::UIInfoConfigAttribute UIInfoConfig()                                                                \
    {                                                                                                                  \
        return ::Lumo::UIInfoConfigAttribute(name, uiType, cacheCount);                                                \
    }                                                                                                                  \
                                                                                                                       \
private:

template <typename T>
concept HasUIInfoConfig = requires
{
    typename T::UIInfoConfigOwner;
    {
        T::UIInfoConfig()
        } -> std::same_as<UIInfoConfigAttribute>;
}
&&std::is_same_v<typename T::UIInfoConfigOwner, T>;

} // namespace Lumo
