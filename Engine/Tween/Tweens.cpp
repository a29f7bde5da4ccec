/*
 * Keeps one list of running tweens, steps it in the frame's tween phase and searches it by target.
 * Play is the entry point for every tween and also installs the hooks, so no separate setup call
 * is needed. Stepping, killing and completing can run callbacks that change the list, so each loop
 * works on a copy or guards its index, and ended tweens are erased only when no Update is under
 * way.
 */
#include "Engine/Tween/Tweens.h"

#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <vector>

namespace Engine
{
namespace
{
struct Manager
{
    std::vector<std::shared_ptr<TweenCore>> tweens;
    // Depth of Update calls in progress; a count and not a flag, so an Update called from within
    // another does not allow erasing too early.
    int updating = 0;
    bool hooked = false;
};

Manager& State()
{
    static Manager manager;
    return manager;
}

// A tween placed in a sequence may still be in the list, but its sequence drives it; stepping it
// here too would advance it twice.
bool Runs(const TweenCore& tween)
{
    return tween.active() && !tween.nested();
}

// Does nothing during an Update, whose loop goes by index: erasing then would shift later tweens
// down and skip some.
void Compact()
{
    Manager& m = State();
    if (m.updating == 0)
    {
        std::erase_if(m.tweens, [](const auto& t) { return !Runs(*t); });
    }
}

bool TargetIs(const TweenCore& tween, const Object* target)
{
    return target && Runs(tween) && tween.target.alive() && tween.target.Get() == target;
}
} // namespace

void Tweens::Init()
{
    Manager& m = State();
    if (m.hooked)
    {
        return;
    }
    m.hooked = true;
    Player::AddPhaseHandler(FramePhase::Tweens,
                            []
                            {
                                Update(Time::deltaTime(), false);
                                Update(Time::unscaledDeltaTime(), true);
                            });
    World::RegisterReset("Engine.Tweens",
                         []
                         {
                             // The list is emptied before any Discard runs, so the manager no
                             // longer holds these tweens while they are dropped. The clear is
                             // needed because a moved-from vector has no guaranteed content.
                             auto tweens = std::move(State().tweens);
                             State().tweens.clear();
                             for (const auto& tween : tweens)
                             {
                                 tween->Discard();
                             }
                         });
}

Tween Tweens::Play(std::shared_ptr<TweenCore> core)
{
    Init();
    State().tweens.push_back(core);
    return Tween(std::move(core));
}

Sequence Tweens::NewSequence()
{
    auto core = std::make_shared<SequenceCore>();
    // Registers the core like any other tween and drops that handle; the Sequence returned shares
    // the same core.
    Play(core);
    return Sequence(std::move(core));
}

void Tweens::Update(float dt, bool unscaled)
{
    Manager& m = State();
    ++m.updating;
    const size_t count = m.tweens.size(); // tweens made by callbacks wait for the next frame
    // The second test matters when a callback resets the world and the list becomes shorter than
    // count.
    for (size_t i = 0; i < count && i < m.tweens.size(); ++i)
    {
        // Holds its own reference, since a callback may grow the list and move its storage, or
        // empty it.
        const std::shared_ptr<TweenCore> tween = m.tweens[i];
        if (Runs(*tween) && tween->unscaled == unscaled)
        {
            tween->Update(dt);
        }
    }
    --m.updating;
    Compact();
}

template <class F>
int Tweens::ForTarget(const Object* target, F&& action)
{
    Manager& m = State();
    // Matches are gathered first because the action may run callbacks that add tweens to the list
    // being searched.
    std::vector<std::shared_ptr<TweenCore>> matches;
    for (const auto& tween : m.tweens)
    {
        if (TargetIs(*tween, target))
        {
            matches.push_back(tween);
        }
    }
    for (const auto& tween : matches)
    {
        action(*tween);
    }
    Compact();
    return static_cast<int>(matches.size());
}

int Tweens::Kill(const Object* target, bool complete)
{
    return ForTarget(target, [complete](TweenCore& t) { t.Kill(complete); });
}

int Tweens::Complete(const Object* target)
{
    return ForTarget(target, [](TweenCore& t) { t.Complete(); });
}

int Tweens::KillAll(bool complete)
{
    // Iterates over a copy, so tweens created by callbacks survive the call; Runs is tested again
    // for each one, so a tween already ended by an earlier callback is not counted.
    const auto tweens = State().tweens;
    int killed = 0;
    for (const auto& tween : tweens)
    {
        if (Runs(*tween))
        {
            tween->Kill(complete);
            ++killed;
        }
    }
    Compact();
    return killed;
}

bool Tweens::IsTweening(const Object* target)
{
    const auto& tweens = State().tweens;
    return std::any_of(tweens.begin(), tweens.end(),
                       [target](const auto& t) { return TargetIs(*t, target) && t->playing() && !t->complete(); });
}

int Tweens::TotalActiveTweens()
{
    const auto& tweens = State().tweens;
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return Runs(*t); }));
}

} // namespace Engine
