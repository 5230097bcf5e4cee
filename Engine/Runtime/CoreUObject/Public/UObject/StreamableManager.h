// Asynchronous loading of soft references. A request completes on a later frame: the engine loop
// calls ProcessAsyncLoading() once per frame, which loads what was requested before that call
// and then runs the completion callbacks in request order.
//
// Rules a caller must know:
// - RequestAsyncLoad always completes later, even when the assets are loaded already; requests
//   made by a callback complete on the next ProcessAsyncLoading().
// - The callback runs once, also when some paths could not be loaded (they are null in
//   GetLoadedAssets). A cancelled handle never calls back. A callback that holds an object
//   should hold it weakly.
// - Game thread only.
#pragma once

#include "Containers/Array.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

DECLARE_DELEGATE(FStreamableDelegate);

class FStreamableManager;

class COREUOBJECT_API FStreamableHandle : public TSharedFromThis<FStreamableHandle>
{
public:
    bool HasLoadCompleted() const { return bCompleted; }
    bool WasCanceled() const { return bCanceled; }
    // Requested and neither completed nor cancelled.
    bool IsLoadingInProgress() const { return !bCompleted && !bCanceled; }
    bool IsActive() const { return IsLoadingInProgress(); }

    // Stops the request: the callback never runs.
    void CancelHandle();
    void ReleaseHandle() {}
    // Loads now and runs the callback (unless cancelled or completed already).
    bool WaitUntilComplete();

    // The first loaded asset, or null.
    UObject* GetLoadedAsset() const;
    void GetLoadedAssets(TArray<UObject*>& OutAssets) const;
    const TArray<FSoftObjectPath>& GetRequestedAssets() const { return Requested; }

    // Replaces the callback of a request in progress.
    bool BindCompleteDelegate(FStreamableDelegate Delegate);

private:
    friend class FStreamableManager;
    void Complete();

    TArray<FSoftObjectPath> Requested;
    TArray<FWeakObjectPtr> Loaded;
    TFunction<void()> Callback;
    bool bCompleted = false;
    bool bCanceled = false;
};

class COREUOBJECT_API FStreamableManager
{
public:
    static FStreamableManager& Get();

    TSharedPtr<FStreamableHandle> RequestAsyncLoad(const TArray<FSoftObjectPath>& Paths,
                                                   FStreamableDelegate Delegate = FStreamableDelegate(),
                                                   int32 Priority = 0);
    TSharedPtr<FStreamableHandle> RequestAsyncLoad(const FSoftObjectPath& Path,
                                                   FStreamableDelegate Delegate = FStreamableDelegate(),
                                                   int32 Priority = 0);
    TSharedPtr<FStreamableHandle> RequestAsyncLoad(const TArray<FSoftObjectPath>& Paths,
                                                   TFunction<void()> Callback, int32 Priority = 0);
    TSharedPtr<FStreamableHandle> RequestAsyncLoad(const FSoftObjectPath& Path, TFunction<void()> Callback,
                                                   int32 Priority = 0);

    // Loads at once (no callback involved).
    UObject* LoadSynchronous(const FSoftObjectPath& Path);
    template <class T> T* LoadSynchronous(const TSoftObjectPtr<T>& Ptr) { return Ptr.LoadSynchronous(); }
    template <class T> UClass* LoadSynchronous(const TSoftClassPtr<T>& Ptr) { return Ptr.LoadSynchronous(); }

    // Completes every request made before this call.
    void ProcessAsyncLoading();
    int32 GetNumPendingRequests() const { return Pending.Num(); }
    // Drops every pending request without calling back (tests, shutdown).
    void CancelAll();

private:
    TSharedPtr<FStreamableHandle> Queue(const TArray<FSoftObjectPath>& Paths, TFunction<void()> Callback);

    TArray<TSharedPtr<FStreamableHandle>> Pending;
};

// The engine loop's per-frame call: FStreamableManager::Get().ProcessAsyncLoading().
COREUOBJECT_API void ProcessAsyncLoading();
// True while requests wait for the next ProcessAsyncLoading().
COREUOBJECT_API bool IsAsyncLoading();
