#pragma once
// The small types of the page model: the view events pages and the UI manager exchange on the manager's private
// bus, a panel's answer to the back key, how an optional logger counts a page, and that logger's interface.
#include "Engine/Reflection/Reflect.h"

#include <string>
#include <string_view>

namespace Lumo
{

enum class ViewEvent : int
{
    MIN = 0,
    Action_ClosePanel = 1,
    Action_HidePanel = 2,
    Action_ShowPanel = 3,
    OnPanelOpen = 4,
    OnPanelClose = 5,
    OnParamUpdate = 6,
    OnSortingLayerUpdate = 7,
    DumpTest = 8,
};

// Bit 1 stops the walk to lower panels, bit 2 marks the key event as handled.
enum class BackKeyCodeResult : int
{
    NONE = 0,
    BLOCK = 1,
    PROCESS = 2,
    PROCESS_AND_BLOCK = 3,
};

enum class PanelEventLogType : int
{
    None = 0,
    Single = 1,
    LifeCircleSingle = 2,
    Repeat = 3,
    Mix = 4,
};

ENGINE_ENUM(PanelEventLogType, None, Single, LifeCircleSingle, Repeat, Mix)

class IPanelEventLogger
{
public:
    virtual ~IPanelEventLogger() = default;
    virtual void LogPanelOpen(const std::string& name, PanelEventLogType eventType) = 0;
    virtual void LogPanelClose(const std::string& name, PanelEventLogType eventType) = 0;
};

// Empty markers of the view layer.
class IView
{
public:
    virtual ~IView() = default;
};

class IViewDelegate
{
public:
    virtual ~IViewDelegate() = default;
};

} // namespace Lumo
