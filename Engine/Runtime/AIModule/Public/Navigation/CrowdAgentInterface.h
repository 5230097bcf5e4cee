// ICrowdAgentInterface: an actor that takes part in crowd avoidance without a crowd-following
// component of its own (the player): where it is, how it moves, how large it is, and which
// avoidance groups it belongs to, avoids and ignores (FNavAvoidanceMask bits).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AIMODULE_API UCrowdAgentInterface : public UInterface
{
    DECLARE_CLASS(UCrowdAgentInterface, UInterface)
};

class AIMODULE_API ICrowdAgentInterface
{
    DECLARE_INTERFACE(ICrowdAgentInterface, UCrowdAgentInterface)
public:
    virtual FVector GetCrowdAgentLocation() const { return FVector::ZeroVector; }
    virtual FVector GetCrowdAgentVelocity() const { return FVector::ZeroVector; }
    virtual void GetCrowdAgentCollisions(float& CylinderRadius, float& CylinderHalfHeight) const
    {
        CylinderRadius = 0.0f;
        CylinderHalfHeight = 0.0f;
    }
    virtual float GetCrowdAgentMaxSpeed() const { return 0.0f; }
    virtual int32 GetCrowdAgentAvoidanceGroup() const { return 1; }
    virtual int32 GetCrowdAgentGroupsToAvoid() const { return -1; }
    virtual int32 GetCrowdAgentGroupsToIgnore() const { return 0; }
};
