// UEnhancedInputUserSettings: a player's own key choices. Contexts registered here are the ones
// whose player-mappable mappings the player may remap; a remap is stored by mapping name and
// slot (the first, second, ... mapping of that name in a context) and applied at the next
// rebuild of the player's mappings.
//
// The active key profile (UEnhancedPlayerMappableKeyProfile) holds one row per mapping name of the
// registered contexts, with a key mapping per slot: its default key (the context's), the current
// key (the player's, else the default) and the action it triggers.
//
// Rules a caller must know:
// - MapPlayerKey refuses (false, with a reason tag) an empty mapping name, an invalid key and a
//   name that no registered context maps; nothing changes then.
// - The profile follows registration and every MapPlayerKey, UnMapPlayerKey and ResetAllPlayerKeys
//   at once; a context's mappings are read when it is registered.
#pragma once

#include "GameplayTagContainer.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"

template <class T> class TClassBuilder;

class UInputAction;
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

// One slot of a mapping name: the key the player uses for it and the key it starts with.
struct ENHANCEDINPUT_API FPlayerKeyMapping
{
    DECLARE_STRUCT(FPlayerKeyMapping)

    FName MappingName;
    EPlayerMappableKeySlot Slot = EPlayerMappableKeySlot::First;
    // The context's key; invalid for a slot only the player mapped.
    FKey DefaultKey;
    FKey CurrentKey;
    UInputAction* AssociatedInputAction = nullptr;

    FName GetMappingName() const { return MappingName; }
    EPlayerMappableKeySlot GetSlot() const { return Slot; }
    const FKey& GetDefaultKey() const { return DefaultKey; }
    const FKey& GetCurrentKey() const { return CurrentKey; }
    const UInputAction* GetAssociatedInputAction() const { return AssociatedInputAction; }
    bool IsCustomized() const { return CurrentKey != DefaultKey; }
};

// The key mappings of one mapping name, by slot in the order they were added.
struct ENHANCEDINPUT_API FKeyMappingRow
{
    DECLARE_STRUCT(FKeyMappingRow)

    FName MappingName;
    TArray<FPlayerKeyMapping> Mappings;

    bool HasAnyMappings() const { return !Mappings.IsEmpty(); }
};

class ENHANCEDINPUT_API UEnhancedPlayerMappableKeyProfile : public UObject
{
    DECLARE_CLASS(UEnhancedPlayerMappableKeyProfile, UObject)
public:
    // In the order the names were first registered.
    const TArray<FKeyMappingRow>& GetPlayerMappingRows() const { return PlayerMappedKeys; }
    const FKeyMappingRow* FindKeyMappingRow(FName MappingName) const;
    const FPlayerKeyMapping* FindKeyMapping(FName MappingName, EPlayerMappableKeySlot Slot) const;

private:
    friend class UEnhancedInputUserSettings;
    FPlayerKeyMapping* FindKeyMappingMutable(FName MappingName, EPlayerMappableKeySlot Slot);
    FKeyMappingRow& FindOrAddRow(FName MappingName);

    TArray<FKeyMappingRow> PlayerMappedKeys;

public:
    static void RegisterReflection(TClassBuilder<UEnhancedPlayerMappableKeyProfile>& Class);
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
    void ResetAllPlayerKeys();
    // The player's key for a mapping name and slot; the invalid key when the player chose none
    // (or chose the slot's default again).
    FKey FindMappedKey(FName MappingName, EPlayerMappableKeySlot Slot) const;
    // Made with the settings; never null on settings made by NewObject.
    UEnhancedPlayerMappableKeyProfile* GetActiveKeyProfile() const { return ActiveKeyProfile; }

    void PostInitProperties() override;

private:
    bool IsMappingNameRegistered(FName MappingName) const;

    UEnhancedPlayerMappableKeyProfile* ActiveKeyProfile = nullptr;

public:
    static void RegisterReflection(TClassBuilder<UEnhancedInputUserSettings>& Class);
};
