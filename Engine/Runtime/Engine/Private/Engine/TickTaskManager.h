// FTickTaskManager: the tick functions of one world, ordered per tick group. The order: each
// function in its group or the latest group of its prerequisites, after its prerequisites, in
// registration order otherwise (a walk in registration order that places each function's
// prerequisites before it). A frame walks cached lists without allocating.
//
// The lists change in place: a registration appends the function to its group (its prerequisites
// are already placed), an unregistration leaves a hole that a later frame start closes. The whole
// order is rebuilt only when in-place changes cannot give the same order: prerequisites added or
// removed, a changed tick group, a function registered that registered functions wait for, or one
// unregistered that others still depend on.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

#include <unordered_map>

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
    // A registered function's tick group changed: the order is rebuilt when the next frame starts.
    void MarkGroupChanged() { bGroupChanged = true; }

    // Starts a frame: rebuilds the order when it changed.
    void BeginFrame(ELevelTick TickType, float DeltaSeconds, uint64 FrameNumber);
    void RunGroup(ETickingGroup Group);
    void EndFrame() { bInFrame = false; }

    int32 GetNumRegistered() const { return Registered.Num(); }
    // The order a group runs in now (for tests and diagnostics).
    const TArray<FTickFunction*>& GetOrderedGroup(ETickingGroup Group) const { return Ordered[Group]; }

private:
    // What a registered function was placed after (with their registration serials), and the
    // prerequisites it named that were not registered then.
    struct FLinks
    {
        TArray<TPair<const FTickFunction*, uint64>> Prerequisites;
        TArray<const FTickFunction*> Awaited;
    };

    void RebuildIfNeeded();
    void Rebuild();
    // The function's prerequisites registered here (OutRegistered) and those not (OutAwaited).
    void CollectPrerequisites(const FTickFunction& Function, TArray<FTickFunction*>& OutRegistered,
                              TArray<const FTickFunction*>* OutAwaited = nullptr) const;
    bool TryInsertInPlace(FTickFunction& Function);
    void AddLinks(const FTickFunction& Function, const TArray<FTickFunction*>& Prerequisites,
                  const TArray<const FTickFunction*>& Awaited);
    void RemoveLinks(const FTickFunction& Function);
    void CompactGroups();
    bool ShouldRun(FTickFunction& Function, float& OutDeltaTime);

    UWorld* World = nullptr;
    TArray<FTickFunction*> Registered;
    TArray<FTickFunction*> Ordered[TG_MAX];
    int32 NumHoles[TG_MAX] = {};
    std::unordered_map<const FTickFunction*, FLinks> Links;
    // Registered functions placed after each function, and registered functions waiting for each
    // unregistered one.
    std::unordered_map<const FTickFunction*, int32> NumDependents;
    std::unordered_map<const FTickFunction*, int32> NumAwaiting;
    // Unregistered while others depended on them: the order is rebuilt unless those went too.
    TArray<const FTickFunction*> RemovedWithDependents;
    ELevelTick CurrentTickType = LEVELTICK_All;
    float CurrentDeltaSeconds = 0.0f;
    uint64 CurrentFrame = 0;
    uint64 NextSerial = 1;
    bool bDirty = false;
    bool bGroupChanged = false;
    bool bInFrame = false;
};
