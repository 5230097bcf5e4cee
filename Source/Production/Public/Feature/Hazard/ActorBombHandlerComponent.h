// UActorBombHandlerComponent: makes a bomber's "ThrowBomb" montage notify throw a volley through the
// bomb spawn manager whose area holds the bomber (the nearest such manager when areas overlap).
//
// Rules a caller must know:
// - It binds to the anim instance of its character's mesh at begin play and lets go at end play.
// - The manager found is remembered; it is looked for again when it is gone or the bomber has left
//   its area. A bomber outside every area throws nothing.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class ABombSpawnManager;
class UAnimInstance;
struct FBranchingPointNotifyPayload;

class PRODUCTION_API UActorBombHandlerComponent : public UActorComponent
{
    DECLARE_CLASS(UActorBombHandlerComponent, UActorComponent)
public:
    void OnMontageNotifyBegin(FName NotifyName, const FBranchingPointNotifyPayload& Payload);
    // The manager whose area holds the owner's root location nearest to the owner, or null.
    ABombSpawnManager* FindBombSpawnManager() const;
    ABombSpawnManager* GetActiveBombSpawnManager() const { return ActiveBombSpawnManager.Get(); }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    TWeakObjectPtr<ABombSpawnManager> ActiveBombSpawnManager;
    TWeakObjectPtr<UAnimInstance> BoundAnimInstance;
};
