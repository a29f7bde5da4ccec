/*
 * Gives code one shared spelling of the "BuzzState" text.
 */
#pragma once

namespace Lumo
{

class EngineDefine
{
public:
    static constexpr const char* BUZZ_STATE = "BuzzState";
};

} // namespace Lumo
