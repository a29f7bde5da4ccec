#pragma once
// The registry of panels by UI id. The first registration of an id wins; later ones (another name with the same
// hash, a repeated cache registration) are dropped without a message, and entries are never removed.
//
// Decisions:
// - World::Reset empties the registry (it is a static cache); panel classes register again the next time an
//   operation names them, because reading a class's declaration registers it every time it is read.
// - Ids are plain ints; an enumeration id is its integer value and its member name (EnumName) is the registry name.
// Main thread only.
#include "LumoFramework/Scripts/Framework/UIModule/UIData.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace Lumo
{

template <typename T>
concept UIIdType = std::is_same_v<T, int> || std::is_enum_v<T>;

class UIDataTable
{
public:
    static void AddPanelData(int uiHashID, const std::string& uiName, std::type_index pType, bool singleton,
                             int cacheCount);

    template <UIIdType T>
    static void AddPanelData(T uiID, std::type_index pType, bool singleton, int cacheCount)
    {
        Add(std::make_unique<UIData>(static_cast<int>(uiID), pType, IdName(uiID), singleton, cacheCount));
    }

    template <UIIdType T>
    static void AddPanelDataCache(T uiID, int cacheCount)
    {
        AddPanelData(uiID, typeid(void), true, cacheCount);
    }

    // The entry of the id, or nullptr. The entry lives as long as the registry.
    template <UIIdType T>
    static UIData* Get(T uiID)
    {
        return Find(static_cast<int>(uiID));
    }

    static void Add(std::unique_ptr<UIData> data);

private:
    template <UIIdType T>
    static std::string IdName(T uiID)
    {
        if constexpr (std::is_enum_v<T>)
            return std::string(EnumName(uiID));
        else
            return std::to_string(uiID);
    }

    static UIData* Find(int uiID);
    static std::unordered_map<int, std::unique_ptr<UIData>>& Map();
};

} // namespace Lumo
