// Latent script actions that play a montage on a character and wait for its end.
//
// UPlayExternalMontageAsync plays a script's montage on an enemy through its play-montage
// component, after telling the enemy's active state about it with a UCommandPlayExternalMontage
// (a state that refuses the command ends the action with OnInterrupted; nothing plays). It
// broadcasts at most one OnRecovery, then one of OnCompleted and OnInterrupted. A montage that
// replaces it on the enemy silences it: neither its end nor the next montage's recovery reaches it.
//
// UForcePlayAnimMontageAsync forces a montage through any character's state machine
// (OnForcePlayAnimMontageEvent) and completes on the character's OnForcePlayAnimMontageCompleted;
// every action waiting on that character completes on the same report.
#pragma once

#include "CoreMinimal.h"
#include "Engine/CancellableAsyncAction.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Misc/Guid.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterBase;
class UAnimMontage;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FPlayExternalMontageAsyncDelegate);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FForcePlayAnimMontageAsyncDelegate);

class PRODUCTION_API UPlayExternalMontageAsync : public UCancellableAsyncAction
{
    DECLARE_CLASS(UPlayExternalMontageAsync, UCancellableAsyncAction)
public:
    FPlayExternalMontageAsyncDelegate OnRecovery;
    FPlayExternalMontageAsyncDelegate OnCompleted;
    FPlayExternalMontageAsyncDelegate OnInterrupted;
    ACharacterAIBase* CharacterAI = nullptr;
    UAnimMontage* AnimMontage = nullptr;

    // None without an enemy.
    static UPlayExternalMontageAsync* PlayExternalMontageAsync(ACharacterAIBase* CharacterAI,
                                                               UAnimMontage* AnimMontage, FName SectionName);
    void Activate() override;
    void OnAnimationRecovery();
    void OnMontageEnded(UAnimMontage* InAnimMontage, bool bInterrupted);

private:
    void Interrupt();
    void UnbindRecovery();

    FName SectionName;
    FGuid PlayID;
};

class PRODUCTION_API UForcePlayAnimMontageAsync : public UCancellableAsyncAction
{
    DECLARE_CLASS(UForcePlayAnimMontageAsync, UCancellableAsyncAction)
public:
    FForcePlayAnimMontageAsyncDelegate OnCompleted;

    // None without a live character.
    static UForcePlayAnimMontageAsync* ForcePlayAnimMontageAsync(ACharacterBase* Character,
                                                                 const ForcePlayAnimMontageParams& Params);
    void Activate() override;
    void Cancel() override;
    void OnForcePlayAnimMontageCompleted();

    TWeakObjectPtr<ACharacterBase> Character;
    ForcePlayAnimMontageParams Params;
};
