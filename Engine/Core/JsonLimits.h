#pragma once
// Bounds every JSON document read from outside input must meet before it is parsed or converted. nlohmann's parser
// is iterative, but copying, comparing and dumping a value recurse once per level, and so do our readers: a deeply
// nested document would overflow the stack long after parsing succeeded.
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace Engine
{

class JsonLimits
{
public:
    // Far deeper than any template or record we write, far shallower than what overflows a worker's stack.
    static constexpr int kMaxDepth = 256;

    // True when no array or object in `text` nests deeper than `maxDepth`. Brackets inside strings do not count;
    // malformed text is left to the parser.
    static bool DepthWithin(std::string_view text, int maxDepth = kMaxDepth);

    // The JSON number as a float; nullopt for anything else, including numbers beyond float range (converting
    // those is undefined, and a float infinity would be written back as null).
    template <class JsonValue>
    static std::optional<float> ToFloat(const JsonValue& value)
    {
        if (!value.is_number())
            return std::nullopt;
        const double number = value.template get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
            return std::nullopt;
        return static_cast<float>(number);
    }
};

} // namespace Engine
