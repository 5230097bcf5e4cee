// UPlayerSwordStanceComponent: keeps the player's sword drawn or sheathed. A player state asks it
// before playing its montage; the component answers each request exactly once, with success or
// failure, at once when no stance change is due.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Templates/Function.h"

class UAnimMontage;

class PRODUCTION_API UPlayerSwordStanceComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerSwordStanceComponent, UActorComponent)
public:
    using FStanceCallback = TFunction<void(bool bSuccess)>;

    // No stance rules are authored yet, so no change is ever due: the callback runs at once
    // with success.
    void StartStateRuleTransition(UAnimMontage* Montage, FStanceCallback Callback);
};
