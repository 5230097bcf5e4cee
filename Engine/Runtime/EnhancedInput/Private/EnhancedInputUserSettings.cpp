/*
 * Holds the keys a player chose in place of those in the registered mapping contexts.
 * RegisterInputMappingContext fills the active profile with a row per player-mappable name and an
 * entry per slot; MapPlayerKey, UnMapPlayerKey and ResetAllPlayerKeys then change CurrentKey while
 * DefaultKey stays as the way back. The control-mapping rebuild reads the outcome through
 * FindMappedKey. These edits do not request a rebuild themselves, so a changed key takes effect
 * with the next one.
 */
#include "EnhancedInputUserSettings.h"

#include "InputAction.h"
#include "InputMappingContext.h"
#include "NativeGameplayTags.h"
#include "UObject/Reflection.h"

// MapPlayerKey adds one of these three tags when it refuses a key; UnMapPlayerKey uses only this
// first one.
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

IMPLEMENT_STRUCT(FPlayerKeyMapping, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Struct, MappingName);
    REFLECT_PROPERTY(Struct, Slot);
    REFLECT_PROPERTY(Struct, DefaultKey);
    REFLECT_PROPERTY(Struct, CurrentKey);
    REFLECT_PROPERTY(Struct, AssociatedInputAction);
}

IMPLEMENT_STRUCT(FKeyMappingRow, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Struct, MappingName);
    REFLECT_PROPERTY(Struct, Mappings);
}

void UEnhancedPlayerMappableKeyProfile::RegisterReflection(
    TClassBuilder<UEnhancedPlayerMappableKeyProfile>& Class)
{
    // Transient properties are not saved with the object, so the rows come from the registration
    // and mapping calls of the running program.
    REFLECT_PROPERTY(Class, PlayerMappedKeys, CPF_Transient);
}

IMPLEMENT_CLASS(UEnhancedPlayerMappableKeyProfile, "/Script/EnhancedInput")
{
    UEnhancedPlayerMappableKeyProfile::RegisterReflection(Class);
}

void UEnhancedInputUserSettings::RegisterReflection(TClassBuilder<UEnhancedInputUserSettings>& Class)
{
    REFLECT_PROPERTY(Class, ActiveKeyProfile, CPF_Transient);
}

IMPLEMENT_CLASS(UEnhancedInputUserSettings, "/Script/EnhancedInput")
{
    UEnhancedInputUserSettings::RegisterReflection(Class);
    REFLECT_PROPERTY(Class, RegisteredMappingContexts, CPF_Transient);
}

// ---- Key profile ------------------------------------------------------------------------------

const FKeyMappingRow* UEnhancedPlayerMappableKeyProfile::FindKeyMappingRow(FName MappingName) const
{
    // The answer points into PlayerMappedKeys and goes stale when a row is added or removed.
    return PlayerMappedKeys.FindByPredicate([MappingName](const FKeyMappingRow& Row)
                                            { return Row.MappingName == MappingName; });
}

const FPlayerKeyMapping* UEnhancedPlayerMappableKeyProfile::FindKeyMapping(FName MappingName,
                                                                           EPlayerMappableKeySlot Slot) const
{
    const FKeyMappingRow* Row = FindKeyMappingRow(MappingName);
    return Row ? Row->Mappings.FindByPredicate([Slot](const FPlayerKeyMapping& Mapping)
                                               { return Mapping.Slot == Slot; })
               : nullptr;
}

FPlayerKeyMapping* UEnhancedPlayerMappableKeyProfile::FindKeyMappingMutable(FName MappingName,
                                                                            EPlayerMappableKeySlot Slot)
{
    // Casting const away is sound here because this method is itself non-const, so the profile may
    // be changed.
    return const_cast<FPlayerKeyMapping*>(FindKeyMapping(MappingName, Slot));
}

// Adding a row can move the others, so references to rows or mappings taken earlier must not be
// used after this call.
FKeyMappingRow& UEnhancedPlayerMappableKeyProfile::FindOrAddRow(FName MappingName)
{
    if (const FKeyMappingRow* Row = FindKeyMappingRow(MappingName))
    {
        return *const_cast<FKeyMappingRow*>(Row);
    }
    FKeyMappingRow& Row = PlayerMappedKeys.AddDefaulted_GetRef();
    Row.MappingName = MappingName;
    return Row;
}

// ---- Settings ---------------------------------------------------------------------------------

void UEnhancedInputUserSettings::PostInitProperties()
{
    Super::PostInitProperties();
    // Every settings object has a profile of its own (none is copied from the class default).
    ActiveKeyProfile = nullptr;
    // The class default object stays without a profile, one reason why the methods below test
    // ActiveKeyProfile before using it.
    if (!HasAnyFlags(RF_ClassDefaultObject))
    {
        ActiveKeyProfile = NewObject<UEnhancedPlayerMappableKeyProfile>(this, FName(TEXT("DefaultProfile")));
    }
}

