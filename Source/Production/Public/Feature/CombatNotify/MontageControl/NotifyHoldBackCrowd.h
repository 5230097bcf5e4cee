// UNotifyHoldBackCrowd: marks a window of the player's montage in which the enemies around hold
// back (the AI's player-executing decorator looks for it on the montage); it does nothing itself.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyHoldBackCrowd : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyHoldBackCrowd, UAnimNotifyState)
};
