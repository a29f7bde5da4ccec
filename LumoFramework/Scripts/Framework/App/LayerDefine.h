/*
 * Holds compile-time integers only, with no state; the values are distinct but have gaps between 5
 * and 20.
 */
#pragma once

namespace Lumo
{

// Scene-layer numbers.
class LayerDefine
{
public:
    static constexpr int LAYER_UI = 5;
    static constexpr int LAYER_FLOOR = 8;
    static constexpr int LAYER_AVATAR_SHOW = 9;
    static constexpr int LAYER_HIDE_UI = 10;
    static constexpr int LAYER_NPC = 11;
    static constexpr int LAYER_PLAYER = 12;
    static constexpr int LAYER_AR = 20;
};

} // namespace Lumo
