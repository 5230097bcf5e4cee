// UIgniteSkillDirectionChecker: the ignite-skill level condition that holds when something stands
// on one side of the character's facing and nothing on the other. Two line traces from the
// character's root, turned by -PitchAngle and +PitchAngle in yaw: the first must find an actor,
// the second must not.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/Skill/IgniteSkillInfo.h"

class AActor;

// The two traces of the checker.
struct PRODUCTION_API ForwardTraceParams
{
    DECLARE_STRUCT(ForwardTraceParams)
    // Degrees each trace is turned from the facing (applied to the yaw).
    float PitchAngle = 45.0f;
    float TraceDistance = 1000.0f;
    // Object types the traces look for.
    TSet<ECollisionChannel> CollisionChannels{ECC_Pawn};
};

class PRODUCTION_API UIgniteSkillDirectionChecker : public UIgniteSkillExtraConditionBase
{
    DECLARE_CLASS(UIgniteSkillDirectionChecker, UIgniteSkillExtraConditionBase)
public:
    ForwardTraceParams TraceParams;

    bool CheckCondition(ACharacterBase* Character) const override;
    // The actor a line from the character's root along its facing turned by Angle in yaw hits,
    // the character itself left out; none when nothing is hit.
    AActor* ForwardPitchTrace(ACharacterBase* Character, float Angle) const;
};
