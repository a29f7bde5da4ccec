// AnimationCurve as a template field: an array of keys, each [time, value] or [time, value, inTangent, outTangent]:
//     "curve": [[0, 0, 0, 2], [0.5, 1.2], [1, 1, 0, 0]]
// Include this header where a component with an AnimationCurve field is registered.
#pragma once

#include "Engine/Math/AnimationCurve.h"
#include "Engine/Reflection/FieldReader.h"

namespace Engine
{

template <>
struct FieldTraits<AnimationCurve>
{
    static bool Read(const Json& json, AnimationCurve& out, FieldReadContext& context)
    {
        if (!json.is_array() || json.size() > FieldReadContext::kMaxListElements)
            return context.Fail("a curve is an array of [time, value, inTangent, outTangent] keys");
        AnimationCurve curve;
        for (const Json& key : json)
        {
            float v[4] = {0, 0, 0, 0};
            const size_t count = key.is_array() ? key.size() : 0;
            if ((count != 2 && count != 4) || !detail::ReadFloats(key, v, count, context))
                return context.Fail("a curve key is [time, value] or [time, value, inTangent, outTangent]");
            curve.AddKey({v[0], v[1], v[2], v[3]});
        }
        out = std::move(curve);
        return true;
    }
};

} // namespace Engine
