// UAnimationModifierComponent: adjusts the character's animation at run time: the play rate of
// its montage, the root-motion translation scale and root motion simulated outside a montage.
// Characters create it in their constructor; each operation does nothing without its character or
// the game's anim instance.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Math/Transform.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;

class PRODUCTION_API UAnimationModifierComponent : public UActorComponent
{
    DECLARE_CLASS(UAnimationModifierComponent, UActorComponent)
public:
    TWeakObjectPtr<ACharacterBase> OwnerCharacter;

    // The current montage's rate, kept as the anim instance's global rate too.
    void SetAnimationPlayRate(float NewPlayRate);
    // The rate of the first active montage; 0 and false without the character or anim instance.
    bool GetAnimationPlayRate(float& OutPlayRate) const;
    // The engine character's root-motion translation scale.
    void SetRootMotionScale(float RootMotionScale);
    void SimulateRootMotion(float DeltaSeconds, const FTransform& LocalRootMotionTransform);

    void BeginPlay() override;
};
