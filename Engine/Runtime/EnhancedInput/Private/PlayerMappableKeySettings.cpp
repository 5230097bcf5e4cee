/*
 * Registers the key setting behaviours and the mappable key settings for reflection. Enumerator
 * names are repeated as text, so renaming one means changing its string too.
 */
#include "PlayerMappableKeySettings.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EPlayerMappableKeySettingBehaviors, "/Script/EnhancedInput")
{
    Enum.Value(EPlayerMappableKeySettingBehaviors::InheritSettingsFromAction, "InheritSettingsFromAction");
    Enum.Value(EPlayerMappableKeySettingBehaviors::OverrideSettings, "OverrideSettings");
    Enum.Value(EPlayerMappableKeySettingBehaviors::IgnoreSettings, "IgnoreSettings");
}

IMPLEMENT_CLASS(UPlayerMappableKeySettings, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Class, Name);
    REFLECT_PROPERTY(Class, DisplayName);
}
