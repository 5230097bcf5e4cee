// AWorldSettings: the per-map settings actor, always the first actor of the persistent level. A
// map chooses its class; game code subclasses it for its per-level switches.
//
// Rules a caller must know:
// - TimeDilation is the global time dilation; SetTimeDilation clamps it to
//   [MinGlobalTimeDilation, MaxGlobalTimeDilation] and answers the value it kept.
// - The world is paused while a pauser player state is set (the game mode sets it).
// - bEnableRigidBodies (off by default) gives the world a physics scene: its simulating primitives
//   become rigid bodies and its physics constraints joints (see UWorld::GetPhysicsScene). Off, the
//   simulate-physics flags are state only.
#pragma once

#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"

class AGameModeBase;
class APlayerState;

class ENGINE_API AWorldSettings : public AInfo
{
    DECLARE_CLASS(AWorldSettings, AInfo)
public:
    AWorldSettings();
    explicit AWorldSettings(const FObjectInitializer& ObjectInitializer);

    // The game mode of this map (overrides the project's default; the URL's ?game= overrides it).
    TSubclassOf<AGameModeBase> DefaultGameMode;
    float TimeDilation = 1.0f;
    float MatineeTimeDilation = 1.0f;
    float DemoPlayTimeDilation = 1.0f;
    float MinGlobalTimeDilation = 0.0001f;
    float MaxGlobalTimeDilation = 20.0f;
    // Gravity along Z for this map; used when bGlobalGravitySet.
    float GlobalGravityZ = 0.0f;
    bool bGlobalGravitySet = false;
    float KillZ = -1048575.0f;
    bool bEnableWorldBoundsChecks = true;
    bool bEnableRigidBodies = false;

    // Clamps, stores and answers the kept value.
    float SetTimeDilation(float NewTimeDilation);
    // TimeDilation x the other dilations, clamped.
    virtual float GetEffectiveTimeDilation() const;
    float GetGravityZ() const;

    APlayerState* GetPauserPlayerState() const;
    void SetPauserPlayerState(APlayerState* NewPauser);
    // Paused by a controller that has no player state.
    bool IsPausedWithoutPlayerState() const { return bPausedWithoutPlayerState; }
    void SetPausedWithoutPlayerState(bool bPaused) { bPausedWithoutPlayerState = bPaused; }

    // Begin play of every actor of the world (the game state calls it at the start of play).
    virtual void NotifyBeginPlay();

private:
    TWeakObjectPtr<APlayerState> PauserPlayerState;
    bool bPausedWithoutPlayerState = false;
};
