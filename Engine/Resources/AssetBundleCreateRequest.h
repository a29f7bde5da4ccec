#pragma once
// The request returned by AssetBundle::LoadFromFileAsync: assetBundle() is the opened bundle once isDone (nullptr
// when the file is missing, is not a valid bundle, or the same file is already loaded). progress: 0 while the
// archive is opened on the worker, 0.9 once opened, 1 when done.
// In a Task, `AssetBundle* bundle = co_await AssetBundle::LoadFromFileAsync(path);`.
// A request dropped by World::Reset never completes.
#include "Engine/Core/Ref.h"
#include "Engine/Resources/AsyncOperation.h"

#include <memory>
#include <string>

namespace Engine
{

class AssetBundle;

namespace detail
{
struct BundleOpenJob;
}

class AssetBundleCreateRequest final : public AsyncOperation
{
public:
    AssetBundle* assetBundle() const;
    float progress() const override;

private:
    friend class AssetBundle;
    friend struct AssetBundleJobs;

    Ref<Object> m_Bundle;
    std::string m_Path;
    int m_StartFrame = 0;
    std::shared_ptr<detail::BundleOpenJob> m_Job;
};

inline detail::TaskAwaiter<AssetBundle*> operator co_await(const std::shared_ptr<AssetBundleCreateRequest>& request)
{
    TaskCompletionSource<AssetBundle*> source;
    request->completed += [source](AsyncOperation& op) mutable
    { source.TrySetResult(static_cast<AssetBundleCreateRequest&>(op).assetBundle()); };
    return source.task().operator co_await();
}

} // namespace Engine
