// String-table text (a JSON list of {"key", "data"}) read the way the localisation manager reads it.
#include "FuzzSupport.h"
#include "LumoFramework/Scripts/Framework/I18NModule/LanguageDefine.h"
#include "LumoFramework/Scripts/Framework/I18NModule/LocalizationString.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::Capture quiet;
    auto entries = Lumo::JsonHelper::ToObject<std::vector<Lumo::LocalizationString>>(Fuzz::Text(data, size));
    if (entries)
        for (const Lumo::LocalizationString& entry : *entries)
            Lumo::ParseLanguageDefine(entry.key);
    return 0;
}
