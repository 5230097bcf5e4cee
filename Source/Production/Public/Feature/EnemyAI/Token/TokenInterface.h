// TokenInterface: what an attack-token requester tells the token manager about itself (where it
// stands, its attack ranges, its patience and its crowd flags). The bodies here are the answers
// of an actor that overrides nothing: no component, the zero vector, zero ranges, an idle time of
// one second and no crowd seat. Enemies override them.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class UTokenComponent;

class UTokenInterface : public UInterface
{
    DECLARE_CLASS(UTokenInterface, UInterface)
};

class ITokenInterface
{
    DECLARE_INTERFACE(ITokenInterface, UTokenInterface)

    virtual UTokenComponent* GetTokenComponent() const { return nullptr; }
    virtual FVector GetTokenLocation() const { return FVector::ZeroVector; }
    virtual float GetAttackRange() const { return 0.0f; }
    virtual float GetCriticalAttackRange() const { return 0.0f; }
    virtual float GetMaxIdleTime() const { return 1.0f; }
    virtual bool IsCrowdSeated() const { return false; }
    virtual bool IsInCrowdPosition() const { return false; }
    virtual bool IsAtCombatSpot() const { return false; }
};
