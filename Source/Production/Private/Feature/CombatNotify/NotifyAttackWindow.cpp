/*
 * Switches an attacker's collision on for an animation window and off again at its end. Begin
 * builds the damage data, either looked up through DamageTag or taken from the notify, adjusts it,
 * and passes it on with the slot name and a window id. End recomputes the same id to close that
 * window. Owners without IAttackableInterface are ignored.
 */
#include "Feature/CombatNotify/NotifyAttackWindow.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/Projectile/NotifyMontage.h"
#include "GameFramework/Actor.h"
#include "Templates/TypeHash.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAttackWindow, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AttackHitNames, Edit);
    REFLECT_PROPERTY(Class, AttackSlotName, Edit);
    REFLECT_PROPERTY(Class, DamageTag, Edit);
    REFLECT_PROPERTY(Class, DamageCalculationOverrideContext, Edit);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
    REFLECT_PROPERTY(Class, bIsCheckTeamID, Edit);
}

namespace
{
IAttackableInterface* AttackableOwner(const USkeletalMeshComponent* MeshComp)
{
    return MeshComp ? Cast<IAttackableInterface>(MeshComp->GetOwner()) : nullptr;
}
} // namespace

FString UNotifyAttackWindow::GetNotifyName() const
{
    return TEXT("Attack Window");
}

// Mixes this object's address with the montage instance id, so two windows in one montage, or the
// same window in two plays, get different ids apart from hash collisions. Nothing has to be stored
// between Begin and End. The id is good only within one run, because addresses change.
int32 UNotifyAttackWindow::GetWindowId(const FAnimNotifyEventReference& EventReference) const
{
    const FAnimNotifyMontageInstanceContext* Context =
        EventReference.GetContextData<FAnimNotifyMontageInstanceContext>();
    // Outside a montage all plays share INDEX_NONE, so the id then depends on the notify alone.
    const int32 InstanceId = Context ? Context->MontageInstanceID : INDEX_NONE;
    return static_cast<int32>(HashCombine(PointerHash(this), static_cast<uint32>(InstanceId)));
}

void UNotifyAttackWindow::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    IAttackableInterface* Owner = AttackableOwner(MeshComp);
    if (!Owner)
    {
        return;
    }
    ::DamageCalculation Calculation =
        HasValidDamageTag() ? Owner->GetDamageCalculation(DamageTag, DamageCalculationOverrideContext)
                            : DamageCalculation;
    // Calculation is a local copy, so adding the tag leaves the notify's configured damage
    // unchanged for the next play.
    if (!bIsCheckTeamID)
    {
        Calculation.HitTags.AddTag(TAG_Developer_Attack_IgnoreTeamCheck);
    }
    // The hook sees the tag added above, while SourceAnimation is written after it and overrides
    // any value the hook puts there.
    ModifyDamageCalculation(MeshComp, Calculation);
    Calculation.SourceAnimation = GetNotifyMontage(MeshComp, Animation, EventReference);
    Owner->EnableAttackCollision(AttackSlotName, GetWindowId(EventReference), Calculation,
                                 GetWindowShapeTags());
}

void UNotifyAttackWindow::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (IAttackableInterface* Owner = AttackableOwner(MeshComp))
    {
        Owner->DisableAttackCollision(AttackSlotName, GetWindowId(EventReference));
    }
}

IMPLEMENT_CLASS(UNotifyAttackShapeWindow, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ShapeTags, CPF_Edit | CPF_BlueprintVisible);
}

FString UNotifyAttackShapeWindow::GetNotifyName() const
{
    return TEXT("Attack Shape Window");
}
