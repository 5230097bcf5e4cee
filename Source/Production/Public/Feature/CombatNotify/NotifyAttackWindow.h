// UNotifyAttackWindow: a montage window during which one attack trace of the owner is open. The
// calculation is fetched from the owner by DamageTag (with the override context) or taken from
// DamageCalculation; the owner reports a Miss when the window closes without a hit.
//
// Rules a caller must know:
// - The notify object is shared by every character playing the montage: the window id combines
//   the notify and the montage instance, so two instances never close each other's windows.
// - An owner that is not attackable makes the notify do nothing.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DamageCalculation.h"

class PRODUCTION_API UNotifyAttackWindow : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyAttackWindow, UAnimNotifyState)
public:
    TArray<FName> AttackHitNames;
    // The WeaponName of the trace to open.
    FName AttackSlotName;
    FGameplayTag DamageTag;
    ::DamageCalculationOverrideContext DamageCalculationOverrideContext;
    ::DamageCalculation DamageCalculation;
    // False: the window hits regardless of team.
    bool bIsCheckTeamID = false;

    bool HasValidDamageTag() const { return DamageTag.IsValid(); }
    // The id of the window opened by one occurrence of this notify.
    int32 GetWindowId(const FAnimNotifyEventReference& EventReference) const;

    FString GetNotifyName() const override;
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    virtual void ModifyDamageCalculation(USkeletalMeshComponent* MeshComp, ::DamageCalculation& Calculation)
    {
        (void)MeshComp;
        (void)Calculation;
    }

protected:
    // The shapes of a shape trace the window uses; none in the base.
    virtual FGameplayTagContainer GetWindowShapeTags() const { return FGameplayTagContainer(); }
};

// A window on a shape trace that names the shapes it uses.
class PRODUCTION_API UNotifyAttackShapeWindow : public UNotifyAttackWindow
{
    DECLARE_CLASS(UNotifyAttackShapeWindow, UNotifyAttackWindow)
public:
    FGameplayTagContainer ShapeTags;

    FString GetNotifyName() const override;

protected:
    FGameplayTagContainer GetWindowShapeTags() const override { return ShapeTags; }
};
