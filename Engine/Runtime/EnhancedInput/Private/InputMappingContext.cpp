/*
 * Keeps an array of key-to-action mappings that can be extended, trimmed by pair or trimmed by
 * action. Each mapping resolves its own player settings through SettingBehavior, and its name and
 * display text both come from that one lookup. Array order matters when a pair is mapped twice,
 * since removal takes the earliest entry.
 */
#include "InputMappingContext.h"

#include "InputAction.h"
#include "InputModifier.h"
#include "InputTrigger.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FEnhancedActionKeyMapping, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Struct, Action);
    REFLECT_PROPERTY(Struct, Key);
    REFLECT_PROPERTY(Struct, Triggers, CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, Modifiers, CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, SettingBehavior);
    REFLECT_PROPERTY(Struct, PlayerMappableKeySettings, CPF_InstancedReference);
}

IMPLEMENT_CLASS(UInputMappingContext, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Class, ContextDescription);
    REFLECT_PROPERTY(Class, Mappings);
    REFLECT_FUNCTION(Class, UnmapAll);
}

DEFINE_LOG_CATEGORY_STATIC(LogInputMappingContext, Log, All);

void UInputMappingContext::PostLoad()
{
    Super::PostLoad();
    if (Mappings.IsEmpty())
    {
        UE_LOG(LogInputMappingContext, Warning, TEXT("%s has no key mappings: none of its keys do anything"),
               *GetPathName());
    }
}

FEnhancedActionKeyMapping::FEnhancedActionKeyMapping(const UInputAction* InAction, const FKey& InKey)
    : Action(const_cast<UInputAction*>(InAction)), Key(InKey)
{
}

// The result may be null in every mode, so callers must check it. When inheriting, a mapping
// without an action has no settings; when overriding, the mapping's own pointer is returned even
// if it is null, with no fallback to the action.
UPlayerMappableKeySettings* FEnhancedActionKeyMapping::GetPlayerMappableKeySettings() const
{
    switch (SettingBehavior)
    {
    case EPlayerMappableKeySettingBehaviors::InheritSettingsFromAction:
        return Action ? Action->PlayerMappableKeySettings : nullptr;
    case EPlayerMappableKeySettingBehaviors::OverrideSettings:
        return PlayerMappableKeySettings;
    case EPlayerMappableKeySettingBehaviors::IgnoreSettings:
        break;
    }
    return nullptr;
}

FName FEnhancedActionKeyMapping::GetMappingName() const
{
    const UPlayerMappableKeySettings* Settings = GetPlayerMappableKeySettings();
    return Settings ? Settings->Name : NAME_None;
}

FText FEnhancedActionKeyMapping::GetDisplayName() const
{
    const UPlayerMappableKeySettings* Settings = GetPlayerMappableKeySettings();
    return Settings ? Settings->DisplayName : FText();
}

// Nothing checks for an existing pair, so mapping the same one twice yields two entries. The
// returned reference points into Mappings: use it before the array is changed again, as growth or
// removal can move the elements.
FEnhancedActionKeyMapping& UInputMappingContext::MapKey(const UInputAction* Action, const FKey& Key)
{
    const int32 Index = Mappings.Add(FEnhancedActionKeyMapping(Action, Key));
    return Mappings[Index];
}

// Removes only the first match; a pair mapped twice needs two calls. No match leaves the array as
// it was.
void UInputMappingContext::UnmapKey(const UInputAction* Action, const FKey& Key)
{
    for (int32 Index = 0; Index < Mappings.Num(); ++Index)
    {
        if (Mappings[Index].Action == Action && Mappings[Index].Key == Key)
        {
            Mappings.RemoveAt(Index);
            return;
        }
    }
}

void UInputMappingContext::UnmapAllKeysFromAction(const UInputAction* Action)
{
    // Walking backwards keeps the indices still to be visited correct, because RemoveAt shifts
    // only the elements after the removed one.
    for (int32 Index = Mappings.Num() - 1; Index >= 0; --Index)
    {
        if (Mappings[Index].Action == Action)
        {
            Mappings.RemoveAt(Index);
        }
    }
}
