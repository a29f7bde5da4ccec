// Name lookups of AllLanguage and LanguageDefine, from the enumerations' declared name lists.
#include "LumoFramework/Scripts/Framework/I18NModule/AllLanguage.h"
#include "LumoFramework/Scripts/Framework/I18NModule/LanguageDefine.h"

#include <string>
#include <unordered_map>

namespace Lumo
{

namespace
{

// Works without a search because the lists are in numeric order from 0. For LanguageDefine, 86
// gives "Setting_Off" and 87 gives "87".
template <class E>
std::string NameOf(E value)
{
    static constexpr auto names = EngineEnumNames(static_cast<E*>(nullptr));
    const auto index = static_cast<size_t>(value);
    // A negative value turns into a huge index here, fails the range test and comes out as its
    // decimal text.
    if (index < names.size() && names[index].second == value)
        return std::string(names[index].first);
    return std::to_string(static_cast<int>(value));
}

template <class E>
std::optional<E> Parse(std::string_view name)
{
    // Built once per enumeration, on the first call, and then reused, so later lookups are single
    // hash searches.
    static const auto byName = []
    {
        std::unordered_map<std::string_view, E> map;
        for (const auto& [text, value] : EngineEnumNames(static_cast<E*>(nullptr)))
            map.emplace(text, value);
        return map;
    }();
    auto it = byName.find(name);
    if (it == byName.end())
        return std::nullopt;
    return it->second;
}

static_assert(EngineEnumNames(static_cast<AllLanguage*>(nullptr)).size() == kLanguageCount + 1);
// Compares the name list with the hand-written constant, not with the enumeration itself: a key
// added only to the enumeration still compiles and is then named by its number.
static_assert(EngineEnumNames(static_cast<LanguageDefine*>(nullptr)).size() == kLanguageDefineCount);

} // namespace

std::string EnumName(AllLanguage language)
{
    return NameOf(language);
}

std::optional<AllLanguage> ParseAllLanguage(std::string_view name)
{
    return Parse<AllLanguage>(name);
}

std::string EnumName(LanguageDefine key)
{
    return NameOf(key);
}

std::optional<LanguageDefine> ParseLanguageDefine(std::string_view name)
{
    return Parse<LanguageDefine>(name);
}

} // namespace Lumo
