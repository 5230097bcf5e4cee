// UDeathBombComponent: throws a ring of bombs from its character's body when the character dies.
// An enemy that dies while the player drains its qi may wait for the drain to end first.
//
// Rules a caller must know:
// - The throw always comes on a timer of at least 0.0001 s, never inside the death handler.
// - A deferred throw waits for the drain's end for up to three periods of QiDrainDeferMaxWait
//   (0 or less: without limit), then comes at the end of the third.
// - The character's return to its pool cancels a waiting or scheduled throw.
// - Landing points spread in a ring between the smaller of the two radii and SpreadRadius around
//   the ground below the character, each with a jitter of 0.4 of the step angle.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/TimerHandle.h"
#include "Templates/SubclassOf.h"

class ABomb;
class ACharacterBase;

class PRODUCTION_API UDeathBombComponent : public UActorComponent
{
    DECLARE_CLASS(UDeathBombComponent, UActorComponent)
public:
    UDeathBombComponent();

    TSubclassOf<ABomb> BombClass;
    int32 BombCount = 3;
    float SpreadRadius = 300.0f;
    float MinSpreadRadius = 100.0f;
    float LaunchHeight = 60.0f;
    float LaunchSeparation = 60.0f;
    FVector SpawnOffset = FVector::ZeroVector;
    float SpawnDelay = 0.0f;
    bool bOnlyOnHitKill = false;
    bool bDeferSpawnUntilQiDrainEnd = true;
    float QiDrainDeferMaxWait = 10.0f;
    float GroundTraceUpDistance = 200.0f;
    float GroundTraceDownDistance = 3000.0f;

    void OnOwnerDead(ACharacterBase* Character, bool bHit);
    void OnOwnerPoolEnd();

    void ScheduleBombSpawn(const FVector& Origin);
    // The bombs thrown; 0 without a world, pool or class.
    int32 SpawnBombs(const FVector& Origin);
    // The ground below Point (Point itself when the trace finds none).
    bool TraceGround(const FVector& Point, FVector& OutGround) const;
    void ClearQiDrainDeferral();
    void HandleQiDrainEnded();
    void HandleQiDrainWaitExpired();

    bool IsSpawnScheduled() const;
    bool IsWaitingForQiDrainEnd() const { return QiDrainEndedHandle.IsValid(); }
    int32 GetQiDrainWaitExtensionsLeft() const { return QiDrainWaitExtensionsLeft; }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void ClearSpawnTimer();

    FTimerHandle SpawnTimerHandle;
    FTimerHandle QiDrainWaitTimerHandle;
    FDelegateHandle QiDrainEndedHandle;
    int32 QiDrainWaitExtensionsLeft = 2;
};
