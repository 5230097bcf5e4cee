// The player character's hit reactions: the chooser answers and animation-data lookups of the
// hurt, freeze, guard-break, parried-counter and get-deflected states, and the events content
// hears from the qi-counter stance.
#include "Engine/HitResult.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

// Answers the state machine's questions during hit reactions: which animation to play, which
// push-back goes with it and how strongly freeze damage counts. Animations that depend on the hit
// come from the chooser component, the freeze montages from the animation data asset, and a
// missing source gives null, false or a default instead of an error. The stance events go to
// script first and run their native version only if script did not take them.
DEFINE_LOG_CATEGORY_STATIC(LogPlayerReaction, Log, All);

void ACharacterPlayerBase::RegisterReactionReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    // The names here and the text passed to DispatchScriptEvent below belong together; a rename
    // has to change both.
    REFLECT_FUNCTION(Class, OnQiCounterAttackChargeEvent, {"Type"}, Event);
    REFLECT_FUNCTION(Class, OnHitInQiCounterEvent, {"HitResult"}, Event);
    REFLECT_FUNCTION(Class, GetHurtIFrameDuration, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UAnimMontageInfo* ACharacterPlayerBase::GetHurtAnimation(const DamageProperty& Damage, bool bInAir) const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateHitDirection(Damage, bInAir)
                                     : nullptr;
}

UAnimMontageInfo* ACharacterPlayerBase::GetParryCounterAnimation() const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateParryCounter() : nullptr;
}

UAnimMontageInfo* ACharacterPlayerBase::GetGetDeflectedAnimation(const DamageResult& Result) const
{
    return AnimationChooserComponent ? AnimationChooserComponent->EvaluateGetDeflectedAndGetParried(Result)
                                     : nullptr;
}

float ACharacterPlayerBase::GetPlayerFreezeDamageMultiplier() const
{
    const UStatusEffectComponent* StatusEffects = GetStatusEffectComponent();
    // Without a status effect component the multiplier is 2, so freeze damage is still doubled.
    return StatusEffects ? StatusEffects->GetPlayerFreezeDamageMultiplier() : 2.0f;
}

UAnimMontage* ACharacterPlayerBase::GetStartFreezeMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::StartFreeze) : nullptr;
}

bool ACharacterPlayerBase::GetEndFreezeMontage(bool bHit, UAnimMontage*& OutMontage,
                                               PushBackVelocity& OutPushBack) const
{
    // Both outputs are reset first, so a caller never keeps values from an earlier call when this
    // returns false.
    OutMontage = nullptr;
    OutPushBack = PushBackVelocity();
    if (!AnimationDataAsset)
    {
        return false;
    }
    using FAssets = ::AnimationAssets;
    // Pointers to members pick the fields once for the hit or no-hit case, so the same code can
    // read them from either set.
    UAnimMontage* FAssets::*Montage = bHit ? &FAssets::EndFreezeHit : &FAssets::EndFreezeNoHit;
    PushBackVelocity FAssets::*PushBack =
        bHit ? &FAssets::EndFreezeHitPushBackVelocity : &FAssets::EndFreezeNoHitPushBackVelocity;
    // The push-back comes from the set the montage came from.
    const FAssets& Set = AnimationDataAsset->SwappedAnimationAssets.*Montage
                             ? AnimationDataAsset->SwappedAnimationAssets
                             : AnimationDataAsset->AnimationAssets;
    OutMontage = Set.*Montage;
    OutPushBack = Set.*PushBack;
    // False means that the base set has no montage either; OutPushBack may still hold that set's
    // value.
    return OutMontage != nullptr;
}

const PlayerDataTable* ACharacterPlayerBase::FindPlayerDataRow() const
{
    const UCharacterDataAsset* Config = FGameCoreLibrary::GetCharacterConfig();
    // Needs both a character config and a row under CharacterConfigID. Callers must expect null,
    // and each failed lookup writes a log line.
    const PlayerDataTable* Row = Config ? Config->GetDataRow<PlayerDataTable>(EDataTableConfigType::Player,
                                                                              CharacterConfigID, FString())
                                        : nullptr;
    if (!Row)
    {
        UE_LOG(LogPlayerReaction, Log, TEXT("%s: no player data row '%s'"), *GetName(),
               *CharacterConfigID.ToString());
    }
    return Row;
}

void ACharacterPlayerBase::OnQiCounterAttackChargeEvent(EPlayerQiCounterType Type)
{
    // The native version is a fallback, not an addition: it runs only when the dispatch reports
    // false.
    if (!DispatchScriptEvent(this, TEXT("OnQiCounterAttackChargeEvent"), Type))
    {
        OnQiCounterAttackChargeEvent_Implementation(Type);
    }
}

void ACharacterPlayerBase::OnHitInQiCounterEvent(const FHitResult& HitResult)
{
    // Follows the same rule as the charge event, so a script handler replaces the native reaction
    // to the hit.
    if (!DispatchScriptEvent(this, TEXT("OnHitInQiCounterEvent"), HitResult))
    {
        OnHitInQiCounterEvent_Implementation(HitResult);
    }
}
