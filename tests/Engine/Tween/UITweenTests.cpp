// Fade and colour shortcuts on UI components: they drive color() (not the tint) or the group alpha, are found by
// their component, and die with it.
#include "Engine/Core/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "TweenTestFixture.h"

namespace Engine
{
namespace
{

// Builds each component on its own root object and moves time only through Advance, so a value
// changes just where a test steps it.
class UITweenTest : public TweenTest
{
protected:
    template <class T>
    T* Make(const std::string& name)
    {
        return GameObject::Create(name, nullptr, true)->AddComponent<T>();
    }
};

TEST_F(UITweenTest, FadesReachHalfWayAtHalfTimeWithLinearEase)
{
    auto* image = Make<Image>("image");
    auto* text = Make<Text>("text");
    auto* group = Make<CanvasGroup>("group");
    // Starting at alpha 0.5 gives this fade a range of its own: 0.5 + (1 - 0.5) * 0.5 = 0.75 at
    // half time.
    text->SetColor({1, 0, 0, 0.5f});
    // The halfway values below hold only because Linear makes progress equal to elapsed time.
    DoFade(image, 0, 1).SetEase(Ease::Linear);
    DoFade(text, 1, 1).SetEase(Ease::Linear);
    DoFade(group, 0, 1).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_FLOAT_EQ(text->color().a, 0.75f);
    EXPECT_FLOAT_EQ(text->color().r, 1); // only the alpha moves
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(image->tintColor(), Color::white());
    Advance(0.5f);
    EXPECT_FLOAT_EQ(image->color().a, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(UITweenTest, ColorTweenMovesEveryChannelAndIsFoundByItsGraphic)
{
    auto* image = Make<Image>("image");
    image->SetColor({0, 0, 0, 1});
    auto tween = DoColor(image, {1, 0.5f, 0, 0}, 1).SetEase(Ease::Linear);
    Advance(0.25f);
    // A quarter of the way: red 0.25 * 1, green 0.25 * 0.5 = 0.125, alpha 1 - 0.25 = 0.75.
    EXPECT_EQ(image->color(), Color(0.25f, 0.125f, 0, 0.75f));
    EXPECT_TRUE(Tweens::IsTweening(image));
    // Passing true finishes the tween, so the colour jumps to its end value instead of staying at
    // the quarter mark; the result counts the tweens killed.
    EXPECT_EQ(Tweens::Kill(image, true), 1);
    EXPECT_EQ(image->color(), Color(1, 0.5f, 0, 0));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(UITweenTest, FadeOfADestroyedImageStopsWithoutTouchingIt)
{
    auto* image = Make<Image>("image");
    auto* group = Make<CanvasGroup>("group");
    bool completed = false;
    auto fade = DoFade(image, 0, 1).OnComplete([&] { completed = true; });
    auto groupFade = DoFade(group, 0, 1);
    // Both fades must be under way, not just created, when their targets go.
    Advance(0.25f);
    Object::DestroyImmediate(image->gameObject()); // freed now: a later write would be a use-after-free
    Object::DestroyImmediate(group->gameObject());
    // A full second would carry both fades past their end, so completed staying false shows they
    // were dropped, not finished.
    Advance(1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(groupFade.IsActive());
    EXPECT_FALSE(completed);
}

} // namespace
} // namespace Engine
