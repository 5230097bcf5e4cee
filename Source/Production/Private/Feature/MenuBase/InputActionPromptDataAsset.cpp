/*
 * Finds the icon rows that show which keys trigger a named input action on the device in use. The
 * lookup tries the player's own mappings, then the contexts registered with the user settings,
 * then the asset's own list, and stops at the first key that has an icon. If the action needs a
 * chord, the chord key's icon is put in front. The internal results point into the icon data
 * tables and hold only while those tables keep their rows; the Blueprint entry point hands out
 * copies.
 */
#include "Feature/MenuBase/InputActionPromptDataAsset.h"

#include "Data/DataTable.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/MenuBase/InputIconControllerQuery.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputTriggerChordAction.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EPlayerIconInputType, "/Script/Production")
{
    Enum.Value(EPlayerIconInputType::Keyboard, "Keyboard");
    Enum.Value(EPlayerIconInputType::Gamepad, "Gamepad");
    Enum.Value(EPlayerIconInputType::DualSense, "DualSense");
}

IMPLEMENT_STRUCT(InputRichImageRow, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, bOverrideIconSize, Edit);
    REFLECT_PROPERTY(Struct, IconScaleSize, Edit);
}

IMPLEMENT_CLASS(UInputActionPromptDataAsset, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DefaultBrush, Edit);
    REFLECT_PROPERTY(Class, bUseDefaultImagePrompt, Edit);
    REFLECT_PROPERTY(Class, bUseFallbackUserSettingsRegisteredInputMappingContexts, Edit);
    REFLECT_PROPERTY(Class, bUseFallbackInputMappingContexts, Edit);
    REFLECT_PROPERTY(Class, InputMappingContexts, Edit);
    REFLECT_PROPERTY(Class, DefaultSlotInputMappingContexts, Edit);
    REFLECT_PROPERTY(Class, ImageIconSets, Edit);
    REFLECT_FUNCTION(Class, FindImageInputActions, {"InName", "OutBrushes"}, FUNC_BlueprintCallable);
}

namespace
{
// Keys that stand for several keys at once: they have no icon of their own.
bool IsIgnoredKey(const FKey& Key)
{
    static const FName Ignored[] = {TEXT("None"), TEXT("AnyKey"), TEXT("AnyMouseButton"),
                                    TEXT("AnyKeyOrMouseButton"), TEXT("ComboKey")};
    for (const FName& Name : Ignored)
    {
        if (Key.GetFName() == Name)
        {
            return true;
        }
    }
    return false;
}

// A gamepad key passes only for the gamepad input type, and any other key, mouse buttons included,
// only for the other input types.
bool IsOfDevice(const FKey& Key, EPlayerInputType InputType)
{
    return Key.IsGamepadKey() == (InputType == EPlayerInputType::Gamepad);
}

// Compares object names, not pointers, so two action assets of the same name in different folders
// count as one action.
bool IsActionNamed(const UInputAction* Action, FName Name)
{
    return Action && Action->GetFName() == Name;
}

// Goes from the game instance through its first local player to the input subsystem. A missing
// link gives null, which the lookup treats as nothing to show.
const UEnhancedInputUserSettings* FindUserSettings(IProductionGameInstance& Game)
{
    const UGameInstance* GameInstance = Game.AsGameInstance();
    const ULocalPlayer* Player = GameInstance ? GameInstance->GetFirstGamePlayer() : nullptr;
    const UEnhancedInputLocalPlayerSubsystem* Input =
        Player ? Player->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
    return Input ? Input->GetUserSettings() : nullptr;
}

// The first chord trigger that has an action set wins; further chords in the list are not looked
// at.
const UInputAction* FindChordAction(const TArray<UInputTrigger*>& Triggers)
{
    for (const UInputTrigger* Trigger : Triggers)
    {
        const UInputTriggerChordAction* Chord = Cast<UInputTriggerChordAction>(Trigger);
        if (Chord && Chord->ChordAction)
        {
            return Chord->ChordAction;
        }
    }
    return nullptr;
}
} // namespace

