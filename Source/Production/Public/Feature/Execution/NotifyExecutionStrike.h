// UNotifyExecutionStrike ("Execution Strike"): the blow of an execution. On the player's montage it
// hands itself to the player's strike component, which hits the held enemy on its capsule's edge
// through the normal road of one hit. Inside an execution's hold window, Fit tells the strike
// component how to stretch or shrink the swing's root motion so that the blade arrives
// StrikeDistance from the enemy.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameplayTagContainer.h"

// How the swing before the strike is fitted to the enemy's distance.
struct PRODUCTION_API ExecutionStrikeFit
{
    DECLARE_STRUCT(ExecutionStrikeFit)

    bool bFitSwingToTarget = false;
    // Where the blade should arrive, measured from the enemy's capsule (cm).
    float StrikeDistance = 100.0f;
    float MinRootMotionScale = 0.2f;
    float MaxRootMotionScale = 1.6f;
    bool bRotateToTarget = true;
    // How much faster a shortened swing may play.
    float MaxPlayRate = 1.0f;

    // The horizontal root-motion scale that carries the player from Distance (to the enemy's
    // centre) to StrikeDistance beyond TargetRadius over RootMotion centimetres of swing.
    float RootMotionScale(double Distance, double TargetRadius, double RootMotion) const;
    // How much faster the swing plays at that scale: 1 up to max(MaxPlayRate, 1).
    float PlayRateFactor(float Scale) const;
};

class PRODUCTION_API UNotifyExecutionStrike : public UAnimNotify
{
    DECLARE_CLASS(UNotifyExecutionStrike, UAnimNotify)
public:
    FGameplayTag DamageTag;
    DamageCalculationOverrideContext DamageOverrideContext;
    DamageCalculation Damage;
    ExecutionStrikeFit Fit;

    bool HasDamageTag() const { return DamageTag.IsValid(); }

    FString GetNotifyName() const override { return TEXT("Execution Strike"); }
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
