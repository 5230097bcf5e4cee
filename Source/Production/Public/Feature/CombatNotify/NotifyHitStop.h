// UNotifyHitStop: a montage window in which the results of the character's own hits stop it and
// its victims briefly. The window only announces itself on the character (AddNotifyState); the
// character's hit-stop manager picks the configuration and reacts to the results.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/HitModel/HitStopConfig.h"
#include "GameplayTagContainer.h"

class ACharacterBase;

class PRODUCTION_API UNotifyHitStop : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyHitStop, UAnimNotifyState)
public:
    bool bUseCustomConfig = false;
    // A two-level tag under "HitStop" naming a row of the hit-stop table.
    FGameplayTag ConfigTag;
    HitStopConfig CustomConfig;
    // Acts on the player character instead of the montage's owner.
    bool bOwnedByPlayer = false;

    FString GetNotifyName() const override;
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    ACharacterBase* TargetOf(const USkeletalMeshComponent* MeshComp) const;
};
