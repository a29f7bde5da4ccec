/*
 * Takes scene entries from a shared object pool, marks them ready once their bundle is found, and
 * returns them to the same pool.
 */
#include "LumoFramework/Scripts/Framework/ResModule/SceneRes.h"

#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"

namespace Lumo
{

std::shared_ptr<SceneRes> SceneRes::Allocate(const std::string& name)
{
    ResFactory::EnsureInit();
    std::shared_ptr<SceneRes> res = ObjectPool<SceneRes>::S()->Allocate();
    res->m_Name = name;
    res->InitAssetBundleName();
    return res;
}

bool SceneRes::LoadSync()
{
    // The tests short-circuit, so the bundle is looked up only for a loadable entry that has
    // bundle names.
    if (!CheckLoadAble() || m_AssetBundleArray.empty() || !FindBundle())
        return false;
    SetResState(eResState::kReady);
    return true;
}

void SceneRes::Recycle2Cache()
{
    ObjectPool<SceneRes>::S()->Recycle(std::static_pointer_cast<SceneRes>(shared_from_this()));
}

} // namespace Lumo
