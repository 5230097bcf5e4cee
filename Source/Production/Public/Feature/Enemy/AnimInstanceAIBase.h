// UAnimInstanceAIBase: the anim instance under every enemy's animation. Each frame it gathers the
// enemy's gait, locomotion (direction, speed and the 2D control the blend spaces read), guard,
// shield and death, on top of what every character's anim instance gathers.
//
// Rules a caller must know:
// - LocomotionControl is in the enemy's own frame (X forward, Y right), ramped by speed over the
//   maximum speed and scaled by the enemy's LocomotionInputScale; with direct control it is the
//   AI's input as given.
// - An enemy that stands still while its path following moves it takes the path direction at
//   full speed, so it still animates as moving.
// - LastRotationYaw, TurnValue, bIsEnemyInteraction, bIsAlert and bIsRunAttack belong to the
//   animation graph; the native update leaves them alone.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class UAnimSequenceBase;

class PRODUCTION_API UAnimInstanceAIBase : public UAnimInstanceCharacterBase
{
    DECLARE_CLASS(UAnimInstanceAIBase, UAnimInstanceCharacterBase)
public:
    ECharacterMovementType MovementType = ECharacterMovementType::Stand;
    float LastRotationYaw = 0.0f;
    float TurnValue = 0.0f;
    bool bIsEnemyInteraction = false;
    bool bIsAlert = false;
    bool bIsRunAttack = false;
    bool bIsMoving = false;
    bool bIsGuarding = false;
    bool bIsHoldingShield = false;
    FVector CharacterLastUpdateRequestedVelocity = FVector::ZeroVector;
    FVector CharacterMovementDirection = FVector::ZeroVector;
    float CharacterMovementSpeed = 0.0f;
    FVector2D LocomotionControl = FVector2D::ZeroVector;
    UAnimSequenceBase* RunAttackStartAnimation = nullptr;
    UAnimSequenceBase* RunAttackLoopAnimation = nullptr;

    void NativeUpdateAnimation(float DeltaSeconds) override;

    ACharacterAIBase* GetCharacterAI() const { return CharacterAI.Get(); }

private:
    void UpdateLocomotion(const ACharacterAIBase& Enemy);

    TWeakObjectPtr<ACharacterAIBase> CharacterAI;
};
