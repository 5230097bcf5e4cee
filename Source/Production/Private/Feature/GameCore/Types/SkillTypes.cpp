/*
 * Registers the skill types for reflection and implements SkillCharacterData, the record of which
 * skills a character owns and which are equipped. Instant, ignite and charm skills sit in arrays
 * where the index is the slot and an empty tag means a free slot, while passive skills and
 * temporary charms are plain lists. Ownership and equipment are separate: equipping doesn't check
 * ownership, and removing an owned skill doesn't empty its slots. RemoveTemporarySkills is the
 * method that clears both together. The fixed slot arrays need their full length before use, which
 * the Clear methods give them.
 */
#include "Feature/GameCore/Types/SkillTypes.h"

#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Media/MediaSource.h"
#include "UObject/Reflection.h"

namespace
{
// Used for most structs in this file; SkillCountInfo sets its own flags instead.
constexpr EPropertyFlags SavedFlags = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_ENUM(EPlayerCurrencyType, "/Script/Production")
{
    Enum.Value(EPlayerCurrencyType::Exp, "Exp");
    Enum.Value(EPlayerCurrencyType::RunExp, "RunExp");
}

IMPLEMENT_ENUM(EQuickShotProjectileType, "/Script/Production")
{
    Enum.Value(EQuickShotProjectileType::QuickShot, "QuickShot");
    Enum.Value(EQuickShotProjectileType::SpiritRush, "SpiritRush");
    Enum.Value(EQuickShotProjectileType::YulaiPalm, "YulaiPalm");
    Enum.Value(EQuickShotProjectileType::Max, "Max");
}

IMPLEMENT_ENUM(ESkillType, "/Script/Production")
{
    Enum.Value(ESkillType::None, "None");
    Enum.Value(ESkillType::Instant, "Instant");
    Enum.Value(ESkillType::IgniteSkill, "IgniteSkill");
    // Passive covers both kinds in EPassiveSkillType, so telling a charm from a permanent passive
    // takes that second enum.
    Enum.Value(ESkillType::Passive, "Passive");
}

IMPLEMENT_ENUM(ESkillMenuPage, "/Script/Production")
{
    Enum.Value(ESkillMenuPage::Instant, "Instant");
    Enum.Value(ESkillMenuPage::Ignite, "Ignite");
    Enum.Value(ESkillMenuPage::Charm, "Charm");
    Enum.Value(ESkillMenuPage::InnerPower, "InnerPower");
    Enum.Value(ESkillMenuPage::Max, "Max");
}

IMPLEMENT_ENUM(EPassiveSkillType, "/Script/Production")
{
    Enum.Value(EPassiveSkillType::Permanent, "Permanent");
    Enum.Value(EPassiveSkillType::Charm, "Charm");
    Enum.Value(EPassiveSkillType::Max, "Max");
}

IMPLEMENT_ENUM(ECharmRarity, "/Script/Production")
{
    Enum.Value(ECharmRarity::Common, "Common");
    Enum.Value(ECharmRarity::Rare, "Rare");
    Enum.Value(ECharmRarity::Epic, "Epic");
    Enum.Value(ECharmRarity::Max, "Max");
}

IMPLEMENT_ENUM(ESkillAddResult, "/Script/Production")
{
    Enum.Value(ESkillAddResult::OnSuccess, "OnSuccess");
    Enum.Value(ESkillAddResult::OnFailure, "OnFailure");
}

IMPLEMENT_ENUM(ESkillRemoveResult, "/Script/Production")
{
    Enum.Value(ESkillRemoveResult::OnSuccess, "OnSuccess");
    Enum.Value(ESkillRemoveResult::OnFailure, "OnFailure");
}

IMPLEMENT_STRUCT(SkillLevelInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ExpCost, SavedFlags);
    REFLECT_PROPERTY(Struct, UnlockRequiredHasSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, MediaSource, SavedFlags);
    REFLECT_PROPERTY(Struct, SkillLevelDescription, SavedFlags);
    REFLECT_PROPERTY(Struct, SkillLevelUpgradeDescription, SavedFlags);
}

