// UEnhancedInputUserSettings: a player's own key choices. Contexts registered here are the ones
// whose player-mappable mappings the player may remap; a remap is stored by mapping name and
// slot (the first, second, ... mapping of that name in a context) and applied at the next
// rebuild of the player's mappings.
//
// Rules a caller must know: MapPlayerKey refuses (false, with a reason tag) an empty mapping
// name, an invalid key and a name that no registered context maps; nothing changes then.
#pragma once

#include "GameplayTagContainer.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"

class UInputMappingContext;

enum class EPlayerMappableKeySlot : uint8
{
    First = 0,
    Second,
    Third,
    Fourth,
    Fifth,
    Sixth,
    Seventh,
    Unspecified,
    Max,
};
DECLARE_ENUM(EPlayerMappableKeySlot)

struct ENHANCEDINPUT_API FMapPlayerKeyArgs
{
    DECLARE_STRUCT(FMapPlayerKeyArgs)

    FName MappingName;
    EPlayerMappableKeySlot Slot = EPlayerMappableKeySlot::First;
    FKey NewKey;
};

class ENHANCEDINPUT_API UEnhancedInputUserSettings : public UObject
{
    DECLARE_CLASS(UEnhancedInputUserSettings, UObject)
public:
    // In registration order, without repeats.
    TArray<UInputMappingContext*> RegisteredMappingContexts;

    bool RegisterInputMappingContext(const UInputMappingContext* Context);
    bool IsMappingContextRegistered(const UInputMappingContext* Context) const;
    bool MapPlayerKey(const FMapPlayerKeyArgs& InArgs, FGameplayTagContainer& FailureReason);
    void UnMapPlayerKey(const FMapPlayerKeyArgs& InArgs, FGameplayTagContainer& FailureReason);
    void ResetAllPlayerKeys() { MappedKeys.Reset(); }
    // The player's key for a mapping name and slot; the invalid key when the player chose none.
    FKey FindMappedKey(FName MappingName, EPlayerMappableKeySlot Slot) const;

private:
    bool IsMappingNameRegistered(FName MappingName) const;

    TMap<FString, FKey> MappedKeys;
};
