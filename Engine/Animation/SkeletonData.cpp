/*
 * Reads a skeleton from JSON text into flat lists of bones and animations, then answers where a
 * bone is at a given time. Parsing resolves bone names to indices and sorts the keys, so sampling
 * can rely on valid indices, non-empty tracks and ascending times. Any failure while reading is
 * thrown and caught in one place, which drops the half-built object. A sampled position is the sum
 * of the local positions from the bone up to its root.
 */
#include "Engine/Animation/SkeletonData.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/JsonLimits.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine
{
namespace
{
using Json = nlohmann::json;

// The member `key`, or an empty JSON value of the same kind as `empty`.
const Json& Member(const Json& json, const char* key, const Json& empty)
{
    // The result refers either into json or to the caller's fallback, so the fallback must outlive
    // its use. That is why the two empty values below are statics.
    const auto it = json.find(key);
    return it == json.end() ? empty : *it;
}

const Json& EmptyArray()
{
    static const Json empty = Json::array();
    return empty;
}

const Json& EmptyObject()
{
    static const Json empty = Json::object();
    return empty;
}

float Number(const Json& json, const char* key, float fallback)
{
    // Only an absent member takes the fallback; one that is present but does not convert is an
    // error that ends the parse.
    if (!json.contains(key))
    {
        return fallback;
    }
    const std::optional<float> value = JsonLimits::ToFloat(json.at(key));
    if (!value)
    {
        throw std::invalid_argument(std::string("\"") + key + "\" must be a finite number");
    }
    return *value;
}

std::vector<SkeletonAnimation::BoneKey> ReadKeys(const Json& keys)
{
    // Refusing an empty list here lets LocalPosition read the first and last key of a track
    // without checking.
    if (!keys.is_array() || keys.empty() || keys.size() > SkeletonData::kMaxKeys)
    {
        throw std::invalid_argument("bone keys must be a non-empty array");
    }
    std::vector<SkeletonAnimation::BoneKey> out;
    for (const Json& key : keys)
    {
        const auto number = [&](std::size_t i) { return JsonLimits::ToFloat(key[i]); };
        std::optional<float> time, x, y;
        // The order of the tests matters: number indexes into key, so it may run only once key is
        // known to be an array of three.
        if (!key.is_array() || key.size() != 3 || !(time = number(0)) || !(x = number(1)) || !(y = number(2)))
        {
            throw std::invalid_argument("a bone key is [time, x, y]");
        }
        out.push_back({*time, {*x, *y}});
    }
    // Keys may be listed in any order. A stable sort keeps keys of equal time in file order, which
    // allows a jump: with two keys at 0.5 between others, the position approaches the first and is
    // the second from 0.5 on.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}
} // namespace

std::unique_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string name)
{
    // The name is copied, not moved, because the error message below still needs it. The
    // constructor is private, which rules out std::make_unique.
    std::unique_ptr<SkeletonData> data(new SkeletonData(name));
    try
    {
        // Depth is checked on the raw text, before a JSON tree is built from it.
        if (!JsonLimits::DepthWithin(text))
        {
            throw std::invalid_argument("JSON nested deeper than " + std::to_string(JsonLimits::kMaxDepth) + " levels");
        }
        const Json json = Json::parse(text);
        const Json& bones = Member(json, "bones", EmptyArray());
        const Json& animations = Member(json, "animations", EmptyArray());
        if (!bones.is_array() || bones.size() > kMaxBones || !animations.is_array() ||
            animations.size() > kMaxAnimations)
        {
            throw std::invalid_argument("\"bones\" and \"animations\" must be arrays within the limits");
        }
        for (const Json& bone : bones)
        {
            Bone b{bone.at("name").get<std::string>(), -1, {Number(bone, "x", 0), Number(bone, "y", 0)}};
            if (bone.contains("parent"))
            {
                // FindBone sees only the bones added so far, so a parent's index is lower than its
                // child's. This rules out cycles, including a bone that is its own parent, and so
                // guarantees that the walk in BonePosition ends.
                b.parent = data->FindBone(bone.at("parent").get<std::string>());
                if (b.parent < 0)
                {
                    throw std::invalid_argument("bone \"" + b.name + "\" names an unknown or later parent");
                }
            }
            data->m_Bones.push_back(std::move(b));
        }
        for (const Json& animation : animations)
        {
            SkeletonAnimation a{animation.at("name").get<std::string>(), Number(animation, "duration", 0), {}};
            if (a.duration < 0)
            {
                throw std::invalid_argument("animation \"" + a.name + "\" has a negative duration");
            }
            const Json& keyed = Member(animation, "bones", EmptyObject());
            if (!keyed.is_object())
            {
                throw std::invalid_argument("animation \"" + a.name + "\": \"bones\" must be an object");
            }
            for (const auto& [bone, keys] : keyed.items())
            {
                // Object members have distinct names and FindBone gives each a distinct index, so
                // an animation holds at most one track per bone.
                const int index = data->FindBone(bone);
                if (index < 0)
                {
                    throw std::invalid_argument("animation \"" + a.name + "\" keys unknown bone \"" + bone + "\"");
                }
                a.tracks.push_back({index, ReadKeys(keys)});
            }
            data->m_Animations.push_back(std::move(a));
        }
    }
    catch (const std::exception& e)
    {
        Debug::LogError("SkeletonData " + name + ": " + e.what());
        return nullptr;
    }
    return data;
}

const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const
{
    const auto it =
        std::find_if(m_Animations.begin(), m_Animations.end(), [&](const auto& a) { return a.name == name; });
    return it == m_Animations.end() ? nullptr : &*it;
}

int SkeletonData::FindBone(std::string_view name) const
{
    // If names repeat, the first bone in file order is found.
    const auto it = std::find_if(m_Bones.begin(), m_Bones.end(), [&](const Bone& b) { return b.name == name; });
    return it == m_Bones.end() ? -1 : static_cast<int>(it - m_Bones.begin());
}

// The bone index must be valid. The result is relative to the parent; a bone without a track in
// the animation stays at its rest position.
Vector2 SkeletonData::LocalPosition(int bone, const SkeletonAnimation* animation, float time) const
{
    if (animation)
    {
        for (const auto& track : animation->tracks)
        {
            if (track.bone != bone)
            {
                continue;
            }
            const auto& keys = track.keys;
            // The two early returns cover times at or outside the ends, so the search below finds
            // a key on both sides.
            if (time <= keys.front().time)
            {
                return keys.front().position;
            }
            if (time >= keys.back().time)
            {
                return keys.back().position;
            }
            // Finds the first key strictly later than time, so b.time - a.time is above zero even
            // with repeated times. For y keys 40 at 0 and 80 at 0.5, time 0.25 gives a factor of
            // 0.5 and y 60.
            const auto next =
                std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& key) { return t < key.time; });
            const auto& a = *(next - 1);
            const auto& b = *next;
            return Vector2::LerpUnclamped(a.position, b.position, (time - a.time) / (b.time - a.time));
        }
    }
    return m_Bones[static_cast<size_t>(bone)].rest;
}

Vector2 SkeletonData::BonePosition(int bone, const SkeletonAnimation* animation, float time) const
{
    // The -1 that FindBone returns for an unknown name ends here as the zero vector.
    if (bone < 0 || bone >= static_cast<int>(m_Bones.size()))
    {
        return Vector2::zero();
    }
    Vector2 position = LocalPosition(bone, animation, time);
    // Parents contribute only an offset; there is no rotation or scale. A root at (10, 0) with a
    // child at (0, 40) puts the child at (10, 40).
    for (int parent = m_Bones[static_cast<size_t>(bone)].parent; parent >= 0;
         parent = m_Bones[static_cast<size_t>(parent)].parent)
    {
        position = position + LocalPosition(parent, animation, time);
    }
    return position;
}

} // namespace Engine
