/*
 * Formats a bundle record as one line of text, with the dependencies appended in their stored
 * order.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ABUnit.h"

#include <fmt/format.h>

namespace Lumo
{

std::string ABUnit::ToString() const
{
    std::string text = fmt::format("ABName:{0}<{1}>-<{2}>-<{3}B>", abName, md5, buildTime, fileSize);
    for (const std::string& depend : abDepends)
        text += fmt::format(" #:{0}", depend);
    return text;
}

} // namespace Lumo
