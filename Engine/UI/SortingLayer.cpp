/*
 * Keeps one process-wide ordered list of layer names and turns a name into a signed position
 * relative to "Default". SetLayers guarantees that "Default" is present, and the lookup relies on
 * that.
 */
#include "Engine/UI/SortingLayer.h"

#include "Engine/Core/World.h"

#include <algorithm>

namespace Engine
{

namespace
{

std::vector<std::string>& Layers()
{
    static std::vector<std::string>* layers = []
    {
        // Registered once, on first use; the empty list makes SetLayers restore "Default" alone.
        World::RegisterReset("Engine.UI.SortingLayer", [] { SortingLayer::SetLayers({}); });
        return new std::vector<std::string>{SortingLayer::kDefault};
    }();
    return *layers;
}

} // namespace

void SortingLayer::SetLayers(std::vector<std::string> names)
{
    if (std::find(names.begin(), names.end(), kDefault) == names.end())
        names.insert(names.begin(), kDefault);
    Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers()
{
    return Layers();
}

int SortingLayer::GetLayerValueFromName(std::string_view name)
{
    const auto& layers = Layers();
    auto found = std::find(layers.begin(), layers.end(), name);
    if (found == layers.end())
        return 0;
    // For Back, Default, Front the values are -1, 0 and 1.
    auto defaultLayer = std::find(layers.begin(), layers.end(), kDefault);
    return static_cast<int>(found - layers.begin()) - static_cast<int>(defaultLayer - layers.begin());
}

} // namespace Engine
