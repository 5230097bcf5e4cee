// UInputMappingContext: a set of key mappings (key -> action, with the mapping's own triggers and
// modifiers) that a player's input subsystem applies with a priority. Content, shared by players:
// changing it takes effect at the next rebuild of the players' mappings. A context loaded from
// content without any mapping is warned about: none of its keys would do anything.
#pragma once

#include "Data/DataAsset.h"
#include "InputCoreTypes.h"
#include "PlayerMappableKeySettings.h"

class UInputAction;
class UInputModifier;
class UInputTrigger;

struct ENHANCEDINPUT_API FEnhancedActionKeyMapping
{
    DECLARE_STRUCT(FEnhancedActionKeyMapping)

    FEnhancedActionKeyMapping() = default;
    FEnhancedActionKeyMapping(const UInputAction* InAction, const FKey& InKey);

    // The settings that make this mapping remappable, as SettingBehavior picks them: the action's,
    // the mapping's own, or none.
    UPlayerMappableKeySettings* GetPlayerMappableKeySettings() const;
    // The name players remap this mapping under (none: not mappable).
    FName GetMappingName() const;
    FText GetDisplayName() const;
    bool IsPlayerMappable() const { return !GetMappingName().IsNone(); }

    UInputAction* Action = nullptr;
    FKey Key;
    TArray<UInputTrigger*> Triggers;
    TArray<UInputModifier*> Modifiers;
    EPlayerMappableKeySettingBehaviors SettingBehavior =
        EPlayerMappableKeySettingBehaviors::InheritSettingsFromAction;
    UPlayerMappableKeySettings* PlayerMappableKeySettings = nullptr;
};

class ENHANCEDINPUT_API UInputMappingContext : public UDataAsset
{
    DECLARE_CLASS(UInputMappingContext, UDataAsset)
public:
    FText ContextDescription;
    TArray<FEnhancedActionKeyMapping> Mappings;

    const TArray<FEnhancedActionKeyMapping>& GetMappings() const { return Mappings; }
    FEnhancedActionKeyMapping& GetMapping(int32 Index) { return Mappings[Index]; }
    // Adds a mapping of Key to Action and returns it (for adding triggers and modifiers).
    FEnhancedActionKeyMapping& MapKey(const UInputAction* Action, const FKey& Key);
    // Removes the first mapping of Key to Action.
    void UnmapKey(const UInputAction* Action, const FKey& Key);
    void UnmapAllKeysFromAction(const UInputAction* Action);
    void UnmapAll() { Mappings.Reset(); }

    void PostLoad() override;
};
