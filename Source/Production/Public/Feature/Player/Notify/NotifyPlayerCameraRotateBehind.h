// UNotifyPlayerCameraRotateBehind: a window of a montage that swings the player's camera behind the
// player at its begin and cancels the swing at its end.
//
// Rules a caller must know:
// - The player is the mesh's owner when that is the player, else the attacking target of the
//   enemy that plays the montage when that target is the player; otherwise nothing happens.
// - With the game's auto-rotate camera setting off both hooks do nothing, unless
//   bIgnoreAutoRotateSetting.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraTypes.h"

class ACharacterPlayerBase;

class PRODUCTION_API UNotifyPlayerCameraRotateBehind : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyPlayerCameraRotateBehind, UAnimNotifyState)
public:
    UNotifyPlayerCameraRotateBehind();

    PlayerCameraRotateBehindParams Params;
    bool bIgnoreAutoRotateSetting = false;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    // The player the hooks act on, or none (also when the auto-rotate setting says no).
    ACharacterPlayerBase* FindActingPlayer(const USkeletalMeshComponent* MeshComp) const;
};
