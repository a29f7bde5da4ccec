/*
 * Evaluates quadratic and cubic Bezier curves and samples them at evenly spaced parameters. The
 * vector-returning overloads size a buffer and pass it to the span overloads, which call the point
 * functions once per slot.
 */
#include "LumoFramework/Scripts/Tools/Math/BezierHelper.h"

#include <algorithm>

namespace Lumo
{
using Engine::Vector3;

Vector3 BezierHelper::Calculate2OrderPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2)
{
    const float u = 1 - t;
    // The weights sum to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

void BezierHelper::Get2OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, std::span<Vector3> outData)
{
    const float count = static_cast<float>(outData.size());
    for (size_t i = 0; i < outData.size(); ++i)
    {
        // Starting from i + 1 leaves out p0 and ends on p2: four slots get t = 0.25, 0.5, 0.75 and
        // 1. An empty span never reaches this division.
        outData[i] = Calculate2OrderPoint(static_cast<float>(i + 1) / count, p0, p1, p2);
    }
}

std::vector<Vector3> BezierHelper::Get2OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, int segmentNum)
{
    // Clamped because a negative int would become a huge size_t.
    std::vector<Vector3> points(static_cast<size_t>(std::max(segmentNum, 0)));
    Get2OrderPoints(p0, p1, p2, points);
    return points;
}

Vector3 BezierHelper::Calculate3OrderPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3)
{
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

void BezierHelper::Get3OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, std::span<Vector3> outData)
{
    const float count = static_cast<float>(outData.size());
    for (size_t i = 0; i < outData.size(); ++i)
    {
        // As in the quadratic case, the start point is omitted and the last slot gets t = 1, which
        // is p3.
        outData[i] = Calculate3OrderPoint(static_cast<float>(i + 1) / count, p0, p1, p2, p3);
    }
}

std::vector<Vector3> BezierHelper::Get3OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int segmentNum)
{
    std::vector<Vector3> points(static_cast<size_t>(std::max(segmentNum, 0)));
    Get3OrderPoints(p0, p1, p2, p3, points);
    return points;
}

} // namespace Lumo
