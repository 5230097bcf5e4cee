// The enemy's reactions to a hit that lands, to falling and to being stepped on:
// UFSMAIHitDirectionState (the ground hurt: the chooser's montage, else a special hurt, a rebound
// by the hit's tags or the hurt of its knockback level and direction, with its push-back),
// UFSMAIInAirBase and UFSMAIHurtInAir (a start montage looping until the enemy lands, then an end
// montage; the dead-in-air variant makes the corpse), UFSMAIFallingState (driven by a falling
// command), UFSMAIGetRebounded, UFSMAIGetStepEnemyAttack and the command transition into it,
// UFSMAIToGettingStepEnemyAttack. Each resolves further hits by the default rules.
//
// Rules a caller must know:
// - A hurt that has nothing to play ends at once and applies no slow-time exemption; one that
//   plays lets the reaction ignore the player's slow time for the witch time's ignore-on-hit time.
// - A hurt holds the enemy's guard down for its HurtGuardDownDuration (the row may override it).
// - An in-air reaction without a start montage logs it and ends at once; the dead-in-air one stays
//   (a death state), its corpse made once the loop has ended.
// - The falling state waits while a UNotifyIgnoreFalling window is active, then on landing jumps
//   to the command's end section, or leaves without one; its end runs the command's callback.
// - The step-on transition refuses a command inside a UNotifyPreventStepEnemyAttack window, in
//   super armour and while invulnerable.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/EnemyMontageTypes.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/Enemy/FSM/FSMAITransitions.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameplayTagContainer.h"
#include "Misc/Optional.h"
#include "UObject/WeakObjectPtr.h"

class UAnimMontageInfo;

class PRODUCTION_API UFSMAIHitDirectionState : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIHitDirectionState, UFSMAIAnimMontageState)
public:
    TWeakObjectPtr<ACharacterAIBase> AICharacter;

    // The hurt of the hit's knockback level and direction, and where it pushes the enemy (the
    // enemy may turn to the attacker first). Nothing without a hurt montage.
    virtual void GetHitDirectionMontage(const DamageProperty& Prop, PushBackVelocity& OutPushBack,
                                        FVector& OutPushDirection, UAnimMontage*& OutMontage);
    void OnMontageEnd();
    void OnReceiveAttackGamePlayTag(FGameplayTag Tag);
    const FGameplayTag& GetReceiveAttackTag() const { return ReceiveAttackTag; }

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    bool PlayChooserHurt(ACharacterAIBase& Enemy, const DamageProperty& Hit);
    bool PlayHurt(ACharacterAIBase& Enemy, const DamageProperty& Hit);

    FGameplayTag ReceiveAttackTag;
    TWeakObjectPtr<ACharacterAIBase> TagEnemy;
    // Only the end of the latest chooser play counts.
    uint32 ChooserPlaySerial = 0;
};

class PRODUCTION_API UFSMAIInAirBase : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIInAirBase, UFSMAIAnimMontageState)
public:
    UFSMAIInAirBase();

    // Set when the loop has ended (the enemy landed and the end montage ran).
    bool bIsFallingEnd = false;
    TWeakObjectPtr<ACharacterAIBase> AI;

    // The start and end montages and the push-back; the base has none.
    virtual InAirMontageInfo PickInAirMontage() { return InAirMontageInfo(); }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
    // The loop ended; the base marks bIsFallingEnd and reports the animation's end.
    virtual void OnInAirLoopFinished();
    // Whether an in-air reaction without a start montage ends at once (the base: yes).
    virtual bool EndsWithoutStartMontage() const { return true; }

private:
    uint32 LoopSerial = 0;
};

class PRODUCTION_API UFSMAIHurtInAir : public UFSMAIInAirBase
{
    DECLARE_CLASS(UFSMAIHurtInAir, UFSMAIInAirBase)
public:
    TWeakObjectPtr<ACharacterAIBase> AICharacter;
    // The enemy died in the air: clean-up at once, the corpse once it lands.
    bool bIsDeadInAirState = false;

    InAirMontageInfo PickInAirMontage() override;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnInAirLoopFinished() override;
    bool EndsWithoutStartMontage() const override { return !bIsDeadInAirState; }
};

class PRODUCTION_API UFSMAIFallingState : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIFallingState, UFSMAIAnimMontageState)
public:
    UFSMAIFallingState();

    TWeakObjectPtr<ACharacterAIBase> AICharacter;

    void OnReceiveCommand(UCommandBase* Command) override;
    bool HasLanded() const { return bLanded; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    FName EndSection;
    FSimpleDelegate OnFallingEnd;
    bool bLanded = false;
};

class PRODUCTION_API UFSMAIGetRebounded : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIGetRebounded, UFSMAIAnimMontageState)
};

class PRODUCTION_API UFSMAIGetStepEnemyAttack : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIGetStepEnemyAttack, UFSMAIAnimMontageState)
public:
    UFSMAIGetStepEnemyAttack();

    TWeakObjectPtr<ACharacterAIBase> AICharacter;
    TWeakObjectPtr<ACharacterBase> Attacker;

    // Takes the stomp's attacker; its hit (when the command carries one) lands now while the state
    // is active, else when the state begins.
    void OnReceiveCommand(UCommandBase* Command) override;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;

private:
    void ApplyPendingStomp();

    TOptional<::DamageCalculation> PendingStomp;
};

class PRODUCTION_API UFSMAIToGettingStepEnemyAttack : public UFSMAIReceiveCommand
{
    DECLARE_CLASS(UFSMAIToGettingStepEnemyAttack, UFSMAIReceiveCommand)
public:
    bool CanReceiveCommand() const override;
};
