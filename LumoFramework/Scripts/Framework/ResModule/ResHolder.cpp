/*
 * Adds names to one loader of its own, which references them without starting their loads.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ResHolder.h"

#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"

namespace Lumo
{

void ResHolder::OnSingletonInit()
{
    m_Loader = ResLoader::Allocate("ResHolder");
}

void ResHolder::AddRes(const std::string& name)
{
    m_Loader->Add2Load(name);
}

} // namespace Lumo