const InputRichImageRow* UInputActionPromptDataAsset::FindKeyRow(const FKey& Key) const
{
    if (ImageIconSets.IsEmpty() || !Key.IsValid())
    {
        return nullptr;
    }
    // Every key that is not a gamepad key, mouse buttons included, is looked up in the keyboard
    // set.
    EPlayerIconInputType Set = EPlayerIconInputType::Keyboard;
    if (Key.IsGamepadKey())
    {
        IProductionGameInstance* Game = IProductionGameInstance::Get();
        const UGameInstance* GameInstance = Game ? Game->AsGameInstance() : nullptr;
        Set = FInputIconControllerQuery::IsPlayStationControllerConnected(GameInstance)
                  ? EPlayerIconInputType::DualSense
                  : EPlayerIconInputType::Gamepad;
    }
    // Find returns a pointer to the map's value, so both a missing set and a set with a null table
    // have to be ruled out.
    UDataTable* const* Table = ImageIconSets.Find(Set);
    if (!Table || !*Table)
    {
        return nullptr;
    }
    // Rows are found by key name, so the icon of the space bar needs a row named SpaceBar. The
    // last argument keeps a missing row from logging a warning, as many keys may have no icon.
    return (*Table)->FindRow<InputRichImageRow>(Key.GetFName(), TEXT("InputActionPrompt"), false);
}

// Returns true only when a row was really added, so callers can go on to the next mapping when a
// key belongs to the other device or has no icon.
bool UInputActionPromptDataAsset::TryAddKey(const FKey& Key, EPlayerInputType InputType,
                                            TArray<const InputRichImageRow*>& OutRows) const
{
    if (IsIgnoredKey(Key) || !IsOfDevice(Key, InputType))
    {
        return false;
    }
    const InputRichImageRow* Row = FindKeyRow(Key);
    // Rows are compared by address, which is enough to keep one table row from being listed twice.
    if (!Row || OutRows.Contains(Row))
    {
        return false;
    }
    OutRows.Add(Row);
    return true;
}

void UInputActionPromptDataAsset::FindImageInputActions(FName InName,
                                                        TArray<InputRichImageRow>& OutBrushes) const
{
    TArray<const InputRichImageRow*> Rows;
    LookupInputActionImages(InName, Rows);
    for (const InputRichImageRow* Row : Rows)
    {
        // Copies are appended; entries the caller already had in the array stay.
        OutBrushes.Add(*Row);
    }
}

void UInputActionPromptDataAsset::LookupInputActionImages(FName ActionName,
                                                          TArray<const InputRichImageRow*>& OutRows) const
{
    // Cleared before the early returns, so a failed lookup gives an empty array and not the result
    // of an earlier one.
    OutRows.Reset();
    IProductionGameInstance* Game = IProductionGameInstance::Get();
    if (ActionName.IsNone() || !Game)
    {
        return;
    }
    const UEnhancedInputUserSettings* Settings = FindUserSettings(*Game);
    const UEnhancedPlayerMappableKeyProfile* Profile = Settings ? Settings->GetActiveKeyProfile() : nullptr;
    // Without an active profile the fallback contexts are not tried either. Past this point
    // Settings cannot be null, which the context search and the chord step rely on.
    if (!Profile)
    {
        return;
    }
    const EPlayerInputType InputType = Game->GetPlayerInputType();

    // The player's own keys: the keyboard's in the first slot, the gamepad's in the second.
    const EPlayerMappableKeySlot PlayerSlot = InputType == EPlayerInputType::Gamepad
                                                  ? EPlayerMappableKeySlot::Second
                                                  : EPlayerMappableKeySlot::First;
    for (const FKeyMappingRow& Row : Profile->GetPlayerMappingRows())
    {
        for (const FPlayerKeyMapping& Mapping : Row.Mappings)
        {
            // TryAddKey changes OutRows, so it has to come last, after the action and the slot
            // have matched. If it fails, the search moves on to the next mapping.
            if (IsActionNamed(Mapping.GetAssociatedInputAction(), ActionName) &&
                Mapping.GetSlot() == PlayerSlot && TryAddKey(Mapping.GetCurrentKey(), InputType, OutRows))
            {
                PrependChordKey(ActionName, InputType, *Settings, OutRows);
                // Leaving here keeps the default key of a context from appearing beside a key the
                // player has chosen.
                return;
            }
        }
    }

    const auto SearchContexts = [&](const TArray<UInputMappingContext*>& Contexts)
    {
        for (const UInputMappingContext* Context : Contexts)
        {
            // A null context yields an empty temporary array, which the range-for keeps alive for
            // the length of the loop.
            for (const FEnhancedActionKeyMapping& Mapping :
                 Context ? Context->GetMappings() : TArray<FEnhancedActionKeyMapping>())
            {
                if (IsActionNamed(Mapping.Action, ActionName) && TryAddKey(Mapping.Key, InputType, OutRows))
                {
                    return;
                }
            }
        }
    };
    if (bUseFallbackUserSettingsRegisteredInputMappingContexts)
    {
        SearchContexts(Settings->RegisteredMappingContexts);
    }
    // The asset's own contexts are a last resort, used only if the registered ones gave no icon.
    if (OutRows.IsEmpty() && bUseFallbackInputMappingContexts)
    {
        SearchContexts(InputMappingContexts);
    }
    // A chord key is added only to a main key that was found; alone it would show the wrong input
    // for the action.
    if (!OutRows.IsEmpty())
    {
        PrependChordKey(ActionName, InputType, *Settings, OutRows);
    }
}

