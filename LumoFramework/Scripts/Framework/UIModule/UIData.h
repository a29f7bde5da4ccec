#pragma once
// One registry entry: the template to load for a panel, whether only one instance may be open, and how many closed
// instances may be kept for reuse. The class type is the panel class the template must carry (none in the game).
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Lumo
{

class UIData
{
public:
    UIData(int pID, std::type_index pType, std::string pName) : UIData(pID, pType, std::move(pName), true, 0) {}
    UIData(int pID, std::type_index pType, std::string pName, bool singleton, int cacheCount)
        : m_Name(std::move(pName)), m_UIID(pID), m_PanelClassType(pType), m_CacheCount(cacheCount),
          m_IsSingleton(singleton)
    {
    }

    const std::string& name() const { return m_Name; }
    int uiID() const { return m_UIID; }
    // typeid(void) when no class is named.
    std::type_index panelClassType() const { return m_PanelClassType; }
    bool hasPanelClassType() const { return m_PanelClassType != typeid(void); }
    bool isSingleton() const { return m_IsSingleton; }
    int shortCacheCount() const { return m_ShortCacheCount; }
    void SetShortCacheCount(int value) { m_ShortCacheCount = value; }
    int cacheCount() const { return m_CacheCount + m_ShortCacheCount; }

private:
    std::string m_Name;
    int m_UIID;
    std::type_index m_PanelClassType;
    int m_CacheCount;
    int m_ShortCacheCount = 0;
    bool m_IsSingleton;
};

} // namespace Lumo
