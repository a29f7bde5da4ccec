/*
 * Builds a template from JSON holding three animation components and a curve holder, instantiates
 * it, and checks that the fields arrived and that the components started as configured. Component
 * types must be registered before parsing, and assets named in the JSON are found through a
 * resolver given to the parser.
 */
#include "AnimationTestFixture.h"
#include "Engine/Animation/AnimationComponents.h"
#include "Engine/Animation/AnimationCurveField.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Animation/PlayableDirector.h"
#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Core/Debug.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "Engine/Reflection/TypeRegistry.h"

namespace Engine
{
namespace
{

// A component with nothing but a curve, so that reading a curve field can be tested alone.
class CurveHolder : public MonoBehaviour
{
    ENGINE_COMPONENT(CurveHolder, curve)

public:
    AnimationCurve curve;
};

TEST_F(AnimationTest, AnimationComponentsAndCurvesReadFromTemplates)
{
    RegisterAnimationComponents();
    TypeRegistry::Register<CurveHolder>();
    auto skeleton = SkeletonData::Parse(R"({"animations": [{"name": "hint", "duration": 0.5}]})", "glow");
    ASSERT_TRUE(skeleton);
    // Answers only when both name and type match. It returns a raw pointer, and the local skeleton
    // keeps ownership, so that must outlive its use by the copy.
    const AssetResolver resolver = [&](const std::string& name, const AssetType& type) -> Object*
    { return name == "glow" && type == AssetType::Of<SkeletonData>() ? skeleton.get() : nullptr; };
    Debug::Capture capture;
    const auto tmpl = GameObjectTemplate::Parse(R"({"components": [
        {"type": "SkeletonGraphic", "skeletonData": {"asset": "glow"}, "startingAnimation": "hint", "startingLoop": true},
        {"type": "ParticleSystem", "burstCount": 4, "startColor": "#FF000080", "gravity": [0, -9]},
        {"type": "PlayableDirector", "playOnAwake": false, "extrapolationMode": "Loop"},
        {"type": "CurveHolder", "curve": [[0, 0, 0, 2], [1, 1]]}
    ]})",
                                                "fx", "fx.template.json", resolver);
    ASSERT_TRUE(tmpl);
    // Checked before the malformed template below, which logs an error into the same capture.
    EXPECT_EQ(capture.Count(LogType::Error), 0);
    GameObject* copy = Object::Instantiate(tmpl->root());
    ASSERT_TRUE(copy);

    auto* graphic = copy->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(graphic->GetCurrent(0)); // the starting animation began on Awake
    EXPECT_EQ(graphic->GetCurrent(0)->animationName, "hint");
    EXPECT_TRUE(graphic->GetCurrent(0)->loop);
    auto* particles = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(particles->burstCount, 4);
    // All four come from the burst, since no frame has been stepped.
    EXPECT_EQ(particles->particleCount(), 4); // played on awake
    // The red byte FF is 255, read as 1.
    EXPECT_FLOAT_EQ(particles->startColor.r, 1);
    EXPECT_EQ(particles->gravity, Vector2(0, -9));
    EXPECT_EQ(copy->GetComponent<PlayableDirector>()->extrapolationMode, DirectorWrapMode::Loop);
    const auto& curve = copy->GetComponent<CurveHolder>()->curve;
    ASSERT_EQ(curve.length(), 2);
    // The fourth number of a key is its outgoing tangent. The second key, [1, 1], shows that the
    // tangents may be left out.
    EXPECT_FLOAT_EQ(curve.keys()[0].outTangent, 2);

    // A key of three numbers is neither the short form of two nor the full form of four, so it is
    // reported as an error.
    GameObjectTemplate::Parse(R"({"components": [{"type": "CurveHolder", "curve": [[0, 1, 2]]}]})", "bad",
                              "bad.template.json", resolver);
    EXPECT_TRUE(capture.Contains(LogType::Error, "a curve key is"));
}

} // namespace
} // namespace Engine
