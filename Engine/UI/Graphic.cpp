/*
 * Produces what a graphic draws: its quads, its texture and its tint at the moment of asking.
 * Quads come from the virtual OnPopulateMesh, then pass through the mesh effects on the same
 * object. A grey graphic gets its texture from a cache shared by all graphics. The tint is stored
 * as a fade with two colours and a start time, so a read works it out from the clock.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/BaseMeshEffect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UICast.h"

#include <memory>
#include <unordered_map>

namespace Engine
{

namespace
{

struct GreyEntry
{
    // Holding the token keeps its address from being reused, so the map key cannot come to stand
    // for another texture while the entry exists.
    std::shared_ptr<LifeToken> source;
    uint64_t version = 0;
    std::unique_ptr<Texture2D> grey;
};

std::unordered_map<const LifeToken*, GreyEntry>& GreyCache()
{
    static auto* cache = []
    {
        World::RegisterReset("Engine.UI.GreyTextures", [] { GreyCache().clear(); });
        return new std::unordered_map<const LifeToken*, GreyEntry>();
    }();
    return *cache;
}

std::unique_ptr<Texture2D> MakeGrey(const Texture2D& texture)
{
    Render::Image image = texture.image();
    uint8_t* p = image.data();
    for (size_t i = 0, n = static_cast<size_t>(image.width()) * image.height(); i < n; ++i, p += 4)
    {
        // Adding 0.5 makes the truncating cast round: (200, 100, 50) gives 124.2, stored as 124.
        // Alpha, p[3], is left as it was.
        auto lum =
            static_cast<uint8_t>(Mathf::Clamp(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2] + 0.5f, 0.0f, 255.0f));
        p[0] = p[1] = p[2] = lum;
    }
    return std::make_unique<Texture2D>(std::move(image), texture.name() + " (grey)");
}

const Texture2D* GreyTexture(const Texture2D& texture)
{
    auto& cache = GreyCache();
    // Dead entries go before a reference into the map is taken. The returned pointer lasts until a
    // later call finds a new version or sweeps the entry, or the cache is reset.
    std::erase_if(cache, [](const auto& entry) { return !entry.second.source->alive; });
    GreyEntry& entry = cache[texture.lifeToken().get()];
    if (!entry.grey || entry.version != texture.version())
    {
        entry.source = texture.lifeToken();
        entry.version = texture.version();
        entry.grey = MakeGrey(texture);
    }
    return entry.grey.get();
}

float Now(bool unscaled)
{
    return unscaled ? Time::unscaledTime() : Time::time();
}

} // namespace

RectTransform* Graphic::rectTransform() const
{
    return AsRectTransform(transform());
}

Canvas* Graphic::canvas() const
{
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* found = FindUIComponent<Canvas>(t->gameObject()); found && found->isActiveAndEnabled())
            return found;
    return nullptr;
}

Color Graphic::tintColor() const
{
    // A zero duration marks a settled tint, and returning here avoids a division by zero below.
    if (m_Fade.duration <= 0.0f)
        return m_Fade.to;
    float t = (Now(m_Fade.unscaled) - m_Fade.start) / m_Fade.duration;
    return Color::Lerp(m_Fade.from, m_Fade.to, t);
}

void Graphic::SetTintColor(Color value)
{
    m_Fade = Fade{value, value, 0.0f, 0.0f, true};
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    // Read before m_Fade is overwritten, so a new fade starts from the tint now showing. An
    // unselected channel stops there: alpha halfway from 1 to 0 holds at 0.5 during an RGB-only
    // fade.
    Color current = tintColor();
    Color to = current;
    if (useRGB)
    {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha)
        to.a = target.a;
    m_Fade = Fade{current, to, Now(ignoreTimeScale), Mathf::Max(duration, 0.0f), ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

const Texture2D* Graphic::drawTexture() const
{
    const Texture2D* texture = mainTexture();
    if (!texture || !m_Grey || bakesGrey())
        return texture;
    return GreyTexture(*texture);
}

Color Graphic::Desaturate(Color c)
{
    float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {lum, lum, lum, c.a};
}

void Graphic::PopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect)
{
    OnPopulateMesh(quads, rect);
    if (BaseMeshEffect::activeCount() == 0)
        return;
    // Effects run in component order, each working on the quads the previous one left.
    for (const auto& component : gameObject()->components())
        if (auto* effect = dynamic_cast<BaseMeshEffect*>(component.get()); effect && effect->isActiveAndEnabled())
            effect->ModifyMesh(quads, rect);
}

Graphic* BaseMeshEffect::graphic() const
{
    return GetComponent<Graphic>();
}

void Graphic::OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect)
{
    quads.push_back(Render::Quad::FromRect(rect, m_Color));
}

} // namespace Engine