// Answers true only when the context is newly registered. A null or already registered context
// changes nothing, so keys the player has set survive a repeated call.
bool UEnhancedInputUserSettings::RegisterInputMappingContext(const UInputMappingContext* Context)
{
    if (!Context || IsMappingContextRegistered(Context))
    {
        return false;
    }
    RegisteredMappingContexts.Add(const_cast<UInputMappingContext*>(Context));
    if (!ActiveKeyProfile)
    {
        return true;
    }
    // Slots count the mappings of one name within the context, as the player's keys are applied;
    // a slot that another context gave the name first keeps that context's key.
    TMap<FName, int32> SlotsByName;
    for (const FEnhancedActionKeyMapping& Mapping : Context->GetMappings())
    {
        if (!Mapping.IsPlayerMappable())
        {
            continue;
        }
        // If a context maps one name to Space and then to Enter, the count gives Space slot 0 and
        // Enter slot 1. Had another context already filled slot 0 for that name, only Enter would
        // be added.
        int32& SlotIndex = SlotsByName.FindOrAdd(Mapping.GetMappingName());
        // The count rises even when the slot is skipped below, so the next mapping of the name
        // still gets its own position.
        const auto Slot = static_cast<EPlayerMappableKeySlot>(SlotIndex++);
        // A count that has reached Unspecified has run out of real slots, and further mappings of
        // the name cannot be changed by the player.
        if (Slot >= EPlayerMappableKeySlot::Unspecified ||
            ActiveKeyProfile->FindKeyMapping(Mapping.GetMappingName(), Slot))
        {
            continue;
        }
        FPlayerKeyMapping& Added =
            ActiveKeyProfile->FindOrAddRow(Mapping.GetMappingName()).Mappings.AddDefaulted_GetRef();
        Added.MappingName = Mapping.GetMappingName();
        Added.Slot = Slot;
        // Both keys start out equal: the player's choice overwrites CurrentKey, and DefaultKey is
        // what unmapping and resetting restore.
        Added.DefaultKey = Mapping.Key;
        Added.CurrentKey = Mapping.Key;
        Added.AssociatedInputAction = Mapping.Action;
    }
    return true;
}

bool UEnhancedInputUserSettings::IsMappingContextRegistered(const UInputMappingContext* Context) const
{
    return Context && RegisteredMappingContexts.Contains(const_cast<UInputMappingContext*>(Context));
}

// Asks the registered contexts and not the profile, so a name counts even if none of its mappings
// received a slot.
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

// The checks run before anything is changed, so a refusal leaves the profile as it was and adds a
// single tag. FailureReason is only added to; tags the caller left in it remain.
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
    if (!IsMappingNameRegistered(InArgs.MappingName) || !ActiveKeyProfile)
    {
        FailureReason.AddTag(TAG_NoMatchingMappings);
        return false;
    }
    // A caller that names no slot means the first one.
    const EPlayerMappableKeySlot Slot =
        InArgs.Slot == EPlayerMappableKeySlot::Unspecified ? EPlayerMappableKeySlot::First : InArgs.Slot;
    if (FPlayerKeyMapping* Mapping = ActiveKeyProfile->FindKeyMappingMutable(InArgs.MappingName, Slot))
    {
        Mapping->CurrentKey = InArgs.NewKey;
        return true;
    }
    // A slot no context maps holds the player's key alone, for the action of the name's first slot.
    FKeyMappingRow& Row = ActiveKeyProfile->FindOrAddRow(InArgs.MappingName);
    // DefaultKey is left unset on purpose of the later calls: an entry without a valid default is
    // one the player added, and unmapping or resetting removes it instead of restoring a key.
    FPlayerKeyMapping Added;
    Added.MappingName = InArgs.MappingName;
    Added.Slot = Slot;
    Added.CurrentKey = InArgs.NewKey;
    // The row may have just been created and be empty, in which case there is no action to take
    // over.
    Added.AssociatedInputAction = Row.Mappings.IsEmpty() ? nullptr : Row.Mappings[0].AssociatedInputAction;
    Row.Mappings.Add(Added);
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
    FPlayerKeyMapping* Mapping =
        ActiveKeyProfile ? ActiveKeyProfile->FindKeyMappingMutable(InArgs.MappingName, InArgs.Slot) : nullptr;
    // A name or slot without an entry is not reported as a failure; there is simply nothing to
    // undo.
    if (!Mapping)
    {
        return;
    }
    Mapping->CurrentKey = Mapping->DefaultKey;
    // An entry with default E and current key F is back at E by now and stays. One the player
    // added has no default to return to, so it is removed from its row, after which Mapping must
    // not be used.
    if (!Mapping->DefaultKey.IsValid())
    {
        ActiveKeyProfile->FindOrAddRow(InArgs.MappingName)
            .Mappings.RemoveAll([Slot = InArgs.Slot](const FPlayerKeyMapping& Each)
                                { return Each.Slot == Slot; });
    }
}

void UEnhancedInputUserSettings::ResetAllPlayerKeys()
{
    if (!ActiveKeyProfile)
    {
        return;
    }
    for (FKeyMappingRow& Row : ActiveKeyProfile->PlayerMappedKeys)
    {
        // Entries the player added go first, so the loop below only restores valid defaults.
        Row.Mappings.RemoveAll([](const FPlayerKeyMapping& Mapping)
                               { return !Mapping.DefaultKey.IsValid(); });
        for (FPlayerKeyMapping& Mapping : Row.Mappings)
        {
            Mapping.CurrentKey = Mapping.DefaultKey;
        }
    }
}

// Answers a key only for an entry the player customised; Invalid tells the rebuild to keep the
// context's own key. Returning the default instead would be wrong when two contexts share a name,
// since the slot holds the default of the context registered first and would override the key of
// the other.
FKey UEnhancedInputUserSettings::FindMappedKey(FName MappingName, EPlayerMappableKeySlot Slot) const
{
    const FPlayerKeyMapping* Mapping =
        ActiveKeyProfile ? ActiveKeyProfile->FindKeyMapping(MappingName, Slot) : nullptr;
    return Mapping && Mapping->IsCustomized() ? Mapping->CurrentKey : EKeys::Invalid;
}
