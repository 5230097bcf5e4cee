// The state bases of the player's grounded and airborne states in which the quick shot (and, in
// the air, the guard) are available: idle, aim, jump, floating and others derive from them.
// They carry their tuning fields; the quick-shot input, its montage choice, the palm charge and
// the air guard are added by the states' own work.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

class PRODUCTION_API UFSMPlayerQuickShotBase : public UFSMPlayerStateNodeBase
{
    DECLARE_CLASS(UFSMPlayerQuickShotBase, UFSMPlayerStateNodeBase)
public:
    // The input action of the quick shot.
    EPlayerInputAction ActionKey = EPlayerInputAction::RightTrigger;
    // Turn rate while the palm charges.
    float ChargeRotationRate = 10.0f;
    TWeakObjectPtr<ACharacterPlayerBase> Player;
    // Seconds before a new quick shot may start (counted down by the quick shot's update).
    float StartDelay = 0.0f;

protected:
    void OnStateInitialized_Implementation() override;
};

class PRODUCTION_API UFSMPlayerAirGuardableQuickShotStateBase : public UFSMPlayerQuickShotBase
{
    DECLARE_CLASS(UFSMPlayerAirGuardableQuickShotStateBase, UFSMPlayerQuickShotBase)
public:
    TWeakObjectPtr<ACharacterPlayerBase> CachedPlayer;

protected:
    void OnStateInitialized_Implementation() override;
};
