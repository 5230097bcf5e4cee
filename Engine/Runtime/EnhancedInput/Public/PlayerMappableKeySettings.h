// UPlayerMappableKeySettings: what makes an action's or a mapping's key remappable by the player:
// the name the remapped key is stored and looked up under, and the name shown to the player.
// EPlayerMappableKeySettingBehaviors says which settings a mapping uses: its action's, its own,
// or none (the mapping is then not remappable).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

enum class EPlayerMappableKeySettingBehaviors : uint8
{
    InheritSettingsFromAction = 0,
    OverrideSettings = 1,
    IgnoreSettings = 2,
};
DECLARE_ENUM(EPlayerMappableKeySettingBehaviors)

class ENHANCEDINPUT_API UPlayerMappableKeySettings : public UObject
{
    DECLARE_CLASS(UPlayerMappableKeySettings, UObject)
public:
    // The name the player's key for this mapping is saved under; none makes it not remappable.
    FName Name;
    FText DisplayName;

    FName GetMappingName() const { return Name; }
};
