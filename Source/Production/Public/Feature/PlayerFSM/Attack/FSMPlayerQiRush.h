// UFSMPlayerQiRush: carries the player to the character it marked and plays the state's montage
// there. On entry the mark is used up, and the player is placed beside the target on the first of
// four spots (front, behind, left, right, one capsule diameter away) that has floor under it within
// LineTraceLength below the target's feet, facing the target.
//
// Rules a caller must know:
// - The mark is cleared on every entry, whether or not the player moves.
// - A mark that is not a character, or a player or target without a capsule, leaves the player
//   where it stands.
// - The player stands at the target's centre height, not on the floor found. Without any floor it
//   is placed in front of the target all the same.
// - Only the front spot, found by its floor test, is a plain move; every other placement is a
//   teleport that resets the player's physics.
// - LineTraceLength is replaced at initialise by the player's QuickShotProperty.QiRushTraceLength.
#pragma once

#include "CoreMinimal.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"

class ACharacterBase;

class PRODUCTION_API UFSMPlayerQiRush : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerQiRush, UFSMPlayerAnimMontageState)
public:
    // The collision profile of each spot's floor test.
    FName FloorCollisionProfile;
    // How far below the target's feet the floor test reaches.
    float LineTraceLength = 50.0f;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;

private:
    void PlaceBeside(ACharacterPlayerBase& Player, const ACharacterBase& Target) const;
};
