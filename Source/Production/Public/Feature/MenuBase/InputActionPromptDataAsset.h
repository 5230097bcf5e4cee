// UInputActionPromptDataAsset: the icon tables of the keys by device, and the lookup of the icons
// of the keys bound to an input action for the device the player uses.
//
// Rules a caller must know:
// - The lookup reads the running game instance: its input type (keyboard or gamepad), the
//   enhanced-input user settings of its first local player and their active key profile;
//   without any of these it finds nothing.
// - The player's own keys come first, then the contexts registered with the user settings
//   (when bUseFallbackUserSettingsRegisteredInputMappingContexts), then InputMappingContexts
//   (when bUseFallbackInputMappingContexts); the first key with an icon ends the search. A
//   chorded binding then gets its chord key's icon in front.
// - A gamepad key's icon comes from the DualSense table while the platform reports a PlayStation
//   controller (FInputIconControllerQuery), else from the Gamepad table, never from the other.
// - The rows returned by LookupInputActionImages point into the tables: valid until a table
//   changes. Game thread only.
#pragma once

#include "Components/RichTextBlockDecorator.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "EnhancedInputUserSettings.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "InputCoreTypes.h"

class UDataTable;
class UInputMappingContext;

enum class EPlayerIconInputType : uint8
{
    Keyboard = 0,
    Gamepad = 1,
    DualSense = 2,
};
DECLARE_ENUM(EPlayerIconInputType)

// One key's icon, in a table named by key (the engine's key names).
struct PRODUCTION_API InputRichImageRow : public FRichImageRow
{
    DECLARE_STRUCT(InputRichImageRow, FRichImageRow)
    // When set, IconScaleSize scales this icon beyond the markup's size.
    bool bOverrideIconSize = false;
    float IconScaleSize = 1.0f;
};

class PRODUCTION_API UInputActionPromptDataAsset : public UDataAsset
{
    DECLARE_CLASS(UInputActionPromptDataAsset, UDataAsset)
public:
    // For content; the lookup does not read them.
    FSlateBrush DefaultBrush;
    bool bUseDefaultImagePrompt = false;
    bool bUseFallbackUserSettingsRegisteredInputMappingContexts = true;
    bool bUseFallbackInputMappingContexts = true;
    // The last source of keys, in order.
    TArray<UInputMappingContext*> InputMappingContexts;
    // For content; the lookup does not read it.
    TMap<EPlayerMappableKeySlot, UInputMappingContext*> DefaultSlotInputMappingContexts;
    // Tables of InputRichImageRow by device.
    TMap<EPlayerIconInputType, UDataTable*> ImageIconSets;

    // Appends copies of the rows LookupInputActionImages finds for the action named InName.
    void FindImageInputActions(FName InName, TArray<InputRichImageRow>& OutBrushes) const;
    // The icon rows of the keys bound to the action named ActionName (see the rules above).
    void LookupInputActionImages(FName ActionName, TArray<const InputRichImageRow*>& OutRows) const;
    // The row of Key in the table of its device, or null.
    const InputRichImageRow* FindKeyRow(const FKey& Key) const;

private:
    // Adds Key's row unless the key is ignored, is not of InputType's device, has no row or is
    // listed already; true when it added one.
    bool TryAddKey(const FKey& Key, EPlayerInputType InputType,
                   TArray<const InputRichImageRow*>& OutRows) const;
    void PrependChordKey(FName ActionName, EPlayerInputType InputType,
                         const UEnhancedInputUserSettings& Settings,
                         TArray<const InputRichImageRow*>& OutRows) const;
};