IMPLEMENT_STRUCT(SkillCountInfo, "/Script/Production")
{
    // Without CPF_Edit the two counts can be read in Blueprints but not set in the editor's
    // property panels.
    REFLECT_PROPERTY(Struct, SkillCount, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, SkillTotal, CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(OwnedSkillData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SkillTag, SavedFlags);
    REFLECT_PROPERTY(Struct, SkillLevel, SavedFlags);
    REFLECT_PROPERTY(Struct, bIsTemporary, SavedFlags);
    REFLECT_PROPERTY(Struct, bReadInfo, SavedFlags);
}

IMPLEMENT_STRUCT(SkillCharacterData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, OwnedSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, EquippedInstantSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, EquippedIgniteSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, EquippedPassiveSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, PlayedUnlockAnimSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, EquippedCharmPassiveSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, TemporaryEquippedCharmPassiveSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, DiscoverySkills, SavedFlags);
}

FGameplayTag SkillCharacterData::GetEquippedInstantSkill(int32 SlotIndex) const
{
    // Both tests are needed: the first holds the index to two slots, the second covers an array
    // shorter than that. Anything outside gives an empty tag, the same answer as a free slot.
    return SlotIndex >= 0 && SlotIndex < 2 && EquippedInstantSkills.IsValidIndex(SlotIndex)
               ? EquippedInstantSkills[SlotIndex]
               : FGameplayTag();
}

