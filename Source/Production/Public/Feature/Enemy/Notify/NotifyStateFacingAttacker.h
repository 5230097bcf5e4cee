// UNotifyStateFacingAttacker: a montage window that carries a turn rate and pause flags for the code
// (and content) that looks it up; it has no hook of its own.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyStateFacingAttacker : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyStateFacingAttacker, UAnimNotifyState)
public:
    float RotateSpeed = 20.0f;
    int32 PauseStateFlags = 0;
};
