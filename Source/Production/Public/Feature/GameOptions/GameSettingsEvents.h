// FGameSettingsEvents: what the settings screen tells listeners outside it (the event log): the
// settings applied, the screen left without applying, and a key row given a key or cleared.
//
// Rules a caller must know:
// - OnSettingsApplied comes once per Apply that wrote the panels, after the settings were applied
//   and saved, with the frame-rate limit and vertical sync then in effect and the saved keys; an
//   Apply the panels refuse says nothing.
// - OnSettingsCancelled comes when the screen closes without applying (Cancel, or OK on the
//   discard box).
// - OnKeyRebound comes for the row that took a key, then for the row that key was taken from,
//   which is left unbound (Cleared, with no key).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/Settings/GameSettingsTypes.h"
#include "InputCoreTypes.h"

class UWidgetGameSettings;
class UWidgetKeyboardInput;

DECLARE_MULTICAST_DELEGATE_FourParams(FOnSettingsScreenApplied, const UWidgetGameSettings& /*Screen*/,
                                      float /*FrameRateLimit*/, bool /*bVSync*/,
                                      const TArray<KeySetting>& /*Keys*/);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnSettingsScreenCancelled, const UWidgetGameSettings& /*Screen*/);
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnSettingsScreenKeyRebound, const UWidgetKeyboardInput& /*Row*/,
                                       const FKey& /*Key*/, bool /*bCleared*/);

struct PRODUCTION_API FGameSettingsEvents
{
    static FOnSettingsScreenApplied& OnSettingsApplied();
    static FOnSettingsScreenCancelled& OnSettingsCancelled();
    static FOnSettingsScreenKeyRebound& OnKeyRebound();
};
