/*
 * Turns the owning enemy's state into the values its animation graph reads. On each update
 * NativeUpdateAnimation looks up the pawn, copies its movement type and its guard, shield and
 * death flags, and gets the locomotion input in one of two ways: straight from the enemy while it
 * is under direct control, otherwise through UpdateLocomotion. That path picks a velocity with the
 * helpers below and reduces it to a two-dimensional vector in the actor's own frame. If the owner
 * is not an ACharacterAIBase the update stops early and the earlier values stay.
 */
#include "Feature/Enemy/AnimInstanceAIBase.h"

#include "AIController.h"
#include "Animation/AnimSequenceBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "Navigation/PathFollowingComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimInstanceAIBase, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, MovementType, Visible);
    REFLECT_PROPERTY(Class, LastRotationYaw, Visible);
    REFLECT_PROPERTY(Class, TurnValue, Visible);
    REFLECT_PROPERTY(Class, bIsEnemyInteraction, Visible);
    REFLECT_PROPERTY(Class, bIsAlert, Visible);
    REFLECT_PROPERTY(Class, bIsRunAttack, Visible);
    REFLECT_PROPERTY(Class, bIsMoving, Visible);
    REFLECT_PROPERTY(Class, bIsGuarding, Visible);
    REFLECT_PROPERTY(Class, bIsHoldingShield, Visible);
    REFLECT_PROPERTY(Class, CharacterLastUpdateRequestedVelocity, Visible);
    REFLECT_PROPERTY(Class, CharacterMovementDirection, Visible);
    REFLECT_PROPERTY(Class, CharacterMovementSpeed, Visible);
    REFLECT_PROPERTY(Class, LocomotionControl, Visible);
    REFLECT_PROPERTY(Class, RunAttackStartAnimation, Edit);
    REFLECT_PROPERTY(Class, RunAttackLoopAnimation, Edit);
}

namespace
{
// A velocity this small in every component counts as no movement request.
constexpr double RequestTolerance = 1.0e-4;
// Below this squared length a velocity has no direction.
constexpr double DirectionTolerance = 1.0e-8;
// A strict lower bound for the input's length, so practically any non-zero input counts as moving.
constexpr double SmallestNormal = 1.1754944e-38;

bool IsPathFollowingMoving(const ACharacterAIBase& Enemy)
{
    const AAIController* Controller = Cast<AAIController>(Enemy.GetController());
    const UPathFollowingComponent* PathFollowing =
        Controller ? Controller->GetPathFollowingComponent() : nullptr;
    // True implies that both the AI controller and its path following component exist, which
    // AnimatedVelocity relies on when it dereferences them unchecked.
    return PathFollowing && PathFollowing->GetStatus() == EPathFollowingStatus::Moving;
}

// The velocity the enemy is animated with: its last movement request, else the direction of the
// path it follows at full speed, else its actual velocity.
FVector AnimatedVelocity(const ACharacterAIBase& Enemy, const UCharacterMovementComponent& Movement)
{
    FVector Velocity = Movement.GetLastUpdateRequestedVelocity();
    if (Velocity.IsNearlyZero(RequestTolerance) && IsPathFollowingMoving(Enemy))
    {
        const auto* Controller = Cast<AAIController>(Enemy.GetController());
        // A direction of (1, 0, 0) at a maximum speed of 600 gives (600, 0, 0).
        Velocity = Controller->GetPathFollowingComponent()->GetCurrentDirection() * Movement.GetMaxSpeed();
    }
    // Tested a second time because the path direction or the maximum speed can be zero too.
    if (Velocity.IsNearlyZero(RequestTolerance))
    {
        Velocity = Movement.Velocity;
    }
    return Velocity;
}
} // namespace

void UAnimInstanceAIBase::NativeUpdateAnimation(float DeltaSeconds)
{
    Super::NativeUpdateAnimation(DeltaSeconds);
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(TryGetPawnOwner());
    // Stored before the null check, so losing the owner also clears this reference.
    CharacterAI = Enemy;
    if (!Enemy)
    {
        return;
    }
    MovementType = Enemy->CharacterMovementType;
    // Direct input is taken as it is: LocomotionInputScale does not apply, and the velocity,
    // direction and speed properties keep their last values.
    if (Enemy->bDirectControl)
    {
        LocomotionControl = Enemy->DirectControlInput;
    }
    else
    {
        UpdateLocomotion(*Enemy);
    }
    bIsMoving = LocomotionControl.Size() > SmallestNormal;
    bIsGuarding = Enemy->IsGuardUp();
    bIsHoldingShield = Enemy->IsHoldingShield();
    // Needs both the death itself and the state machine's arrival in Dead, so the flag stays false
    // in between.
    bIsDead = Enemy->IsDead() && Enemy->GetCurrentStateType() == EFSMAIStateType::Dead;
}

void UAnimInstanceAIBase::UpdateLocomotion(const ACharacterAIBase& Enemy)
{
    const UCharacterMovementComponent* Movement = Enemy.GetCharacterMovement();
    const FVector Velocity = Movement ? AnimatedVelocity(Enemy, *Movement) : FVector::ZeroVector;
    const float MaxSpeed = Movement ? Movement->GetMaxSpeed() : 0.0f;
    CharacterLastUpdateRequestedVelocity = Velocity;
    CharacterMovementDirection = Velocity.GetSafeNormal(DirectionTolerance);
    CharacterMovementSpeed = static_cast<float>(Velocity.Size());
    // X is forward and Y is right. An enemy facing world +Y while moving along world +X gets (0,
    // -1), a step to its left.
    const FVector Local = Enemy.GetActorQuat().UnrotateVector(CharacterMovementDirection);
    // The divisor is at least 1, which covers a missing movement component or a zero maximum
    // speed. Speed 300 of 600 gives 0.5, and an input scale of 0.5 then leaves a vector of length
    // 0.25.
    const double Ramp = FMath::Clamp(CharacterMovementSpeed / FMath::Max(MaxSpeed, 1.0f), 0.0f, 1.0f);
    LocomotionControl = FVector2D(Local.X, Local.Y) * (Ramp * Enemy.LocomotionInputScale);
}
