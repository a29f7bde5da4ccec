/*
 * Appends to a copy and leaves the source array as it was. The reserve makes room for all elements
 * at once; every call still copies the whole array.
 */
#pragma once
#include "Engine/Math/Vector2.h"

#include <vector>

namespace Lumo
{

class ArrayHelper
{
public:
    // A new array one longer, with `newElement` last.
    static std::vector<Engine::Vector2> Add(const std::vector<Engine::Vector2>& originalArray,
                                            Engine::Vector2 newElement)
    {
        std::vector<Engine::Vector2> result;
        result.reserve(originalArray.size() + 1);
        result.insert(result.end(), originalArray.begin(), originalArray.end());
        result.push_back(newElement);
        return result;
    }
};

} // namespace Lumo
