/*
 * Converts an ad value's precision to text and back; the way back compares with PrecisionName, so
 * the spellings live in one place.
 */
#include "Sdk/Ads/AdmobTypes.h"

namespace Sdk::Ads
{

const char* AdValue::PrecisionName(PrecisionType precision)
{
    switch (precision)
    {
    case PrecisionType::Estimated:
        return "Estimated";
    case PrecisionType::PublisherProvided:
        return "PublisherProvided";
    case PrecisionType::Precise:
        return "Precise";
    case PrecisionType::Unknown:
        break;
    }
    return "Unknown";
}

AdValue::PrecisionType AdValue::PrecisionFromName(const std::string& name)
{
    for (PrecisionType type : {PrecisionType::Estimated, PrecisionType::PublisherProvided, PrecisionType::Precise})
        if (name == PrecisionName(type))
            return type;
    // Matching is exact, so "precise" gives Unknown, as any unrecognised text does.
    return PrecisionType::Unknown;
}

} // namespace Sdk::Ads
