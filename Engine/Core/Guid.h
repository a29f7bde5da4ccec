#pragma once
// Random identifiers for ids the game keeps (device ids, install ids): version 4 UUIDs drawn from
// std::random_device, written in the 36-character hyphenated lower-case form.
#include <string>

namespace Engine
{

std::string NewGuid();

} // namespace Engine
