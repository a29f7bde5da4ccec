/*
 * Turns a loaded bundle's contents into load requests on the loader that reported it.
 */
#include "LumoFramework/Scripts/Framework/ResModule/UILoaderStrategy.h"

#include "Engine/Resources/AssetBundle.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetBundleRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/IResLoader.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

namespace Lumo
{

void UILoaderStrategy::AddBundleAssets(IResLoader* loader, AssetBundleRes* res)
{
    auto* bundle = dynamic_cast<Engine::AssetBundle*>(res->asset());
    if (!bundle)
        return;
    std::vector<std::string> names = bundle->GetAllAssetNames();
    // Walking backwards cancels the reversal of front insertion: for a, b, c the calls add c, b,
    // a, leaving a, b, c.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        loader->Add2Load(PathHelper::PathLastFolderName(*it), {}, false);
}

} // namespace Lumo
