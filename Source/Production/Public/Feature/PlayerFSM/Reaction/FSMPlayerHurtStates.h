// The player's reactions to a hit that got through its defence, and to being frozen.
//
// UFSMPlayerHitDirectionState: the hurt on the ground. It plays the hurt chooser's animation for
// the last taken damage, pushed along the hit, and keeps the player invulnerable for the first
// GetHurtIFrameDuration seconds. Following a freeze it plays the freeze's end instead.
// UFSMPlayerInAirBase: an airborne reaction that loops while the player falls; bIsFallingEnd is
// set when the loop reports its end. UFSMPlayerHurtInAir is the airborne hurt.
// UFSMPlayerFreezeState: holds the player while the freeze status effect runs; a hit deals
// multiplied damage and breaks the freeze.
//
// Rules a caller must know:
// - The hurt and in-air states hold PreventDesiredMovement and PreventInputMovement from begin to
//   end, one count each like every other holder; their end never lowers a counter below 0.
// - The freeze holds PreventInputMovement from initialise to shutdown.
// - Without an animation to play (or a refused loop) a state announces its animation's end at
//   once and pushes nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/StateMachine/PlayAnimationState.h"

class ACharacterPlayerBase;
class UAnimMontageInfo;

namespace PlayerReaction
{
// The two movement counters a reaction holds.
PRODUCTION_API void HoldMovement(ACharacterPlayerBase* Player);
PRODUCTION_API void ReleaseMovement(ACharacterPlayerBase* Player);
} // namespace PlayerReaction

class PRODUCTION_API UFSMPlayerHitDirectionState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerHitDirectionState, UFSMPlayerAnimMontageState)
public:
    float IFrameTime = 0.0f;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    void EndFreeze(ACharacterPlayerBase& Player, bool bHit);
};

class PRODUCTION_API UFSMPlayerInAirBase : public UFSMPlayerStateNodeBase, public IPlayAnimationState
{
    DECLARE_CLASS(UFSMPlayerInAirBase, UFSMPlayerStateNodeBase)
public:
    bool bIsFallingEnd = false;

    // The looping reaction to play; none here.
    virtual UAnimMontageInfo* GetInAirAnimation() const { return nullptr; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

    // Whether the reaction plays (and the counters are held).
    bool bPlaying = false;
};

class PRODUCTION_API UFSMPlayerHurtInAir : public UFSMPlayerInAirBase
{
    DECLARE_CLASS(UFSMPlayerHurtInAir, UFSMPlayerInAirBase)
public:
    bool bIsDeadInAirState = false;
    float IFrameTime = 0.0f;

    EFSMPlayerStateType GetPlayerStateType() const override { return EFSMPlayerStateType::HurtInAir; }
    // The hurt chooser's airborne answer when it is a loop with push-back.
    UAnimMontageInfo* GetInAirAnimation() const override;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMPlayerFreezeState : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerFreezeState, UFSMPlayerAnimMontageState)
public:
    bool bHitWhileFrozen = false;

    void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                       DamageResult& Result) override;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    bool bHoldsInput = false;
};

namespace PlayerReaction
{
// Counts the hurt's invulnerability: adds the frame while the player is invulnerable and ends it
// once the player's hurt i-frame duration is reached.
PRODUCTION_API void TickHurtIFrames(ACharacterPlayerBase& Player, float& IFrameTime, float DeltaSeconds);
// Makes the player invulnerable to everything (the hurt's i-frames).
PRODUCTION_API void StartHurtIFrames(ACharacterPlayerBase& Player, float& IFrameTime);
// Clears the hurt's invulnerability when it is still on.
PRODUCTION_API void StopHurtIFrames(ACharacterPlayerBase& Player);
// Restarts the machine's floating cooldown from the player row (and forgets the super-glide
// start), when the state runs in the player machine and the row is found.
PRODUCTION_API void StartFloatingCooldown(const UFSMPlayerStateNodeBase& State, ACharacterPlayerBase& Player);
} // namespace PlayerReaction
