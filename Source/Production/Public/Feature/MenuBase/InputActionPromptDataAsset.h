// UInputActionPromptDataAsset: the prompt images of the keys, and the lookup of an input action's
// images for the keys the player has mapped to it (falling back to the asset's mapping contexts).
//
// Rules a caller must know:
// - LookupInputActionImages gives the images of the first mapped key that has a row, in the
//   player's mapping order; with none of the player's keys it tries the asset's contexts when
//   bUseFallbackInputMappingContexts is set. A key without a row adds nothing.
// - The returned pointers point into KeyImages: valid until the asset changes. Game thread only.
#pragma once

#include "Components/SlateWrapperTypes.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "InputCoreTypes.h"

class UInputAction;
class UInputMappingContext;

// The prompt images of one key (a chord's images are its modifier's, then its key's).
struct PRODUCTION_API InputActionPromptRow
{
    DECLARE_STRUCT(InputActionPromptRow)
    FKey Key;
    TArray<FSlateBrush> Images;
};

class PRODUCTION_API UInputActionPromptDataAsset : public UDataAsset
{
    DECLARE_CLASS(UInputActionPromptDataAsset, UDataAsset)
public:
    TArray<InputActionPromptRow> KeyImages;
    TArray<UInputMappingContext*> InputMappingContexts;
    bool bUseFallbackInputMappingContexts = true;

    // The row of Key, or null.
    const InputActionPromptRow* FindKeyRow(const FKey& Key) const;
    // The images of Action for the player's MappedKeys (see the rules above); false when none.
    bool LookupInputActionImages(const UInputAction* Action, const TArray<FKey>& MappedKeys,
                                 TArray<const FSlateBrush*>& OutImages) const;
};
