// The player's montage data (the data asset, its swapped montage set, the swap and reset, its
// entries), the montages played on the player from outside (cutscenes, enemies' pair requests) and
// what the locomotion and attack states ask of the player: the blend animation, held inputs and the
// repeat-attack counters.
#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerAnimation, Log, All);

// The names in braces follow each function's parameters in order, so a changed signature has to be
// changed here too.
void ACharacterPlayerBase::RegisterAnimationReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    REFLECT_PROPERTY(Class, AnimationDataAsset, CPF_Edit | CPF_BlueprintVisible);
    // Transient keeps the swapped set out of saved data; it exists only as runtime state.
    REFLECT_PROPERTY(Class, SwappedAnimationAssets, CPF_Transient);
    REFLECT_FUNCTION(Class, SwapDAPlayerAnimation, {"InAnimationAssets"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetDAPlayerAnimationToDefault, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, PlayAnimMontageByCutscene, {"AnimMontage", "bSetCurrentTransform", "Transform"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, PlayExternalPairAnimation, {"EnemyCharacter", "Params"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DelayResetAnimationBlend, {});
    REFLECT_FUNCTION(Class, OnAnimationBlendEnd, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, GetRepeatAttackInputCount, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetRepeatAttackLoopCount, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetRepeatAttackInputCount, {"Count"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetRepeatAttackLoopCount, {"Count"}, FUNC_BlueprintCallable);
}

// Swaps do not stack: a second call overwrites the set stored by the first. Without a data asset
// nothing is stored either.
void ACharacterPlayerBase::SwapDAPlayerAnimation(const ::AnimationAssets& InAnimationAssets)
{
    if (!AnimationDataAsset)
    {
        return;
    }
    // Copied into the member first, so the asset is handed the character's own set and not the
    // caller's argument, which may be a temporary.
    SwappedAnimationAssets = InAnimationAssets;
    AnimationDataAsset->SwapAnimationAssets(SwappedAnimationAssets);
}

// Resets the asset alone; SwappedAnimationAssets keeps its last contents until the next swap
// overwrites them.
void ACharacterPlayerBase::SetDAPlayerAnimationToDefault()
{
    if (AnimationDataAsset)
    {
        AnimationDataAsset->ResetAnimationAssets();
    }
}

UAnimMontage* ACharacterPlayerBase::GetStepEnemyAttackMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::StepEnemyAttack) : nullptr;
}

UAnimMontage* ACharacterPlayerBase::GetStepEnemyFollowUpAttackMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::StepEnemyFollowUpAttack)
                              : nullptr;
}

UAnimMontage* ACharacterPlayerBase::GetQiDrainAttackMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::QiDrainAttack) : nullptr;
}

UAnimMontage* ACharacterPlayerBase::GetQiDrainInAirMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::QiDrainInAir) : nullptr;
}

// Plays nothing itself: it packs the request and leaves the playing to the listeners of
// OnForcePlayAnimMontageEvent.
void ACharacterPlayerBase::PlayAnimMontageByCutscene(UAnimMontage* AnimMontage, bool bSetCurrentTransform,
                                                     const FTransform& Transform)
{
    ForcePlayAnimMontageParams Params;
    Params.AnimMontage = AnimMontage;
    Params.SectionName = NAME_None;
    Params.Priority = 0;
    // The flag is inverted on the way: bSetCurrentTransform true becomes bSetTransform false.
    // Transform is filled in either way, so listeners have to read the flag before using it.
    Params.bSetTransform = !bSetCurrentTransform;
    Params.Transform = Transform;
    OnForcePlayAnimMontageEvent.Broadcast(Params);
}

void ACharacterPlayerBase::PlayExternalPairAnimation(ACharacterBase* EnemyCharacter,
                                                     const PairAnimParams& Params)
{
    // A request that arrives during a running pair animation is dropped, not queued, and neither
    // event fires. A missing component counts as no pair animation running.
    if (PairAnimationComp && PairAnimationComp->IsPairAnimation())
    {
        UE_LOG(LogPlayerAnimation, Log, TEXT("%s: pair request of %s ignored, a pair animation runs"),
               *GetName(), EnemyCharacter ? *EnemyCharacter->GetName() : TEXT("none"));
        return;
    }
    OnPlayExternalPairAnimation.Broadcast(EnemyCharacter, Params);
    // Grab attacks raise a second event, after the pair event, so its listeners run once the pair
    // request has already been sent out.
    if (Params.bIsGrabAttack)
    {
        OnGetGrabAttack.Broadcast();
    }
}

// Takes only the montage set out of the given asset; the AnimationDataAsset pointer itself stays,
// so SetDAPlayerAnimationToDefault still acts on the same object. The result tells whether the
// argument was a UDAPlayerFSM: null or another type gives false, and true is returned even when
// there is no data asset to swap into.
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

// Starts the chosen blend montage and raises bIsPlayingBlendAnimation, which is lowered by
// whichever comes first, the montage's end callback or a timer of the montage's length. If
// PlayMontage returns 0.8 and the montage is interrupted after 0.3 seconds, the callback clears
// the flag and the timer later clears it again without effect. False means that nothing was
// started.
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
    if (Length <= 0.0f)
    {
        // Nothing started: no end callback will come to clear the flag.
        UE_LOG(LogPlayerAnimation, Log, TEXT("%s: blend montage %s did not play"), *GetName(),
               *GetNameSafe(Info->Montage));
        return false;
    }
    // Set only after PlayMontage has returned, so an end callback that ran inside that call could
    // not leave the flag down for the new montage.
    bIsPlayingBlendAnimation = true;
    if (UWorld* World = GetWorld())
    {
        // One handle serves every blend, so a new blend replaces the timer of the previous one,
        // which then cannot clear the flag early. Length is above zero here, as SetTimer needs in
        // order to start a timer.
        World->GetTimerManager().SetTimer(BlendAnimationTimer, this,
                                          &ACharacterPlayerBase::DelayResetAnimationBlend, Length, false);
    }
    return true;
}

void ACharacterPlayerBase::DelayResetAnimationBlend()
{
    bIsPlayingBlendAnimation = false;
}

// A finished and an interrupted montage are treated alike, which is why both parameters are
// ignored.
void ACharacterPlayerBase::OnAnimationBlendEnd(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    bIsPlayingBlendAnimation = false;
}

// Judged from the cached value at the moment of the call, not from press and release events.
bool ACharacterPlayerBase::IsInputActionHeld(EPlayerInputAction Action) const
{
    return GetCachedValue(Action).IsNonZero();
}
