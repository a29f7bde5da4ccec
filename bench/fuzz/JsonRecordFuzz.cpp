// JSON record text through JsonHelper, with a record holding every kind of member it supports. A record that
// reads must write text that reads back: a value that cannot round-trip would be lost at the next save.
#include "FuzzSupport.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <cstdlib>

namespace
{

enum class Kind
{
    A = 1,
    B = 3,
};

struct Part
{
    virtual ~Part() = default;
    std::string name;
    LUMO_JSON_FIELDS(name)
};

struct WeightedPart : Part
{
    float weight = 0;
    std::vector<std::shared_ptr<Part>> children;
    LUMO_JSON_FIELDS_DERIVED(Part, weight, children)
};

struct Record
{
    bool flag = false;
    int count = 0;
    std::uint8_t small = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float ratio = 0;
    double value = 0;
    std::string text;
    Kind kind = Kind::A;
    std::optional<int> maybe;
    std::vector<std::vector<float>> grid;
    std::map<std::string, Part> parts;
    std::unordered_map<std::string, double> scores;
    std::shared_ptr<Part> root;
    Lumo::ordered_json extra;
    LUMO_JSON_FIELDS(flag, count, small, big, huge, ratio, value, text, kind, maybe, grid, parts, scores, root, extra)
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Lumo::JsonTypeRegistry::Register<WeightedPart, Part>("Fuzz.WeightedPart, Fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::Capture quiet;
    const std::string_view text = Fuzz::Text(data, size);
    Lumo::JsonHelper::ToObject(text);
    std::optional<Record> record = Lumo::JsonHelper::ToObject<Record>(text);
    if (!record)
        return 0;
    const std::string written = Lumo::JsonHelper::ToJson(*record);
    if (written.empty() || !Lumo::JsonHelper::ToObject<Record>(written))
        std::abort();
    return 0;
}
