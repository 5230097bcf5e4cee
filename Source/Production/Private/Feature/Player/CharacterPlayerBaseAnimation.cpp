// The player's montage data (the data asset, its swapped montage set, the swap and reset) and what
// the locomotion and attack states ask of the player: the blend animation, the heavy-charge reset,
// the soft-lock refresh, held inputs and the repeat-attack counters.
#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

void ACharacterPlayerBase::RegisterAnimationReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    REFLECT_PROPERTY(Class, AnimationDataAsset, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SwappedAnimationAssets, CPF_Transient);
    REFLECT_FUNCTION(Class, SwapDAPlayerAnimation, {"InAnimationAssets"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetDAPlayerAnimationToDefault, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DelayResetAnimationBlend, {});
    REFLECT_FUNCTION(Class, OnAnimationBlendEnd, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, GetRepeatAttackInputCount, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetRepeatAttackLoopCount, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetRepeatAttackInputCount, {"Count"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetRepeatAttackLoopCount, {"Count"}, FUNC_BlueprintCallable);
}

void ACharacterPlayerBase::SwapDAPlayerAnimation(const ::AnimationAssets& InAnimationAssets)
{
    if (!AnimationDataAsset)
    {
        return;
    }
    SwappedAnimationAssets = InAnimationAssets;
    AnimationDataAsset->SwapAnimationAssets(SwappedAnimationAssets);
}

void ACharacterPlayerBase::SetDAPlayerAnimationToDefault()
{
    if (AnimationDataAsset)
    {
        AnimationDataAsset->ResetAnimationAssets();
    }
}

bool ACharacterPlayerBase::ApplyTemporaryAnimationDataAsset(UDataAsset* TempAnimationDataAsset)
{
    const UDAPlayerFSM* Replacement = Cast<UDAPlayerFSM>(TempAnimationDataAsset);
    if (!Replacement)
    {
        return false;
    }
    if (AnimationDataAsset)
    {
        SwappedAnimationAssets = Replacement->AnimationAssets;
        AnimationDataAsset->SwapAnimationAssets(SwappedAnimationAssets);
    }
    return true;
}

bool ACharacterPlayerBase::PlayBlendAnimation(EPlayerAnimationBlendType BlendType)
{
    UAnimMontageInfo* Info =
        AnimationChooserComponent ? AnimationChooserComponent->EvaluateBlend(BlendType) : nullptr;
    if (!Info)
    {
        return false;
    }
    CharacterPlayMontageInfo Play;
    Play.MontageInfo = Info;
    Play.PlayRate = 1.0f;
    Play.OnEnded.BindUObject(this, &ACharacterPlayerBase::OnAnimationBlendEnd);
    const float Length = PlayMontage(Play, FVector::ZeroVector);
    bIsAnimationBlending = true;
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().SetTimer(BlendAnimationTimer, this,
                                          &ACharacterPlayerBase::DelayResetAnimationBlend, Length, false);
    }
    return true;
}

void ACharacterPlayerBase::DelayResetAnimationBlend()
{
    bIsAnimationBlending = false;
}

void ACharacterPlayerBase::OnAnimationBlendEnd(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    bIsAnimationBlending = false;
}

bool ACharacterPlayerBase::IsInputActionHeld(EPlayerInputAction Action) const
{
    return GetCachedValue(Action).IsNonZero();
}
