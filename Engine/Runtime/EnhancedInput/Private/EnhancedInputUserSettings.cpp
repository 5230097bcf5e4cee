#include "EnhancedInputUserSettings.h"

#include "InputMappingContext.h"
#include "NativeGameplayTags.h"
#include "UObject/Reflection.h"

UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_InvalidMappingName,
                              "EnhancedInput.UserSettings.FailureReasons.InvalidMappingName");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_InvalidKey, "EnhancedInput.UserSettings.FailureReasons.InvalidKey");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_NoMatchingMappings,
                              "EnhancedInput.UserSettings.FailureReasons.NoMatchingMappings");

IMPLEMENT_ENUM(EPlayerMappableKeySlot, "/Script/EnhancedInput")
{
    Enum.Value(EPlayerMappableKeySlot::First, "First");
    Enum.Value(EPlayerMappableKeySlot::Second, "Second");
    Enum.Value(EPlayerMappableKeySlot::Third, "Third");
    Enum.Value(EPlayerMappableKeySlot::Fourth, "Fourth");
    Enum.Value(EPlayerMappableKeySlot::Fifth, "Fifth");
    Enum.Value(EPlayerMappableKeySlot::Sixth, "Sixth");
    Enum.Value(EPlayerMappableKeySlot::Seventh, "Seventh");
    Enum.Value(EPlayerMappableKeySlot::Unspecified, "Unspecified");
    Enum.Value(EPlayerMappableKeySlot::Max, "Max");
}

IMPLEMENT_STRUCT(FMapPlayerKeyArgs, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Struct, MappingName);
    REFLECT_PROPERTY(Struct, Slot);
    REFLECT_PROPERTY(Struct, NewKey);
}

IMPLEMENT_CLASS(UEnhancedInputUserSettings, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Class, RegisteredMappingContexts, CPF_Transient);
}

namespace
{
FString SlotKey(FName MappingName, EPlayerMappableKeySlot Slot)
{
    return FString::Printf(TEXT("%s#%d"), *MappingName.ToString(), static_cast<int32>(Slot));
}
} // namespace

bool UEnhancedInputUserSettings::RegisterInputMappingContext(const UInputMappingContext* Context)
{
    if (!Context || IsMappingContextRegistered(Context))
    {
        return false;
    }
    RegisteredMappingContexts.Add(const_cast<UInputMappingContext*>(Context));
    return true;
}

bool UEnhancedInputUserSettings::IsMappingContextRegistered(const UInputMappingContext* Context) const
{
    return Context && RegisteredMappingContexts.Contains(const_cast<UInputMappingContext*>(Context));
}

bool UEnhancedInputUserSettings::IsMappingNameRegistered(FName MappingName) const
{
    for (const UInputMappingContext* Context : RegisteredMappingContexts)
    {
        if (!Context)
        {
            continue;
        }
        for (const FEnhancedActionKeyMapping& Mapping : Context->GetMappings())
        {
            if (Mapping.GetMappingName() == MappingName)
            {
                return true;
            }
        }
    }
    return false;
}

bool UEnhancedInputUserSettings::MapPlayerKey(const FMapPlayerKeyArgs& InArgs,
                                              FGameplayTagContainer& FailureReason)
{
    if (InArgs.MappingName.IsNone())
    {
        FailureReason.AddTag(TAG_InvalidMappingName);
        return false;
    }
    if (!InArgs.NewKey.IsValid())
    {
        FailureReason.AddTag(TAG_InvalidKey);
        return false;
    }
    if (!IsMappingNameRegistered(InArgs.MappingName))
    {
        FailureReason.AddTag(TAG_NoMatchingMappings);
        return false;
    }
    const EPlayerMappableKeySlot Slot =
        InArgs.Slot == EPlayerMappableKeySlot::Unspecified ? EPlayerMappableKeySlot::First : InArgs.Slot;
    MappedKeys.Add(SlotKey(InArgs.MappingName, Slot), InArgs.NewKey);
    return true;
}

void UEnhancedInputUserSettings::UnMapPlayerKey(const FMapPlayerKeyArgs& InArgs,
                                                FGameplayTagContainer& FailureReason)
{
    if (InArgs.MappingName.IsNone())
    {
        FailureReason.AddTag(TAG_InvalidMappingName);
        return;
    }
    MappedKeys.Remove(SlotKey(InArgs.MappingName, InArgs.Slot));
}

FKey UEnhancedInputUserSettings::FindMappedKey(FName MappingName, EPlayerMappableKeySlot Slot) const
{
    const FKey* Key = MappedKeys.Find(SlotKey(MappingName, Slot));
    return Key ? *Key : EKeys::Invalid;
}
