// Sampling of quadratic and cubic Bézier curves in 32-bit float.
// Samples are taken at t = i / count for i = 1..count: the start point is never among them and the last sample
// is exactly the end point (every other term of the closed form is multiplied by exactly 0 at t = 1).
// A count of 0 or less gives no samples.
#pragma once

#include "Engine/Math/Vector3.h"

#include <span>
#include <vector>

namespace Lumo
{

class BezierHelper
{
public:
    using Vector3 = Engine::Vector3;

    static Vector3 Calculate2OrderPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2);
    static std::vector<Vector3> Get2OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, int segmentNum);
    static void Get2OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, std::span<Vector3> outData);

    static Vector3 Calculate3OrderPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
    static std::vector<Vector3> Get3OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int segmentNum);
    static void Get3OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, std::span<Vector3> outData);
};

} // namespace Lumo
