/*
 * Holds the panel registry in a single map that is built on first use and looked up by UI id.
 */
#include "LumoFramework/Scripts/Framework/UIModule/UIDataTable.h"

#include "Engine/Core/World.h"

namespace Lumo
{

std::unordered_map<int, std::unique_ptr<UIData>>& UIDataTable::Map()
{
    static std::unordered_map<int, std::unique_ptr<UIData>> map = []
    {
        // Runs once, with the map's creation. A reset destroys the entries, so pointers obtained
        // from Find must not be kept across it.
        Engine::World::RegisterReset("Lumo.UIDataTable", [] { Map().clear(); });
        return std::unordered_map<int, std::unique_ptr<UIData>>();
    }();
    return map;
}

void UIDataTable::AddPanelData(int uiHashID, const std::string& uiName, std::type_index pType, bool singleton,
                               int cacheCount)
{
    Add(std::make_unique<UIData>(uiHashID, pType, uiName, singleton, cacheCount));
}

void UIDataTable::Add(std::unique_ptr<UIData> data)
{
    if (!data)
        return;
    // try_emplace leaves an existing entry untouched, so pointers to it stay valid and the new
    // data is freed on return.
    Map().try_emplace(data->uiID(), std::move(data));
}

UIData* UIDataTable::Find(int uiID)
{
    auto& map = Map();
    auto it = map.find(uiID);
    return it == map.end() ? nullptr : it->second.get();
}

} // namespace Lumo
