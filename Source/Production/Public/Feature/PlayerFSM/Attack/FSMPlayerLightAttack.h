// UFSMPlayerLightAttack: the light attack with its hold-to-charge phases. Holding Attack past the
// start of the attack moves None -> Holding -> Charging (after MinChargeThreshold: the charge loop
// plays, releasing no longer stops it) -> Leap (at MaxChargeThreshold: the charge attack plays).
// Entered from a dodge that carries a pending repeat attack it starts with the charge attack.
//
// Rules a caller must know:
// - A light attack entered while sprinting never charges.
// - While Charging, input transitions on Attack and HeavyAttack cannot leave it.
// - Its end records whether a charge was interrupted with Attack still held, and how much of the
//   first threshold was left (RepeatAttackDelay), for the dodge that follows.
// - A "ToBurstStrike" event notify of the player's montage announces the relevant action
//   LightAttack.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/PlayerFSM/Attack/FSMPlayerComboAttackStateBase.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimNotify;

enum class ELightAttackChargePhase : uint8
{
    None = 0,
    Holding = 1,
    Charging = 2,
    Leap = 3,
};
DECLARE_ENUM(ELightAttackChargePhase)

// The event name of the notify that announces the burst strike of a light attack.
inline constexpr const TCHAR* LightAttackBurstStrikeEventName = TEXT("ToBurstStrike");

class PRODUCTION_API UFSMPlayerLightAttack : public UFSMPlayerComboAttackStateBase
{
    DECLARE_CLASS(UFSMPlayerLightAttack, UFSMPlayerComboAttackStateBase)
public:
    float MinChargeThreshold = 0.5f;
    float MaxChargeThreshold = 1.2f;
    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;
    ELightAttackChargePhase ChargePhase = ELightAttackChargePhase::None;
    float ChargeTime = 0.0f;
    bool bCanCharge = false;
    bool bRepeatAttackPending = false;
    float RepeatAttackDelay = 0.0f;

    EFSMPlayerStateType GetPlayerStateType() const override { return EFSMPlayerStateType::Attacking; }
    bool IsInputActionBlocked(EPlayerInputAction Action) const override;
    UAnimMontageInfo* GetAnimMontage() const override;
    void OnComboMontageStarted(UAnimMontageInfo* Info) override;
    void OnAnimNotifyTriggered(UAnimNotify* Notify);

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    ELightAttackChargePhase NextChargePhase(bool bHeld) const;
    void EnterChargePhase(ELightAttackChargePhase Phase);
    bool PlayChargeLoop();
};
