// FLevelWarmUpRegistration: how an object below the loading gate's folder (the effect warm-up
// actor) registers itself as a warm-up participant. The loading gate binds RegisterWarmUp when it
// starts; unbound (no gate was ever made) a registration does nothing.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class UObject;

struct PRODUCTION_API FLevelWarmUpRegistration
{
    // Registers Participant (a level warm-up interface implementer) with the gate of its world,
    // when that world has one.
    static TFunction<void(UObject* Participant)>& RegisterWarmUp();
    // Calls the bound registration, if any.
    static void Register(UObject* Participant);
};
