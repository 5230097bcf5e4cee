// UForceFeedbackEffect: a rumble as content: how long it lasts and how strong it is (nothing
// vibrates; the player controller keeps what plays). FForceFeedbackParameters are how one
// playing is started: its tag (to stop it by), looping, and whether it ignores time dilation or
// plays on while the game is paused.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API UForceFeedbackEffect : public UObject
{
    DECLARE_CLASS(UForceFeedbackEffect, UObject)
public:
    float Duration = 0.5f;
    float Intensity = 1.0f;

    float GetDuration() const { return Duration; }
};

struct ENGINE_API FForceFeedbackParameters
{
    DECLARE_STRUCT(FForceFeedbackParameters)

    FName Tag;
    bool bLooping = false;
    bool bIgnoreTimeDilation = false;
    bool bPlayWhilePaused = false;
};

namespace EDynamicForceFeedbackAction
{
enum Type : uint8
{
    Start,
    Update,
    Stop,
};
} // namespace EDynamicForceFeedbackAction
