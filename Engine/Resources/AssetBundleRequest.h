#pragma once
// The request returned by AssetBundle::LoadAssetAsync: asset() is the loaded asset once isDone (nullptr when the
// bundle names nothing of the requested type, or was unloaded meanwhile). progress: 0 while the entry is read on the
// worker, 0.9 once read, 1 when done.
// In a Task, `Object* asset = co_await bundle->LoadAssetAsync<T>(name);` (already converted to the asked type).
// A request dropped by World::Reset never completes.
#include "Engine/Core/Ref.h"
#include "Engine/Resources/AssetType.h"
#include "Engine/Resources/AsyncOperation.h"

#include <memory>
#include <string>

namespace Engine
{

class AssetBundle;

namespace detail
{
struct BundleReadJob;
}

class AssetBundleRequest final : public AsyncOperation
{
public:
    Object* asset() const { return m_Asset.Get(); }
    float progress() const override;

private:
    friend class AssetBundle;
    friend struct AssetBundleJobs;

    Ref<Object> m_Asset;
    Ref<Object> m_Bundle;
    std::string m_Name;
    AssetType m_Type;
    int m_StartFrame = 0;
    std::shared_ptr<detail::BundleReadJob> m_Job;
};

inline detail::TaskAwaiter<Object*> operator co_await(const std::shared_ptr<AssetBundleRequest>& request)
{
    TaskCompletionSource<Object*> source;
    request->completed +=
        [source](AsyncOperation& op) mutable { source.TrySetResult(static_cast<AssetBundleRequest&>(op).asset()); };
    return source.task().operator co_await();
}

} // namespace Engine
