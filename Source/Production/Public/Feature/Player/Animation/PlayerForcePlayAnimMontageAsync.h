// UPlayerForcePlayAnimMontageAsync: a latent script action that asks the world's player character
// to play a montage through its state machine (OnForcePlayAnimMontageEvent) and completes when the
// player reports the forced montage done (OnForcePlayAnimMontageCompleted).
//
// Rules a caller must know:
// - The factory gives none for a missing or dying context object.
// - Activation without the world, the montage or a player character does nothing: the action never
//   completes (the refusal is logged). Cancel unbinds it from the player.
// - bSetCurrentTransform true keeps the player where it stands; false places it at Transform.
#pragma once

#include "CoreMinimal.h"
#include "Engine/CancellableAsyncAction.h"
#include "Math/Transform.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimMontage;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnPlayerForcePlayAnimMontageCompleted);

class PRODUCTION_API UPlayerForcePlayAnimMontageAsync : public UCancellableAsyncAction
{
    DECLARE_CLASS(UPlayerForcePlayAnimMontageAsync, UCancellableAsyncAction)
public:
    FOnPlayerForcePlayAnimMontageCompleted OnCompleted;

    static UPlayerForcePlayAnimMontageAsync* PlayerForcePlayAnimMontageAsync(UObject* WorldContextObject,
                                                                             UAnimMontage* AnimMontage,
                                                                             bool bSetCurrentTransform,
                                                                             FTransform Transform);
    void Activate() override;
    void Cancel() override;
    // Bound to the player's completion event while the forced montage runs.
    void OnForcePlayAnimMontageCompleted();

private:
    ACharacterPlayerBase* FindPlayer() const;

    TWeakObjectPtr<UObject> WorldContextObject;
    TWeakObjectPtr<UAnimMontage> AnimMontage;
    bool bSetCurrentTransform = false;
    FTransform Transform = FTransform::Identity;
};
