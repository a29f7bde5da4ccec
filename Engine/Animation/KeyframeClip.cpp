/*
 * Parses keyframe clips from JSON and applies them to object trees. Parse checks the text and
 * fills a clip's tracks and events. Evaluate then samples each track and writes the result through
 * a setter found by name in a shared property table, while FireEvents sends the events inside a
 * time window. Tracks and events hold paths and names, not pointers, and these are resolved on
 * each use, so one clip can drive many trees.
 */
#include "Engine/Animation/KeyframeClip.h"

#include "Engine/Animation/AnimationEvents.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/JsonLimits.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine
{
namespace
{
using Json = nlohmann::json;

struct Property
{
    std::string name;
    int width;
    KeyframeClip::PropertySetter setter;
    bool stepped = false;
};

std::vector<Property> BuiltInProperties()
{
    // Gives null for an object with a plain Transform; the setters that use it then do nothing.
    auto rect = [](GameObject& go) { return dynamic_cast<RectTransform*>(go.transform()); };
    return {
        {"localPosition", 3,
         [](GameObject& go, const float* v) {
             go.transform()->SetLocalPosition({v[0], v[1], v[2]});
         }},
        {"localScale", 3,
         [](GameObject& go, const float* v) {
             go.transform()->SetLocalScale({v[0], v[1], v[2]});
         }},
        {"localEulerAngles", 3,
         [](GameObject& go, const float* v) {
             go.transform()->SetLocalEulerAngles({v[0], v[1], v[2]});
         }},
        {"anchoredPosition", 2,
         [rect](GameObject& go, const float* v)
         {
             if (RectTransform* r = rect(go))
                 r->SetAnchoredPosition({v[0], v[1]});
         }},
        {"sizeDelta", 2,
         [rect](GameObject& go, const float* v)
         {
             if (RectTransform* r = rect(go))
                 r->SetSizeDelta({v[0], v[1]});
         }},
        {"active", 1, [](GameObject& go, const float* v) { go.SetActive(v[0] > 0.5f); }, true},
    };
}

std::vector<Property>& Properties()
{
    // Built on first use, so a module can register its properties at any point of start-up and
    // still find the built-in ones present.
    static std::vector<Property> properties = BuiltInProperties();
    return properties;
}

// The pointer refers into the vector, so it must not be kept across a RegisterProperty call, which
// may reallocate it.
const Property* FindProperty(std::string_view name)
{
    const auto& all = Properties();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Property& p) { return p.name == name; });
    return it == all.end() ? nullptr : &*it;
}

// A missing member reads as an empty array, which makes "tracks" and "events" optional. The
// fallback is static because a reference to it is returned.
const Json& Member(const Json& json, const char* key)
{
    static const Json empty = Json::array();
    const auto it = json.find(key);
    return it == json.end() ? empty : *it;
}

float Finite(const Json& value)
{
    const std::optional<float> number = JsonLimits::ToFloat(value);
    if (!number)
    {
        throw std::invalid_argument("keys and times must be finite numbers");
    }
    return *number;
}
} // namespace

void KeyframeClip::RegisterProperty(std::string_view name, int width, PropertySetter setter, bool stepped)
{
    auto& all = Properties();
    Property property{std::string(name), width, std::move(setter), stepped};
    const auto it = std::find_if(all.begin(), all.end(), [&](const Property& p) { return p.name == name; });
    // Registering a name again replaces the entry, built-in ones included, so repeated start-up
    // registration adds no duplicates.
    if (it != all.end())
    {
        *it = std::move(property);
        return;
    }
    all.push_back(std::move(property));
}

