/*
 * Queues requests to load assets and completes them later, when ProcessAsyncLoading is called.
 * Each request is a shared handle that sits in Pending and is also returned to the caller, who can
 * wait on it, cancel it or read its results. The loading itself is synchronous and happens inside
 * Complete, either from the queue or earlier through WaitUntilComplete. A handle ends up completed
 * or canceled, and Complete does nothing on one that already is.
 */
#include "UObject/StreamableManager.h"

#include "UObject/AssetRegistry.h"
#include "UObject/Object.h"

void FStreamableHandle::CancelHandle()
{
    // Canceling after completion changes nothing, so the loaded assets stay readable.
    if (!bCompleted)
    {
        bCanceled = true;
        Callback = nullptr;
    }
}

void FStreamableHandle::Complete()
{
    if (bCompleted || bCanceled)
    {
        return;
    }
    Loaded.Reset();
    for (const FSoftObjectPath& Path : Requested)
    {
        // One entry is added per requested path, in the same order, even when the load yields
        // null.
        Loaded.Add(FWeakObjectPtr(FAssetRegistry::Get().LoadAsset(Path)));
    }
    // The flag is set and the callback moved out before the call, so a callback that waits on this
    // same handle returns at once and cannot run twice.
    bCompleted = true;
    TFunction<void()> ToCall = std::move(Callback);
    Callback = nullptr;
    if (ToCall)
    {
        ToCall();
    }
}

bool FStreamableHandle::WaitUntilComplete()
{
    Complete();
    // False here means that the handle was canceled.
    return bCompleted;
}

UObject* FStreamableHandle::GetLoadedAsset() const
{
    for (const FWeakObjectPtr& Asset : Loaded)
    {
        if (UObject* Object = Asset.Get())
        {
            return Object;
        }
    }
    return nullptr;
}

void FStreamableHandle::GetLoadedAssets(TArray<UObject*>& OutAssets) const
{
    OutAssets.Reset();
    for (const FWeakObjectPtr& Asset : Loaded)
    {
        // Null entries are kept so that index N still belongs to requested path N.
        OutAssets.Add(Asset.Get());
    }
}

bool FStreamableHandle::BindCompleteDelegate(FStreamableDelegate Delegate)
{
    if (!IsLoadingInProgress())
    {
        return false;
    }
    // This replaces a callback given with the request; the two are not chained.
    Callback = [Delegate]() { Delegate.ExecuteIfBound(); };
    return true;
}

FStreamableManager& FStreamableManager::Get()
{
    // The manager is never deleted, so it stays usable while other statics are being destroyed.
    static FStreamableManager* Manager = new FStreamableManager();
    return *Manager;
}

TSharedPtr<FStreamableHandle> FStreamableManager::Queue(const TArray<FSoftObjectPath>& Paths,
                                                        TFunction<void()> Callback)
{
    TSharedPtr<FStreamableHandle> Handle = MakeShared<FStreamableHandle>();
    Handle->Requested = Paths;
    Handle->Callback = std::move(Callback);
    Pending.Add(Handle);
    return Handle;
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const TArray<FSoftObjectPath>& Paths,
                                                                   FStreamableDelegate Delegate, int32)
{
    TFunction<void()> Callback;
    if (Delegate.IsBound())
    {
        // An unbound delegate leaves Callback empty, which Complete tests before calling.
        Callback = [Delegate]() { Delegate.ExecuteIfBound(); };
    }
    return Queue(Paths, std::move(Callback));
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const FSoftObjectPath& Path,
                                                                   FStreamableDelegate Delegate,
                                                                   int32 Priority)
{
    return RequestAsyncLoad(TArray<FSoftObjectPath>{Path}, std::move(Delegate), Priority);
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const TArray<FSoftObjectPath>& Paths,
                                                                   TFunction<void()> Callback, int32)
{
    return Queue(Paths, std::move(Callback));
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const FSoftObjectPath& Path,
                                                                   TFunction<void()> Callback, int32 Priority)
{
    return RequestAsyncLoad(TArray<FSoftObjectPath>{Path}, std::move(Callback), Priority);
}

UObject* FStreamableManager::LoadSynchronous(const FSoftObjectPath& Path)
{
    return FAssetRegistry::Get().LoadAsset(Path);
}

void FStreamableManager::ProcessAsyncLoading()
{
    // Requests made by the callbacks below wait for the next call.
    TArray<TSharedPtr<FStreamableHandle>> Ready = std::move(Pending);
    Pending.Reset();
    for (const TSharedPtr<FStreamableHandle>& Handle : Ready)
    {
        Handle->Complete();
    }
}

void FStreamableManager::CancelAll()
{
    for (const TSharedPtr<FStreamableHandle>& Handle : Pending)
    {
        // Callers may still hold these handles, so they are marked canceled before the queue lets
        // go of them.
        Handle->CancelHandle();
    }
    Pending.Reset();
}

void ProcessAsyncLoading()
{
    FStreamableManager::Get().ProcessAsyncLoading();
}

bool IsAsyncLoading()
{
    return FStreamableManager::Get().GetNumPendingRequests() > 0;
}
