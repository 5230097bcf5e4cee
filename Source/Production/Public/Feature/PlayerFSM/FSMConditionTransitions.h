// Condition transitions: a state is left when a condition about the character holds (falling,
// landing, death, revive, smoke, the end of a poise-break loop, a content-authored query, the
// end of the state's animation). Each answers false when its context is not a character.
//
// The generic ones derive from the runtime's transition class, so enemy graphs use them too;
// UFSMPlayerIsNotFallingTransition, UFSMPlayerAnimMonTransition and
// UFSMPlayerAnimationEndTransition are the player's.
//
// Rules a caller must know:
// - UFSMPlayerAnimationEndTransition switches evaluation off at initialise and back on when the
//   source's animation ends (or, with bTakeOnAnimationCancel, while a cancel window is open); it
//   is then taken at its first evaluation. It does not restore the switch at shutdown.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/EngineTypes.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/PlayerFSM/FSMPlayerTransitionBase.h"
#include "Instance/SMTransitionInstance.h"

class IPlayAnimationState;
class UConditionQueryBase;

class PRODUCTION_API UFSMIsFallingTransition : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMIsFallingTransition, USMTransitionInstance)
public:
    bool bIsInverse = false;
    bool bIsCheckFlyingMovement = false;
    bool bIsCheckIgnoreFalling = true;

protected:
    bool CanEnterTransition_Implementation() const override;
};

class PRODUCTION_API UFSMIsLandingTransition : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMIsLandingTransition, USMTransitionInstance)
public:
    TArray<ECollisionChannel> GroundCollisionChannels = {ECC_WorldStatic};
    float GroundDetectedLength = 100.0f;
    bool bIsInverse = false;

protected:
    bool CanEnterTransition_Implementation() const override;
};

class PRODUCTION_API UFSMOnDeadTransition : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMOnDeadTransition, USMTransitionInstance)
protected:
    bool CanEnterTransition_Implementation() const override;
};

class PRODUCTION_API UFSMOnReviveTransition : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMOnReviveTransition, USMTransitionInstance)
protected:
    bool CanEnterTransition_Implementation() const override;
};

class PRODUCTION_API UFSMOnSmokedEffectTransition : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMOnSmokedEffectTransition, USMTransitionInstance)
public:
    bool bInverseCondition = false;
    ESmokeType SmokeType = ESmokeType::None;

protected:
    bool CanEnterTransition_Implementation() const override;
};

class PRODUCTION_API UFSMOnPoiseBreakLoopEndTransition : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMOnPoiseBreakLoopEndTransition, USMTransitionInstance)
protected:
    bool CanEnterTransition_Implementation() const override;
};

class PRODUCTION_API UFSMTransitionConditionQuery : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMTransitionConditionQuery, USMTransitionInstance)
public:
    UConditionQueryBase* ConditionQuery = nullptr;

protected:
    bool CanEnterTransition_Implementation() const override;
};

class PRODUCTION_API UFSMPlayerIsNotFallingTransition : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerIsNotFallingTransition, UFSMPlayerTransitionBase)
protected:
    // False without a player or its movement component.
    bool CanEnterTransition_Implementation() const override;
};

class PRODUCTION_API UFSMPlayerAnimMonTransition : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerAnimMonTransition, UFSMPlayerTransitionBase)
protected:
    bool CanEnterTransition_Implementation() const override;
};

class PRODUCTION_API UFSMPlayerAnimationEndTransition : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerAnimationEndTransition, UFSMPlayerTransitionBase)
public:
    bool bTakeOnAnimationCancel = false;

protected:
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    bool CanEnterTransition_Implementation() const override { return true; }

private:
    void HandleAnimationEnded() { SetCanEvaluate(true); }
    void HandleAnimationCancelWindow(bool bOpen);

    FDelegateHandle AnimationEndedHandle;
    FDelegateHandle AnimationCancelHandle;
    IPlayAnimationState* BoundSource = nullptr;
    TWeakObjectPtr<UObject> BoundSourceObject;
    TWeakObjectPtr<ACharacterBase> BoundCharacter;
};