namespace
{
// These sizes are repeated as plain numbers in GetEquippedInstantSkill, ClearInstantSkill,
// ClearIgniteSkill and RemoveTemporarySkills, so a change here has to be made there too.
constexpr int32 RecordInstantSlots = 2;
constexpr int32 RecordIgniteSlots = 3;
constexpr int32 RecordCharmSlots = 4;

// Returns the lowest slot below Limit that holds the tag, or INDEX_NONE if none does. An invalid
// tag gets 0 before the slots are searched.
int32 FirstSlotHolding(const TArray<FGameplayTag>& Slots, const FGameplayTag& SkillTag, int32 Limit)
{
    if (!SkillTag.IsValid())
    {
        return 0;
    }
    for (int32 Index = 0; Index < FMath::Min(Limit, Slots.Num()); ++Index)
    {
        if (Slots[Index] == SkillTag)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

// Empties every slot (or, with bFirstOnly, the first) below Limit that holds the tag.
void EmptySlotsHolding(TArray<FGameplayTag>& Slots, const FGameplayTag& SkillTag, int32 Limit, bool bFirstOnly)
{
    // The smaller of the two bounds keeps the loop inside a short array and also leaves entries at
    // or beyond Limit untouched.
    for (int32 Index = 0; Index < FMath::Min(Limit, Slots.Num()); ++Index)
    {
        if (Slots[Index] == SkillTag)
        {
            Slots[Index] = FGameplayTag();
            if (bFirstOnly)
            {
                return;
            }
        }
    }
}

// Succeeds for any index the array has, even if that slot was already empty, so true doesn't mean
// a skill was taken off.
bool EmptySlot(TArray<FGameplayTag>& Slots, int32 SlotIndex)
{
    if (!Slots.IsValidIndex(SlotIndex))
    {
        return false;
    }
    Slots[SlotIndex] = FGameplayTag();
    return true;
}

// Picks the array a charm call works on and returns it by reference, so changes land in the
// record. The index may still be outside the array, and callers test it afterwards.
TArray<FGameplayTag>& CharmTarget(SkillCharacterData& Record, bool bIsTemporary, int32 SlotIndex)
{
    if (bIsTemporary)
    {
        return Record.TemporaryEquippedCharmPassiveSkills;
    }
    TArray<FGameplayTag>& Slots = Record.EquippedCharmPassiveSkills;
    // Grows the array to all four slots when the index is a real slot that is not there yet. With
    // an empty array, slot 2 makes four empty entries, while slot 4 changes nothing and fails the
    // caller's index test. Existing charms keep their places.
    if (SlotIndex >= Slots.Num() && SlotIndex < RecordCharmSlots)
    {
        Slots.SetNum(RecordCharmSlots);
    }
    return Slots;
}

// The exchange both slot kinds share: the second's skill goes to the first, then the first's to
// the second; an empty side empties the other slot.
template <class FEquip>
bool SwapThroughEquip(TArray<FGameplayTag>& Slots, int32 First, int32 Second, FEquip&& Equip)
{
    // Both tags are copied before anything changes, because Equip empties the slot a skill came
    // from. With A in slot 0 and B in slot 1, equipping B in 0 leaves slot 1 empty, and the saved
    // A then goes there.
    const FGameplayTag InFirst = Slots.IsValidIndex(First) ? Slots[First] : FGameplayTag();
    const FGameplayTag InSecond = Slots.IsValidIndex(Second) ? Slots[Second] : FGameplayTag();
    if (InSecond.IsValid())
    {
        if (!Equip(First, InSecond))
        {
            return false;
        }
    }
    else
    {
        EmptySlot(Slots, First);
    }
    return InFirst.IsValid() ? Equip(Second, InFirst) : EmptySlot(Slots, Second);
}
} // namespace

FGameplayTag SkillCharacterData::GetEquippedIgniteSkillTagFromSlot(int32 SlotIndex) const
{
    return SlotIndex >= 0 && SlotIndex < RecordIgniteSlots && EquippedIgniteSkills.IsValidIndex(SlotIndex)
               ? EquippedIgniteSkills[SlotIndex]
               : FGameplayTag();
}

int32 SkillCharacterData::GetEquippedInstantSkillSlotIndex(const FGameplayTag& SkillTag) const
{
    return FirstSlotHolding(EquippedInstantSkills, SkillTag, RecordInstantSlots);
}

int32 SkillCharacterData::GetEquippedIgniteSkillSlotIndex(const FGameplayTag& SkillTag) const
{
    return FirstSlotHolding(EquippedIgniteSkills, SkillTag, RecordIgniteSlots);
}

// Puts the skill in one slot and takes it out of the other, so it never fills both. With A and B
// equipped, placing A in slot 1 leaves slot 0 empty and drops B.
bool SkillCharacterData::EquipInstantSkill(int32 SlotIndex, const FGameplayTag& SkillTag)
{
    // Tested before anything is unequipped, so a slot number outside the range leaves the record
    // as it was.
    if (SlotIndex < 0 || SlotIndex >= RecordInstantSlots)
    {
        return false;
    }
    UnequipInstantSkillByTag(SkillTag);
    if (!EquippedInstantSkills.IsValidIndex(SlotIndex))
    {
        return false;
    }
    // An invalid tag is accepted and simply empties the slot.
    EquippedInstantSkills[SlotIndex] = SkillTag;
    return true;
}

bool SkillCharacterData::EquipIgniteSkill(int32 SlotIndex, const FGameplayTag& SkillTag)
{
    // The array is not grown here, so it must already have its slots, as after
    // ClearEquippedIgniteSkills. On failure nothing has changed yet.
    if (!EquippedIgniteSkills.IsValidIndex(SlotIndex))
    {
        return false;
    }
    // Takes the skill out of its old slot first. Done after the assignment, this could empty the
    // slot just filled. With A, B and C equipped, placing A in slot 2 gives an empty slot, B and
    // A.
    EmptySlotsHolding(EquippedIgniteSkills, SkillTag, RecordIgniteSlots, true);
    EquippedIgniteSkills[SlotIndex] = SkillTag;
    return true;
}

bool SkillCharacterData::EquipPassiveSkill(const FGameplayTag& SkillTag)
{
    // A skill already in the list is not added twice, and the call still returns true.
    EquippedPassiveSkills.AddUnique(SkillTag);
    return true;
}

bool SkillCharacterData::EquipCharmPassiveSkill(bool bIsTemporary, int32 SlotIndex, const FGameplayTag& SkillTag)
{
    // Looks in both charm lists, so a charm can't be equipped as normal and temporary at once. It
    // also refuses a move to another slot: use SwapCharmSkills or unequip the charm first.
    if (IsCharmEquipped(SkillTag))
    {
        return false;
    }
    TArray<FGameplayTag>& Target = CharmTarget(*this, bIsTemporary, SlotIndex);
    // For temporary charms only an existing entry can be replaced; EquipTemporaryCharmPassiveSkill
    // is what adds entries.
    if (!Target.IsValidIndex(SlotIndex))
    {
        return false;
    }
    Target[SlotIndex] = SkillTag;
    return true;
}

bool SkillCharacterData::EquipTemporaryCharmPassiveSkill(const FGameplayTag& SkillTag)
{
    if (IsCharmEquipped(SkillTag))
    {
        return false;
    }
    TemporaryEquippedCharmPassiveSkills.Add(SkillTag);
    return true;
}

bool SkillCharacterData::UnequipInstantSkill(int32 SlotIndex)
{
    return EmptySlot(EquippedInstantSkills, SlotIndex);
}

bool SkillCharacterData::UnequipInstantSkillByTag(const FGameplayTag& SkillTag)
{
    if (!SkillTag.IsValid())
    {
        return false;
    }
    // Clears every matching slot, where the ignite version stops at the first. The result is true
    // for any valid tag, whether or not a slot held it.
    EmptySlotsHolding(EquippedInstantSkills, SkillTag, RecordInstantSlots, false);
    return true;
}

bool SkillCharacterData::UnequipIgniteSkill(int32 SlotIndex)
{
    return EmptySlot(EquippedIgniteSkills, SlotIndex);
}

bool SkillCharacterData::UnequipIgniteSkillByTag(const FGameplayTag& SkillTag)
{
    if (!SkillTag.IsValid())
    {
        return false;
    }
    EmptySlotsHolding(EquippedIgniteSkills, SkillTag, RecordIgniteSlots, true);
    return true;
}

bool SkillCharacterData::UnequipPassiveSkill(const FGameplayTag& SkillTag)
{
    if (!SkillTag.IsValid())
    {
        return false;
    }
    RemovePassiveSkill(SkillTag);
    return true;
}

bool SkillCharacterData::UnequipCharmPassiveSkill(bool bIsTemporary, int32 SlotIndex)
{
    // An entry that holds no charm has nothing to take off: refused, so a caller showing the
    // slots knows nothing changed.
    TArray<FGameplayTag>& Target = CharmTarget(*this, bIsTemporary, SlotIndex);
    // The index is checked before the entry is read, and the order of these tests keeps it that
    // way.
    return Target.IsValidIndex(SlotIndex) && Target[SlotIndex].IsValid() && EmptySlot(Target, SlotIndex);
}

bool SkillCharacterData::SwapInstantSkills(int32 FirstSlotIndex, int32 SecondSlotIndex)
{
    // Passing EquipInstantSkill in keeps its slot range and its rule against duplicates in force
    // during the exchange.
    return SwapThroughEquip(EquippedInstantSkills, FirstSlotIndex, SecondSlotIndex,
                            [this](int32 Slot, const FGameplayTag& Tag) { return EquipInstantSkill(Slot, Tag); });
}

bool SkillCharacterData::SwapIgniteSkills(int32 FirstSlotIndex, int32 SecondSlotIndex)
{
    return SwapThroughEquip(EquippedIgniteSkills, FirstSlotIndex, SecondSlotIndex,
                            [this](int32 Slot, const FGameplayTag& Tag) { return EquipIgniteSkill(Slot, Tag); });
}

bool SkillCharacterData::SwapCharmSkills(int32 FirstSlotIndex, int32 SecondSlotIndex)
{
    const auto InRange = [this](int32 Index)
    { return Index >= 0 && Index < RecordCharmSlots && EquippedCharmPassiveSkills.IsValidIndex(Index); };
    if (!InRange(FirstSlotIndex) || !InRange(SecondSlotIndex))
    {
        return false;
    }
    // Exchanges the entries directly, because EquipCharmPassiveSkill would refuse a charm that is
    // still in its other slot. An empty slot on either side works too.
    Swap(EquippedCharmPassiveSkills[FirstSlotIndex], EquippedCharmPassiveSkills[SecondSlotIndex]);
    return true;
}

void SkillCharacterData::ClearEquippedInstantSkills()
{
    // Reset comes first because SetNum alone would keep the old tags. The result is two empty
    // slots, not an empty array, as EquipInstantSkill needs an existing index.
    EquippedInstantSkills.Reset();
    EquippedInstantSkills.SetNum(RecordInstantSlots);
}

void SkillCharacterData::ClearEquippedIgniteSkills()
{
    EquippedIgniteSkills.Reset();
    EquippedIgniteSkills.SetNum(RecordIgniteSlots);
}

// Clears passive skills and both charm lists. Only the normal charms get their four slots back;
// the other two are lists that grow as skills are added.
void SkillCharacterData::ClearEquippedPassiveSkills()
{
    EquippedPassiveSkills.Reset();
    EquippedCharmPassiveSkills.Reset();
    EquippedCharmPassiveSkills.SetNum(RecordCharmSlots);
    TemporaryEquippedCharmPassiveSkills.Reset();
}

bool SkillCharacterData::IsOwnedSkill(const FGameplayTag& SkillTag) const
{
    if (!SkillTag.IsValid())
    {
        return false;
    }
    for (const OwnedSkillData& Owned : OwnedSkills)
    {
        if (Owned.SkillTag == SkillTag)
        {
            return true;
        }
    }
    return false;
}

// The result points into OwnedSkills and is good only until that array changes. It is null for an
// invalid tag or a skill that is not owned.
const OwnedSkillData* SkillCharacterData::FindOwnedSkill(const FGameplayTag& SkillTag) const
{
    if (!SkillTag.IsValid())
    {
        return nullptr;
    }
    for (const OwnedSkillData& Owned : OwnedSkills)
    {
        if (Owned.SkillTag == SkillTag)
        {
            return &Owned;
        }
    }
    return nullptr;
}

void SkillCharacterData::ClearInstantSkill(const FGameplayTag& SkillTag)
{
    if (!SkillTag.IsValid())
    {
        return;
    }
    constexpr int32 InstantSlots = 2;
    for (int32 Index = 0; Index < InstantSlots && Index < EquippedInstantSkills.Num(); ++Index)
    {
        if (EquippedInstantSkills[Index] == SkillTag)
        {
            EquippedInstantSkills[Index] = FGameplayTag();
        }
    }
}

// Returns false only when the skill sits in the fixed slot, index 2, and so stays equipped. A
// skill that is in no slot counts as cleared. UnequipIgniteSkillByTag makes no such exception.
bool SkillCharacterData::ClearIgniteSkill(const FGameplayTag& SkillTag)
{
    if (!SkillTag.IsValid())
    {
        return true;
    }
    constexpr int32 IgniteSlots = 3;
    constexpr int32 FixedIgniteSlot = 2;
    for (int32 Index = 0; Index < IgniteSlots && Index < EquippedIgniteSkills.Num(); ++Index)
    {
        if (EquippedIgniteSkills[Index] != SkillTag)
        {
            continue;
        }
        if (Index == FixedIgniteSlot)
        {
            return false;
        }
        EquippedIgniteSkills[Index] = FGameplayTag();
        return true;
    }
    return true;
}

void SkillCharacterData::RemovePassiveSkill(const FGameplayTag& SkillTag)
{
    if (SkillTag.IsValid())
    {
        EquippedPassiveSkills.Remove(SkillTag);
    }
}

int32 SkillCharacterData::GetCharmSlotOfSkill(const FGameplayTag& SkillTag) const
{
    // Searches the normal charm slots only, so a charm equipped as temporary gives INDEX_NONE even
    // though IsCharmEquipped finds it.
    return SkillTag.IsValid() ? EquippedCharmPassiveSkills.Find(SkillTag) : INDEX_NONE;
}

// Removes the ownership entry alone. Slots that hold the skill keep it, so a caller that wants it
// gone completely must clear those as well.
bool SkillCharacterData::RemoveOwnedSkill(const FGameplayTag& SkillTag)
{
    if (!SkillTag.IsValid())
    {
        return false;
    }
    for (int32 Index = 0; Index < OwnedSkills.Num(); ++Index)
    {
        if (OwnedSkills[Index].SkillTag == SkillTag)
        {
            OwnedSkills.RemoveAt(Index);
            return true;
        }
    }
    return false;
}

// Adds the skill or updates the entry it already has, so a tag has one entry. An update overwrites
// both the level and the temporary mark: a permanent skill at level 2 added again with 3 and true
// becomes a temporary one at level 3. The read mark of an existing entry is kept.
bool SkillCharacterData::AddOwnedSkill(const FGameplayTag& SkillTag, int32 SkillLevel, bool bIsTemporary)
{
    if (!SkillTag.IsValid())
    {
        return false;
    }
    OwnedSkillData* Entry = OwnedSkills.FindByPredicate([&SkillTag](const OwnedSkillData& Owned)
                                                        { return Owned.SkillTag == SkillTag; });
    if (!Entry)
    {
        Entry = &OwnedSkills.AddDefaulted_GetRef();
        Entry->SkillTag = SkillTag;
    }
    Entry->SkillLevel = SkillLevel;
    Entry->bIsTemporary = bIsTemporary;
    return true;
}

bool SkillCharacterData::IsCharmEquipped(const FGameplayTag& SkillTag) const
{
    // The tag isn't tested for validity, so an invalid one matches a free slot and counts as
    // equipped.
    return EquippedCharmPassiveSkills.Contains(SkillTag) ||
           TemporaryEquippedCharmPassiveSkills.Contains(SkillTag);
}

bool SkillCharacterData::MarkOwnedSkillRead(const FGameplayTag& SkillTag)
{
    OwnedSkillData* Entry = SkillTag.IsValid()
                                ? OwnedSkills.FindByPredicate([&SkillTag](const OwnedSkillData& Owned)
                                                              { return Owned.SkillTag == SkillTag; })
                                : nullptr;
    // Returns true only when the mark changes from unread to read, so a second call for the same
    // skill gives false.
    if (!Entry || Entry->bReadInfo)
    {
        return false;
    }
    Entry->bReadInfo = true;
    return true;
}

void SkillCharacterData::AddPlayedUnlockAnimSkill(const FGameplayTag& SkillTag)
{
    if (SkillTag.IsValid())
    {
        PlayedUnlockAnimSkills.AddUnique(SkillTag);
    }
}

TArray<OwnedSkillData> SkillCharacterData::GetOwnedIgniteSkills() const
{
    TArray<OwnedSkillData> Ignite;
    for (const OwnedSkillData& Owned : OwnedSkills)
    {
        // MatchesTag accepts the ignite tag and any tag below it. The entries are copied out, so
        // changing them doesn't change the record.
        if (Owned.SkillTag.MatchesTag(TAG_Player_Skill_IgniteSkill))
        {
            Ignite.Add(Owned);
        }
    }
    return Ignite;
}

// Ends all temporary skills: it drops temporary charms, removes temporary ownership along with
// instant and passive equipment, then empties ignite slots by ownership. Normal charm slots are
// not touched.
void SkillCharacterData::RemoveTemporarySkills()
{
    constexpr int32 IgniteSlots = 3;
    TemporaryEquippedCharmPassiveSkills.Reset();
    // Brings the array to exactly three slots, adding empty ones or cutting extra ones, while the
    // tags already in those slots stay.
    EquippedIgniteSkills.SetNum(IgniteSlots);
    // Runs from the end because RemoveAt shifts later entries down; going forward, the entry after
    // a removed one would be skipped.
    for (int32 Index = OwnedSkills.Num() - 1; Index >= 0; --Index)
    {
        if (!OwnedSkills[Index].bIsTemporary)
        {
            continue;
        }
        const FGameplayTag Tag = OwnedSkills[Index].SkillTag;
        ClearInstantSkill(Tag);
        RemovePassiveSkill(Tag);
        OwnedSkills.RemoveAt(Index);
    }
    // Has to follow the loop above, since temporary skills count as owned until they are removed
    // there. If X was temporary, Y is permanent and Z isn't owned, slots X, Y, Z become empty, Y,
    // empty. The fixed slot gets no exception here.
    for (FGameplayTag& Slot : EquippedIgniteSkills)
    {
        if (Slot.IsValid() && !IsOwnedSkill(Slot))
        {
            Slot = FGameplayTag();
        }
    }
}
