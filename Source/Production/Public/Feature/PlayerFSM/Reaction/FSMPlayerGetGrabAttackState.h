// The player's side of an enemy grab.
//
// UFSMPlayerGetGrabAttackTransition fires at once when the player's OnGetGrabAttack event tells
// it was grabbed. UFSMPlayerGetGrabAttackState then holds back a lethal hit until the grab's
// cutscene or pair animation has finished, and applies it then.
//
// Rules a caller must know:
// - Any-state transitions cannot leave the grab state; only its own transitions can.
// - During the grab the first lethal hit leaves the player at 1 hit point and every later hit is
//   swallowed; other hits take their normal course. The grab ends once, when the cutscene or the
//   pair ends (whichever comes first): the held hit is applied and the player dies in combat
//   unless its revive takes over. After such a death during a roguelike run (running or starting)
//   the state does not end by itself (the run's death flow takes over); otherwise its animation
//   counts as ended.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/PlayerFSM/FSMPlayerTransitionBase.h"
#include "Feature/StateMachine/PlayAnimationState.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UCutSceneManager;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogPlayerGrab, Log, All);

class PRODUCTION_API UFSMPlayerGetGrabAttackState : public UFSMPlayerStateNodeBase, public IPlayAnimationState
{
    DECLARE_CLASS(UFSMPlayerGetGrabAttackState, UFSMPlayerStateNodeBase)
public:
    UFSMPlayerGetGrabAttackState();

    bool IsGrabHitReceived() const { return bGrabHitReceived; }
    // The grab's cutscene or pair animation finished.
    void HandleCutsceneFinished();
    void OnFinishPlayAnimation(ACharacterBase* PairTarget);

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    bool InterceptAttack(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result);
    void FinishGrab();
    void Unbind();

    bool bGrabHitReceived = false;
    bool bGrabFinished = false;
    FHitResult HeldHitResult;
    DamageProperty HeldDamage;
    FDelegateHandle InterceptorHandle;
    TWeakObjectPtr<UCutSceneManager> BoundCutSceneManager;
    TWeakObjectPtr<ACharacterPlayerBase> BoundPlayer;
};

class PRODUCTION_API UFSMPlayerGetGrabAttackTransition : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMPlayerGetGrabAttackTransition, UFSMPlayerTransitionBase)
public:
    bool bGetGrabAttack = false;

    // The player was grabbed: the transition is taken at once.
    void HandleGetGrabAttack();

protected:
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    bool CanEnterTransition_Implementation() const override { return bGetGrabAttack; }

private:
    TWeakObjectPtr<ACharacterPlayerBase> BoundPlayer;
};
