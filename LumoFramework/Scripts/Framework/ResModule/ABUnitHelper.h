#pragma once
#include "LumoFramework/Scripts/Framework/ResModule/ABUnit.h"

#include <vector>

namespace Lumo
{

class AssetDataTable;

class ABUnitHelper
{
public:
    // The units of `newData` (last to first) that are newer than their namesake in `oldData`: a different digest
    // and a strictly later build time; units `oldData` lacks only with `addNew`. Empty when either table is none.
    static std::vector<ABUnit> CalculateLateList(const AssetDataTable* oldData, const AssetDataTable* newData,
                                                 bool addNew);
};

} // namespace Lumo
