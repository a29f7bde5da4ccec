/*
 * Waking this component starts the application manager's start-up coroutine.
 */
#include "GameScripts/App/AppLoader.h"

#include "GameScripts/App/ApplicationMgr.h"

namespace Mahjong
{

void AppLoader::Awake()
{
    ApplicationMgr::S()->Init();
}

} // namespace Mahjong
