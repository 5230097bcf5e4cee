// UFSMPlayerChooseHitScanTargetByLockTargetState: the player picks the hit-scan target with the
// lock-on selector while time runs slowed. Begin locks the best on-screen target and asks the
// slow-time subsystem for the player's AimSlowTime; end makes the selector's target the player's
// hit-scan target, faces it, releases the selector and withdraws the slow-time request.
//
// Rules a caller must know:
// - The slowed time is a first-priority slow-time request of this state: a running witch time
//   keeps acting before it and is never cut by its end.
#pragma once

#include "CoreMinimal.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"

class UAnimSequence;

class PRODUCTION_API UFSMPlayerChooseHitScanTargetByLockTargetState : public UFSMPlayerStateNodeBase
{
    DECLARE_CLASS(UFSMPlayerChooseHitScanTargetByLockTargetState, UFSMPlayerStateNodeBase)
public:
    // Played by the animation graph while the choice runs.
    UAnimSequence* StartAnimation = nullptr;
    UAnimSequence* LoopAnimation = nullptr;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
};
