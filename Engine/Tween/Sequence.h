// Handle to a sequence (see SequenceCore.h for placement and playback rules). Build it right after creating it,
// before its first update: Tweens::NewSequence().Append(a).Join(b).AppendInterval(0.2f).AppendCallback(f);
#pragma once

#include "Engine/Tween/SequenceCore.h"
#include "Engine/Tween/Tween.h"

#include <functional>
#include <memory>

namespace Engine
{

class Sequence : public BasicTween<Sequence>
{
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : BasicTween(core), m_Sequence(std::move(core)) {}

    Sequence& Append(const Tween& tween)
    {
        return Edit([&](SequenceCore& s) { s.Append(tween.core()); });
    }
    Sequence& Join(const Tween& tween)
    {
        return Edit([&](SequenceCore& s) { s.Join(tween.core()); });
    }
    Sequence& Insert(float time, const Tween& tween)
    {
        return Edit([&](SequenceCore& s) { s.Insert(time, tween.core()); });
    }
    Sequence& Append(const Sequence& inner) { return Append(inner.AsTween()); }
    Sequence& Join(const Sequence& inner) { return Join(inner.AsTween()); }
    Sequence& Insert(float time, const Sequence& inner) { return Insert(time, inner.AsTween()); }
    Sequence& AppendInterval(float seconds)
    {
        return Edit([&](SequenceCore& s) { s.AppendInterval(seconds); });
    }
    Sequence& AppendCallback(std::function<void()> f)
    {
        return Edit([&](SequenceCore& s) { s.AppendCallback(std::move(f)); });
    }
    Sequence& InsertCallback(float time, std::function<void()> f)
    {
        return Edit([&](SequenceCore& s) { s.InsertCallback(time, std::move(f)); });
    }

    // The same sequence seen as a plain tween handle (to nest it or store it with other tweens).
    Tween AsTween() const { return Tween(m_Core); }

private:
    template <class F>
    Sequence& Edit(F&& edit)
    {
        if (m_Sequence)
            edit(*m_Sequence);
        return *this;
    }

    std::shared_ptr<SequenceCore> m_Sequence;
};

} // namespace Engine
