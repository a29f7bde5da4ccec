/*
 * Writes one set-up log line; Init touches none of the limits.
 */
#include "LumoFramework/Scripts/Framework/App/MemoryMgr.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

namespace Lumo
{

void MemoryMgr::Init()
{
    Log::i("InitMrmoryMgr");
}

} // namespace Lumo
