#pragma once
// Loads the UI manager's templates by registry name: a panel's template asynchronously through its entry's loader
// (bound to the entry when it arrives), and an attached page's synchronously under a transform of its panel.
//
// Decisions:
// - A template that fails to load (no such resource, a failed load, or an asset that is no template) is logged and
//   handed to the manager, which clears its entry. A load that fails inside the call that started it is handed over
//   once that call has finished its own steps (FinishLoadCall).
// - Dynamic resources of a registry class type are not collected: C++ has no static method lookup by name, and no
//   registration of the game names a class.
#include "LumoFramework/Scripts/Framework/UIModule/PanelEntries.h"

#include <functional>
#include <memory>

namespace Engine
{
class GameObject;
class Object;
class Transform;
} // namespace Engine

namespace Lumo
{

class UIRoot;

class PanelLoader : public std::enable_shared_from_this<PanelLoader>
{
public:
    struct Host
    {
        std::function<UIRoot*()> uiRoot;
        std::function<void()> markSortDirty;
        std::function<void(const PanelInfoPtr&)> onLoadFailed;
    };

    PanelLoader(const PanelEntries& entries, Host host);

    // A copy of a template (or scene object) under `parent`; empty when `original` is neither.
    static Engine::GameObject* MakeCopy(Engine::Object* original, Engine::Transform* parent);

    // Only from UnInit: the entry becomes Loading and its template is requested.
    void LoadPanelResAsync(const PanelInfoPtr& entry);
    // Hands over a failure that happened inside the call that started the load.
    void FinishLoadCall(const PanelInfoPtr& entry);
    void LoadPageAsync(int panelID, int uiID, Engine::Transform* parent, const PanelInfo::PageCallback& listener,
                       bool singleton);

private:
    void OnPanelResLoaded(const PanelInfoPtr& entry, bool result, Engine::Object* asset);
    void OnPanelResLoadSuccess(PanelInfo& entry, Engine::Object* asset);
    // The template's copy, inactive, moved under `parent` with its rectangle values kept.
    Engine::GameObject* MakeInactiveCopy(Engine::Object* asset, Engine::Transform* parent) const;

    const PanelEntries& m_Entries;
    Host m_Host;
};

} // namespace Lumo