void UInputActionPromptDataAsset::PrependChordKey(FName ActionName, EPlayerInputType InputType,
                                                  const UEnhancedInputUserSettings& Settings,
                                                  TArray<const InputRichImageRow*>& OutRows) const
{
    // Both lists are searched for the chord, whatever the two fallback flags say. Registered
    // contexts come first, and a context in both lists is visited once.
    TArray<const UInputMappingContext*> Contexts;
    for (const TArray<UInputMappingContext*>* Source :
         {&Settings.RegisteredMappingContexts, &InputMappingContexts})
    {
        for (const UInputMappingContext* Context : *Source)
        {
            if (Context)
            {
                Contexts.AddUnique(Context);
            }
        }
    }
    // Returns the first mapping for the current device that fits, in the order of the contexts.
    const auto FindMapping = [&Contexts, InputType](auto&& Matches) -> const FEnhancedActionKeyMapping*
    {
        for (const UInputMappingContext* Context : Contexts)
        {
            for (const FEnhancedActionKeyMapping& Mapping : Context->GetMappings())
            {
                if (IsOfDevice(Mapping.Key, InputType) && Matches(Mapping))
                {
                    return &Mapping;
                }
            }
        }
        return nullptr;
    };
    // The chord is read from the contexts' mappings, also when the shown key came from the
    // player's profile.
    const FEnhancedActionKeyMapping* ActionMapping =
        FindMapping([ActionName](const FEnhancedActionKeyMapping& Mapping)
                    { return IsActionNamed(Mapping.Action, ActionName); });
    if (!ActionMapping)
    {
        return;
    }
    // A chord on the mapping itself outranks one on the action asset, which is asked only when the
    // mapping has none.
    const UInputAction* ChordAction = FindChordAction(ActionMapping->Triggers);
    if (!ChordAction && ActionMapping->Action)
    {
        ChordAction = FindChordAction(ActionMapping->Action->Triggers);
    }
    if (!ChordAction)
    {
        return;
    }
    // With an action on E whose chord action is mapped to LeftShift, OutRows already holds the row
    // for E; this finds LeftShift, and its row goes to index 0, giving LeftShift, then E.
    const FEnhancedActionKeyMapping* ChordMapping =
        FindMapping([ChordAction](const FEnhancedActionKeyMapping& Mapping)
                    { return Mapping.Action == ChordAction && !IsIgnoredKey(Mapping.Key); });
    const InputRichImageRow* ChordRow =
        ChordMapping && ChordMapping->Key.IsValid() ? FindKeyRow(ChordMapping->Key) : nullptr;
    // If the chord has no mapping or no icon, the main key is shown alone.
    if (ChordRow)
    {
        OutRows.Insert(ChordRow, 0);
    }
}
