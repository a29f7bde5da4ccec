// Keyframed animation of an object tree, shared by Animator (clips) and PlayableDirector (timelines).
//
// File format (JSON, "*.anim.json" and "*.timeline.json"):
//   {
//     "duration": 1.2,                         // optional: defaults to the last key or event time
//     "loop": false,                           // Animator only: replay from the start at the end
//     "tracks": [
//       {"path": "Icon", "property": "localScale", "keys": [[0, 0, 0, 0], [0.3, 1, 1, 1]]},
//       {"path": "", "property": "active", "keys": [[0, 0], [0.1, 1]]}
//     ],
//     "events": [ {"time": 1.2, "path": "", "method": "OnAnimFinished"} ]
//   }
// A key is [time, value...] with as many values as the property has; values between keys are linear, outside
// them the first or last key holds. Paths are relative to the animated object ("" is the object itself, "a/b"
// walks children by name). Properties: localPosition, localScale, localEulerAngles (3 values), anchoredPosition,
// sizeDelta (2), active (1, stepped: on above 0.5); other modules add theirs with RegisterProperty (UI "alpha" and
// "color": see UIAnimationProperties.h). Events call bound methods (AnimationEvents). A track whose object or property
// is missing is skipped with no error: templates animate optional parts. Input is bounded and validated; a bad file
// loads as nothing, with one error line.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class KeyframeClip final : public Object
{
public:
    static constexpr int kMaxTracks = 1024;
    static constexpr int kMaxKeys = 4096;
    static constexpr int kMaxEvents = 1024;

    // Writes `values` (as many as `width`) into the object. A stepped property holds each key until the next.
    using PropertySetter = std::function<void(GameObject& target, const float* values)>;
    static void RegisterProperty(std::string_view name, int width, PropertySetter setter, bool stepped = false);

    static std::unique_ptr<KeyframeClip> Parse(std::string_view json, std::string name);

    float duration() const { return m_Duration; }
    bool loop() const { return m_Loop; }
    // Applies every track at `time` to the tree under `root`.
    void Evaluate(GameObject& root, float time) const;
    // Calls the events with from < time <= to (from < 0 includes events at 0).
    void FireEvents(GameObject& root, float from, float to) const;

private:
    struct Track
    {
        std::string path;
        std::string property;
        int width = 0;
        std::vector<float> times;
        std::vector<float> values; // width values per key
    };
    struct Event
    {
        float time;
        std::string path;
        std::string method;
    };

    explicit KeyframeClip(std::string name) : Object(std::move(name)) {}
    static GameObject* Resolve(GameObject& root, const std::string& path);

    std::vector<Track> m_Tracks;
    std::vector<Event> m_Events; // sorted by time
    float m_Duration = 0;
    bool m_Loop = false;
};

} // namespace Engine
