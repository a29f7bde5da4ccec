/*
 * text() returns a view into m_Data, so it must not outlive the asset.
 */
#include "Engine/Resources/TextAsset.h"

namespace Engine
{

std::string_view TextAsset::text() const
{
    std::string_view data = m_Data;
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    return data.starts_with(bom) ? data.substr(bom.size()) : data;
}

} // namespace Engine
