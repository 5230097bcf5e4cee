// FTickTaskManager: the tick functions of one world, ordered per tick group. The order (groups
// after prerequisites, prerequisites first, registration order otherwise) is built when the set
// changes and kept, so a frame walks cached lists without allocating.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

class UWorld;

class FTickTaskManager
{
public:
    explicit FTickTaskManager(UWorld* InWorld);
    ~FTickTaskManager();
    FTickTaskManager(const FTickTaskManager&) = delete;
    FTickTaskManager& operator=(const FTickTaskManager&) = delete;

    void Register(FTickFunction& Function);
    void Unregister(FTickFunction& Function);
    void UnregisterAll();
    void MarkDirty() { bDirty = true; }

    // Starts a frame: rebuilds the order when it changed.
    void BeginFrame(ELevelTick TickType, float DeltaSeconds, uint64 FrameNumber);
    void RunGroup(ETickingGroup Group);
    void EndFrame() { bInFrame = false; }

    int32 GetNumRegistered() const { return Registered.Num(); }
    // The order a group runs in now (for tests and diagnostics).
    const TArray<FTickFunction*>& GetOrderedGroup(ETickingGroup Group) const { return Ordered[Group]; }

private:
    void RebuildIfNeeded();
    void Rebuild();
    void CollectPrerequisites(const FTickFunction& Function, TArray<FTickFunction*>& OutPrerequisites) const;
    bool ShouldRun(FTickFunction& Function, float& OutDeltaTime);

    UWorld* World = nullptr;
    TArray<FTickFunction*> Registered;
    TArray<FTickFunction*> Ordered[TG_MAX];
    ELevelTick CurrentTickType = LEVELTICK_All;
    float CurrentDeltaSeconds = 0.0f;
    uint64 CurrentFrame = 0;
    uint64 NextSerial = 1;
    bool bDirty = false;
    bool bInFrame = false;
};
