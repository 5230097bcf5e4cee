// ABombTrapTriggerBox: a one-shot trap. When content calls ThrowBomb (usually from its overlap) it
// lobs one bomb onto each of its target points, from a random point around each, with fuses
// staggered by DelayExplodeTime per entry, and destroys itself.
//
// Rules a caller must know:
// - Entry i's bomb gets i x DelayExplodeTime more fuse on that launch only; the pooled bomb's
//   LifeTime stays as authored, so a bomb drawn again by another trap starts from it.
// - A bomb the pool cannot give still counts for the stagger of the entries after it.
// - ThrowBomb always destroys the trap, also when it has no pool or no target points.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class ABomb;
class ALoadingSharedObjectPool;
class USharedObjectPool;

class PRODUCTION_API ABombTrapTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ABombTrapTriggerBox, ATriggerBox)
public:
    TSubclassOf<ABomb> BombTemplate;
    float RandomMinSpawnRadius = 0.0f;
    float RandomMaxSpawnRadius = 0.0f;
    // Only each entry's translation is used, as a world-axis offset from the trap.
    TArray<FTransform> TargetLocations;
    FVector Offset = FVector::ZeroVector;
    float DelayExplodeTime = 0.0f;

    void ThrowBomb();

    void BeginPlay() override;

private:
    TWeakObjectPtr<ALoadingSharedObjectPool> LoadingSharedObjectPool;
    TWeakObjectPtr<USharedObjectPool> SharedObjectPool;
};
