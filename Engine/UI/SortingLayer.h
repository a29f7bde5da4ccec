#pragma once
// The ordered sorting layers canvases sort by (before their sorting order). "Default" is the only layer until the
// game sets its list; a name that is not in the list sorts as "Default" (value 0).
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class SortingLayer
{
public:
    static constexpr const char* kDefault = "Default";

    // Back to front. "Default" is kept (added first) when the list lacks it.
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& layers();
    // The layer's value relative to "Default": layers listed before it are negative.
    static int GetLayerValueFromName(std::string_view name);
};

} // namespace Engine
