/*
 * Walks the new table backwards and looks up each unit by name in the old one, copying out those
 * that count as late.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ABUnitHelper.h"

#include "LumoFramework/Scripts/Framework/ResModule/AssetDataTable.h"

namespace Lumo
{

std::vector<ABUnit> ABUnitHelper::CalculateLateList(const AssetDataTable* oldData, const AssetDataTable* newData,
                                                    bool addNew)
{
    std::vector<ABUnit> late;
    if (!oldData || !newData)
        return late;
    const std::vector<ABUnit> units = newData->GetAllABUnit();
    for (auto it = units.rbegin(); it != units.rend(); ++it)
    {
        std::optional<ABUnit> old = oldData->GetABUnit(it->abName);
        // With differing digests, an old build time of 100 admits a new one of 101 but not 100.
        if (old ? (old->md5 != it->md5 && it->buildTime > old->buildTime) : addNew)
            late.push_back(*it);
    }
    return late;
}

} // namespace Lumo
