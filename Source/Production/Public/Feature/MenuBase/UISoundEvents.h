// FUISoundEvents: what the UI sound subsystem tells listeners outside it (the event log): each
// sound a menu asks for, as the subsystem records it (played, dropped by the cooldown or without a
// sound alike). Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/MenuBase/UISoundSettings.h"

class UUISoundSubsystem;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyUISoundRequested, const UUISoundSubsystem& /*Sounds*/,
                                     EUISound /*Sound*/);

struct PRODUCTION_API FUISoundEvents
{
    static FOnAnyUISoundRequested& OnAnySoundRequested();
};