// Problems are raised as exceptions, including those the JSON library throws for a missing or
// wrongly typed member, and end in the single catch below. It logs one line and returns null, and
// the half-filled clip is freed with its pointer.
std::unique_ptr<KeyframeClip> KeyframeClip::Parse(std::string_view text, std::string name)
{
    std::unique_ptr<KeyframeClip> clip(new KeyframeClip(name));
    try
    {
        // Checked on the raw text, before the parser has to work through deep nesting.
        if (!JsonLimits::DepthWithin(text))
        {
            throw std::invalid_argument("JSON nested deeper than " + std::to_string(JsonLimits::kMaxDepth) + " levels");
        }
        const Json json = Json::parse(text);
        if (!json.is_object())
        {
            throw std::invalid_argument("a clip is a JSON object");
        }
        const Json& tracks = Member(json, "tracks");
        const Json& events = Member(json, "events");
        if (!tracks.is_array() || tracks.size() > kMaxTracks || !events.is_array() || events.size() > kMaxEvents)
        {
            throw std::invalid_argument("\"tracks\" and \"events\" must be arrays within the limits");
        }
        float last = 0;
        for (const Json& t : tracks)
        {
            // The property name is not looked up here, so an unknown one is no error; Evaluate
            // skips such a track.
            Track track{t.value("path", ""), t.at("property").get<std::string>(), 0, {}, {}};
            const Json& keys = t.at("keys");
            if (!keys.is_array() || keys.empty() || keys.size() > kMaxKeys)
            {
                throw std::invalid_argument("track \"" + track.property + "\" needs 1 to " + std::to_string(kMaxKeys) +
                                            " keys");
            }
            for (const Json& key : keys)
            {
                const int width = key.is_array() ? static_cast<int>(key.size()) - 1 : 0;
                // The first key sets the track's width and later keys must match it. [0.3, 1, 1,
                // 1] has width 3; an empty array gives -1 and a non-array 0, both refused. The
                // upper limit of 4 matches the sample buffer in Evaluate.
                if (width < 1 || (track.width != 0 && width != track.width) || width > 4)
                {
                    throw std::invalid_argument("track \"" + track.property + "\": every key is [time, values...]");
                }
                track.width = width;
                track.times.push_back(Finite(key[0]));
                for (int i = 1; i <= width; ++i)
                {
                    track.values.push_back(Finite(key[static_cast<size_t>(i)]));
                }
                // Evaluate's binary search needs ascending times. Equal times are allowed and make
                // a jump.
                if (track.times.size() > 1 && track.times.back() < track.times[track.times.size() - 2])
                {
                    throw std::invalid_argument("track \"" + track.property + "\": keys must be in time order");
                }
            }
            last = std::max(last, track.times.back());
            clip->m_Tracks.push_back(std::move(track));
        }
        for (const Json& e : events)
        {
            Event event{Finite(e.at("time")), e.value("path", ""), e.at("method").get<std::string>()};
            last = std::max(last, event.time);
            clip->m_Events.push_back(std::move(event));
        }
        // FireEvents stops at the first event past its window, so it relies on this order. The
        // stable sort keeps events with the same time in file order.
        std::stable_sort(clip->m_Events.begin(), clip->m_Events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
        // An explicit duration is taken as it is, even if shorter than the last key.
        clip->m_Duration = json.contains("duration") ? Finite(json.at("duration")) : last;
        clip->m_Loop = json.value("loop", false);
        if (clip->m_Duration < 0)
        {
            throw std::invalid_argument("negative duration");
        }
    }
    catch (const std::exception& e)
    {
        Debug::LogError("KeyframeClip " + name + ": " + e.what());
        return nullptr;
    }
    return clip;
}

GameObject* KeyframeClip::Resolve(GameObject& root, const std::string& path)
{
    if (path.empty())
    {
        return &root;
    }
    Transform* found = root.transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

void KeyframeClip::Evaluate(GameObject& root, float time) const
{
    float sample[4];
    for (const Track& track : m_Tracks)
    {
        const Property* property = FindProperty(track.property);
        GameObject* target = Resolve(root, track.path);
        // A width that differs from the property's is skipped too, because the setter would read
        // values the key never gave.
        if (!property || property->width != track.width || !target)
        {
            continue;
        }
        const size_t w = static_cast<size_t>(track.width);
        // Finds the first key strictly after time. With keys at 0, 0.5 and 1, time 0.5 gives index
        // 2, so the pair is keys 1 and 2 and the blend starts exactly at key 1. Of two keys at the
        // same time, the later one counts from that time on.
        const auto next = std::upper_bound(track.times.begin(), track.times.end(), time);
        if (next == track.times.begin() || next == track.times.end())
        {
            // Before the first key the first one holds; at or after the last key the last one
            // does.
            const size_t key = next == track.times.begin() ? 0 : track.times.size() - 1;
            std::copy_n(track.values.begin() + static_cast<std::ptrdiff_t>(key * w), w, sample);
        }
        else
        {
            const size_t b = static_cast<size_t>(next - track.times.begin());
            const size_t a = b - 1;
            const float span = track.times[b] - track.times[a];
            // A stepped property takes key a unchanged. Otherwise t is the share of the span
            // already passed: time 0.15 between keys at 0 and 0.3 gives 0.5, halfway between their
            // values.
            const float t = property->stepped ? 0.0f : span > 0 ? (time - track.times[a]) / span : 1.0f;
            for (size_t i = 0; i < w; ++i)
            {
                sample[i] = track.values[a * w + i] + (track.values[b * w + i] - track.values[a * w + i]) * t;
            }
        }
        property->setter(*target, sample);
    }
}

void KeyframeClip::FireEvents(GameObject& root, float from, float to) const
{
    // A called method may destroy the root; the remaining events are then skipped before the
    // reference is used again.
    const Ref<GameObject> alive(&root);
    for (const Event& event : m_Events)
    {
        if (event.time > to)
        {
            break;
        }
        // The lower bound is exclusive, so consecutive windows such as (-1, 0.5] and (0.5, 1] fire
        // an event at 0.5 once.
        if (event.time <= from || !alive)
        {
            continue;
        }
        if (GameObject* target = Resolve(root, event.path))
        {
            InvokeGuarded([&] { AnimationEvents::Send(*target, event.method); });
        }
    }
}

} // namespace Engine
