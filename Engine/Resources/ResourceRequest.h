#pragma once
// The request returned by Resources::LoadAsync: asset() is the loaded asset once isDone (nullptr when the path
// names nothing of the requested type). progress: 0 while the file is read, 0.9 once read, 1 when done.
// In a Task, `Object* asset = co_await Resources::LoadAsync<T>(path);` (already converted to the asked type).
// A request dropped by World::Reset never completes.
#include "Engine/Core/Ref.h"
#include "Engine/Resources/AssetType.h"
#include "Engine/Resources/AsyncOperation.h"

#include <atomic>
#include <memory>
#include <string>

namespace Engine
{

namespace detail
{
struct ResourceReadJob;
}

class ResourceRequest final : public AsyncOperation
{
public:
    Object* asset() const { return m_Asset.Get(); }
    float progress() const override;

private:
    friend class Resources;

    Ref<Object> m_Asset;
    std::string m_Path;
    AssetType m_Type;
    int m_StartFrame = 0;
    std::shared_ptr<detail::ResourceReadJob> m_Job;
};

inline detail::TaskAwaiter<Object*> operator co_await(const std::shared_ptr<ResourceRequest>& request)
{
    TaskCompletionSource<Object*> source;
    request->completed +=
        [source](AsyncOperation& op) mutable { source.TrySetResult(static_cast<ResourceRequest&>(op).asset()); };
    return source.task().operator co_await();
}

} // namespace Engine
