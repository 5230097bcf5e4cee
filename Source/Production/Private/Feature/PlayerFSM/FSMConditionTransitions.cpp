/*
 * Supplies the tests that decide whether a state machine may leave one state for another, and
 * registers their classes for reflection. The CanEnterTransition tests keep no state: each call
 * looks up the context or source state again and reads its current condition. The animation end
 * transition works by events instead. It binds delegates when initialized, closes or opens
 * evaluation as they fire, and unbinds at shutdown, so those two methods must stay matched.
 */
#include "Feature/PlayerFSM/FSMConditionTransitions.h"

#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/GameCore/ConditionQueryBase.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Feature/StateMachine/PlayAnimationState.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
} // namespace

IMPLEMENT_CLASS(UFSMIsFallingTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsInverse, Edit);
    REFLECT_PROPERTY(Class, bIsCheckFlyingMovement, Edit);
    REFLECT_PROPERTY(Class, bIsCheckIgnoreFalling, Edit);
}

IMPLEMENT_CLASS(UFSMIsLandingTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, GroundCollisionChannels, Edit);
    REFLECT_PROPERTY(Class, GroundDetectedLength, Edit);
    REFLECT_PROPERTY(Class, bIsInverse, Edit);
}

IMPLEMENT_CLASS(UFSMOnDeadTransition, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMOnReviveTransition, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMOnSmokedEffectTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bInverseCondition, Edit);
    REFLECT_PROPERTY(Class, SmokeType, Edit);
}

IMPLEMENT_CLASS(UFSMOnPoiseBreakLoopEndTransition, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMTransitionConditionQuery, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ConditionQuery, Edit | CPF_InstancedReference);
}

IMPLEMENT_CLASS(UFSMPlayerIsNotFallingTransition, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMPlayerAnimMonTransition, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMPlayerAnimationEndTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bTakeOnAnimationCancel, Edit);
}

// A missing character or movement component gives false whatever bIsInverse says, so inversion
// applies only to a real answer. The optional checks come before the plain falling test and in
// this order, so an active ignore-falling notify wins over flying.
bool UFSMIsFallingTransition::CanEnterTransition_Implementation() const
{
    const ACharacterBase* Character = Cast<ACharacterBase>(GetContext());
    const UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    if (!Movement)
    {
        return false;
    }
    // While the notify state is active the character counts as not falling: the result is false
    // normally and true when bIsInverse is set.
    if (bIsCheckIgnoreFalling && Character->HasIgnoreFallingNotifyState())
    {
        return bIsInverse;
    }
    if (bIsCheckFlyingMovement && Movement->IsFlying())
    {
        return !bIsInverse;
    }
    return Movement->IsFalling() != bIsInverse;
}

bool UFSMIsLandingTransition::CanEnterTransition_Implementation() const
{
    ACharacterBase* Character = Cast<ACharacterBase>(GetContext());
    const UCharacterMovementComponentBase* Movement =
        Character ? Character->GetCharacterMovementComponentBase() : nullptr;
    if (!Movement)
    {
        return false;
    }
    // The ground query runs only while the character is still falling, because the first operand
    // short-circuits it. It lets a landing count before touchdown, once ground is found within
    // GroundDetectedLength of the feet.
    const bool bLanded =
        !Movement->IsFalling() ||
        UGameLibrarySystem::IsOnGround(Character, GroundCollisionChannels, Movement->GetFeetLocation(),
                                       GroundDetectedLength, TArray<AActor*>{Character}, false);
    // Landed with bIsInverse false compares true with true and passes; landed with it set compares
    // true with false and fails.
    return bLanded == !bIsInverse;
}

bool UFSMOnDeadTransition::CanEnterTransition_Implementation() const
{
    const ACharacterBase* Character = Cast<ACharacterBase>(GetContext());
    return Character && Character->IsDead();
}

// This is not a plain negation of the dead test: without a character both return false.
bool UFSMOnReviveTransition::CanEnterTransition_Implementation() const
{
    const ACharacterBase* Character = Cast<ACharacterBase>(GetContext());
    return Character && !Character->IsDead();
}

bool UFSMOnSmokedEffectTransition::CanEnterTransition_Implementation() const
{
    const ACharacterBase* Character = Cast<ACharacterBase>(GetContext());
    if (!Character)
    {
        return false;
    }
    return (Character->GetCurrentSmokedSmokeType() == SmokeType) != bInverseCondition;
}

bool UFSMOnPoiseBreakLoopEndTransition::CanEnterTransition_Implementation() const
{
    return Cast<UFSMStateMachineBase>(GetStateMachineInstance()) && Cast<ACharacterBase>(GetContext()) &&
           GetTimeInState() > 0.0f;
}

// A missing query or player lets the transition pass, unlike the other tests here, which refuse
// when their object is missing. An unset ConditionQuery therefore acts as an unconditional
// transition.
bool UFSMTransitionConditionQuery::CanEnterTransition_Implementation() const
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(GetContext());
    if (!ConditionQuery || !Player)
    {
        return true;
    }
    return ConditionQuery->Evaluate(Player);
}

bool UFSMPlayerIsNotFallingTransition::CanEnterTransition_Implementation() const
{
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    const UCharacterMovementComponent* Movement = Player ? Player->GetCharacterMovement() : nullptr;
    return Movement && !Movement->IsFalling();
}

bool UFSMPlayerAnimMonTransition::CanEnterTransition_Implementation() const
{
    const UFSMPlayerAnimMontageState* Source = Cast<UFSMPlayerAnimMontageState>(GetPreviousStateInstance());
    return Source && Source->IsAnimationEnded();
}

void UFSMPlayerAnimationEndTransition::OnTransitionInitialized_Implementation()
{
    SetCanEvaluate(false);
    if (IPlayAnimationState* Source = Cast<IPlayAnimationState>(GetPreviousStateInstance()))
    {
        AnimationEndedHandle = Source->GetAnimationEndedEvent().AddUObject(
            this, &UFSMPlayerAnimationEndTransition::HandleAnimationEnded);
        // The source is kept both as an interface pointer, for the call, and as an object
        // reference whose validity can be checked at shutdown.
        BoundSource = Source;
        BoundSourceObject = GetPreviousStateInstance();
    }
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        AnimationCancelHandle = Player->OnAnimationCancelWindowChanged.AddUObject(
            this, &UFSMPlayerAnimationEndTransition::HandleAnimationCancelWindow);
        BoundCharacter = Player;
    }
}

void UFSMPlayerAnimationEndTransition::OnTransitionShutdown_Implementation()
{
    // Unbinding goes through the objects stored at binding time, not through a new lookup that
    // could return another state or character.
    if (BoundSource && BoundSourceObject.IsValid())
    {
        BoundSource->GetAnimationEndedEvent().Remove(AnimationEndedHandle);
    }
    if (ACharacterBase* Character = BoundCharacter.Get())
    {
        Character->OnAnimationCancelWindowChanged.Remove(AnimationCancelHandle);
    }
    BoundSource = nullptr;
    BoundSourceObject.Reset();
    BoundCharacter.Reset();
    AnimationEndedHandle.Reset();
    AnimationCancelHandle.Reset();
}

// A closing window shuts evaluation again. With bTakeOnAnimationCancel off, both opening and
// closing are ignored although the delegate stays bound.
void UFSMPlayerAnimationEndTransition::HandleAnimationCancelWindow(bool bOpen)
{
    if (bTakeOnAnimationCancel)
    {
        SetCanEvaluate(bOpen);
    }
}
