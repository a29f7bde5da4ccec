// A timeline of tweens and callbacks that plays as one tween.
//
// Placement: Append puts an item at the current end; Join at the time of the previous item added (tween,
// callback or interval); Insert at a given time. A tween's own delay and loops are part of its slot; endless
// loops inside a sequence become one pass. A sequence can be built only before it starts, and a tween can join
// only one sequence and only while it is alive and has not started.
// Playback: the playhead moves over the items in time order (reverse order when moving backwards), driving each
// tween it touches to its local time and firing each callback it crosses, so a long frame never skips a step or
// a callback. Forward sweeps fire callbacks in (from, to], backward sweeps (yoyo) in [to, from); every restart
// pass rewinds the tweens to their start values and fires the callbacks again. Sequences ease linearly unless set.
#pragma once

#include "Engine/Tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

class SequenceCore final : public TweenCore
{
public:
    float Duration() const override { return m_Duration; }

    // False (with a warning) when the item cannot be added.
    bool Insert(float time, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(m_Duration, tween); }
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(m_LastInsert, tween); }
    bool AppendInterval(float interval);
    bool InsertCallback(float time, std::function<void()> callback);
    bool AppendCallback(std::function<void()> callback) { return InsertCallback(m_Duration, std::move(callback)); }

protected:
    bool Startup() override;
    void Apply(int loopIndex, float position) override;
    Ease DefaultEase() const override { return Ease::Linear; }
    void Rewound() override;
    void OnKilled() override;

private:
    struct Item
    {
        float start = 0;
        float end = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    bool CanEdit() const;
    void Place(Item item);
    void Sweep(float from, float to);
    void Rewind();
    float SequenceTime(int loopIndex, float position) const;

    std::vector<Item> m_Items; // sorted by start, insertion order among equals
    float m_Duration = 0;
    float m_LastInsert = 0;
    int m_PlayedLoop = 0;
    float m_PlayedTime = -1; // sequence time the items were last driven to; -1: before the start of a pass
};

} // namespace Engine
