// FTickableGameObject: anything that wants a Tick(DeltaTime) once per frame without being an
// actor or component (world subsystems, state-machine instances, managers).
//
// Rules a caller must know:
// - Constructing registers the object; destroying unregisters it. The tick type is read on the
//   next frame (GetTickableTickType is virtual): Never drops the object from the registry,
//   Conditional asks IsTickable every frame, Always ticks without asking.
// - An object whose GetTickableGameObjectWorld answers a world ticks in that world's frame step
//   (after the timers, before latent actions), with that world's dilated delta, and only while
//   the world is not paused unless IsTickableWhenPaused. An object answering no world ticks once
//   per frame in the engine's game world step (or directly from the engine loop without one).
// - Objects registered during a tick first tick in the next frame. Unregistering during a tick
//   (even from inside one's own Tick) is safe.
#pragma once

#include "CoreMinimal.h"

class UWorld;

enum class ETickableTickType : uint8
{
    // IsTickable is asked every frame.
    Conditional,
    Always,
    Never,
    // The object registers itself only when it asks to (SetTickableTickType).
    NewObject,
};

class ENGINE_API FTickableGameObject
{
public:
    explicit FTickableGameObject(ETickableTickType RegistrationType = ETickableTickType::Conditional);
    virtual ~FTickableGameObject();
    FTickableGameObject(const FTickableGameObject&) = delete;
    FTickableGameObject& operator=(const FTickableGameObject&) = delete;

    virtual void Tick(float DeltaTime) = 0;
    virtual ETickableTickType GetTickableTickType() const { return ETickableTickType::Conditional; }
    virtual bool IsTickable() const { return true; }
    virtual bool IsTickableWhenPaused() const { return false; }
    virtual bool IsTickableInEditor() const { return false; }
    virtual UWorld* GetTickableGameObjectWorld() const { return nullptr; }
    // A further gate of subclasses that wrap IsTickable (a subsystem that is not initialised).
    virtual bool IsAllowedToTick() const { return true; }
    virtual uint64 GetStatId() const { return 0; }
    // The frame counter of the last tick (0 before the first).
    uint64 GetLastTickFrame() const { return LastTickFrame; }

    // Registers (or re-reads the tick type of) this object; used after construction-time
    // registration was NewObject.
    void SetTickableTickType(ETickableTickType NewTickableTickType);

    // Ticks every registered object of World (or of no world when bNullWorld): used by the frame.
    static void TickObjects(UWorld* World, bool bNullWorld, bool bIsPaused, float DeltaSeconds);
    static int32 GetNumRegisteredObjects();

private:
    friend struct FTickableObjectRegistry;

    int32 RegistryIndex = INDEX_NONE;
    bool bPendingTypeCheck = false;
    bool bTickEveryFrame = false;
    uint64 LastTickFrame = 0;
};
