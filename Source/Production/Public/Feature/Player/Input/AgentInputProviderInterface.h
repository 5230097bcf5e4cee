// AgentInputProviderInterface: lets an agent inject input into a character and read the values
// its handlers last saw (forwarded to the character's UEnhancedInputObserverComponent; without
// one the injections do nothing and the reads answer a zero Boolean value and false).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Math/Vector2D.h"
#include "UObject/Interface.h"

class PRODUCTION_API UAgentInputProviderInterface : public UInterface
{
    DECLARE_CLASS(UAgentInputProviderInterface, UInterface)
};

class PRODUCTION_API IAgentInputProviderInterface
{
    DECLARE_INTERFACE(IAgentInputProviderInterface, UAgentInputProviderInterface)

    virtual void InjectMovementInput(FVector2D Value) { (void)Value; }
    virtual void InjectActionInput(EPlayerInputAction Action, float Value)
    {
        (void)Action;
        (void)Value;
    }
    virtual FInputActionValue GetCachedValue(EPlayerInputAction Action) const
    {
        (void)Action;
        return FInputActionValue();
    }
    virtual bool IsCachedTriggered(EPlayerInputAction Action) const
    {
        (void)Action;
        return false;
    }
};
