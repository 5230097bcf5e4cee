// The enemy's block reaction: its montage, facing, push-back and play.
#include "Animation/AnimMontage.h"
#include "Feature/Enemy/CharacterAIBase.h"

float ACharacterAIBase::PlayBlockMontage(const DamageProperty& Prop, FOnCharacterMontageEnded Callback)
{
    UAnimMontage* Montage = nullptr;
    PushBackVelocity PushBack;
    const SpecialMontageDamageData& Special = Prop.SpecialMontageDamageData;
    // The push-back distance is replaced only as the last link of this chain, so it belongs to a
    // special montage that was actually found.
    if (Special.Target == ESpecialMontageTarget::Enemy && Special.bOverrideBlock &&
        GetSpecialReactionMontage(Special.Block.Tag, Prop, Montage, PushBack) &&
        Special.Block.bOverridePushBackDistance)
    {
        PushBack.PushBackDistance = Special.Block.PushBackDistance;
    }
    if (!Montage)
    {
        GetBlockMontage(Prop, Montage, PushBack);
    }
    if (!Montage)
    {
        // Without a montage nothing happens: no turn, no push, and Callback is not passed on.
        return 0.0f;
    }
    // Turn first: the push goes against the forward vector, so facing the attacker makes it lead
    // away from them.
    ForceLookAtActor(Prop.DamageOwner.Get());
    ActivatePushBack(PushBack.PushBackDistance, PushBack.PushBackDistanceCurve, -GetActorForwardVector(),
                     Montage->GetPlayLength(), true);
    CharacterPlayMontageInfo PlayInfo(Montage, NAME_None, 1.0f, true);
    PlayInfo.OnEnded = MoveTemp(Callback);
    return PlayMontage(PlayInfo, FVector::ZeroVector);
}
