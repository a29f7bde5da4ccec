#pragma once
// The languages of the game. The value names are data: the saved language, the folder of each string table and
// the name handed to the notification plug-in are these names spelled exactly ("Malaysia" for Malay).
#include "Engine/Reflection/Reflect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lumo
{

enum class AllLanguage : std::int32_t
{
    Unknown = 0,
    English = 1,
    Spanish = 2,
    Indonesian = 3,
    Portuguese = 4,
    French = 5,
    Vietnamese = 6,
    Malaysia = 7,
    Turkish = 8,
    Russian = 9,
    Thai = 10,
    Polish = 11,
    Ukrainian = 12,
    German = 13,
    Romanian = 14,
    Bulgarian = 15,
    Italian = 16,
};

ENGINE_ENUM(AllLanguage, Unknown, English, Spanish, Indonesian, Portuguese, French, Vietnamese, Malaysia, Turkish,
            Russian, Thai, Polish, Ukrainian, German, Romanian, Bulgarian, Italian)

inline constexpr int kLanguageCount = 16; // English .. Italian

// The value name; the decimal value for a number outside the enumeration.
std::string EnumName(AllLanguage language);
// The value whose name is exactly `name` (case-sensitive); nothing for any other text.
std::optional<AllLanguage> ParseAllLanguage(std::string_view name);

} // namespace Lumo
