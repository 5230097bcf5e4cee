/*
 * Each accessor returns one function-local static delegate, built on first use and shared by all
 * callers, so broadcaster and listener need no reference to each other.
 */
#include "Feature/GameOptions/GameSettingsEvents.h"

FOnSettingsScreenApplied& FGameSettingsEvents::OnSettingsApplied()
{
    static FOnSettingsScreenApplied Event;
    return Event;
}

FOnSettingsScreenCancelled& FGameSettingsEvents::OnSettingsCancelled()
{
    static FOnSettingsScreenCancelled Event;
    return Event;
}

FOnSettingsScreenKeyRebound& FGameSettingsEvents::OnKeyRebound()
{
    static FOnSettingsScreenKeyRebound Event;
    return Event;
}
