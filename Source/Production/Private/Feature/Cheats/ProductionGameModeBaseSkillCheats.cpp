/*
 * Grants, removes, equips and unequips skills from the console by way of the skill manager, and
 * gives a charm to a live roguelike run. Slot range, skill kind and ownership are checked here
 * where a cheat needs them, so that the answer can name the reason for a refusal. The manager's
 * own result then chooses between the success and the failure text. Equipping into a locked
 * instant or charm slot first opens extra slots and puts the earlier count back if the equip
 * fails. The bulk unlocks draw their tags from a data table filtered by passive type.
 */
#include "Feature/Cheats/ProductionGameModeBase.h"

#include "Blueprint/UserWidget.h"
#include "Data/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/HitResult.h"
#include "Engine/LatentActionManager.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Narrative/DeathQuoteInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "GameplayTagsManager.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/Optional.h"
#include "SaveGame/SaveGameSlots.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"
#include <limits>

// ---- Skills ------------------------------------------------------------------------------------------
// Each skill cheat answers what it changed, or why it changed nothing; a refused equip leaves every
// slot count as it found it.

namespace
{
// Meant for answers where the tag itself may be what is wrong, since an invalid tag has no useful
// name to print. Once a lookup or an ownership test has accepted the tag, the cheats use ToString
// directly.
FString TagText(const FGameplayTag& Tag)
{
    return Tag.IsValid() ? Tag.ToString() : FString(TEXT("(no known tag)"));
}

// Takes the number of slots, not the last index: with a Count of 3 and slot 5 the text says there
// is no slot 5 and gives slots 0 to 2.
FString SlotRange(const TCHAR* Kind, int32 SlotIndex, int32 Count)
{
    return FString::Printf(TEXT("there is no %s slot %d (slots 0 to %d); nothing was changed"), Kind,
                           SlotIndex, Count - 1);
}
} // namespace

// Answers the refusal itself, so callers only return on null. The result is looked up anew for
// each command and not kept.
USkillManagerSubsystem* AProductionGameModeBase::SkillCheatTarget(const TCHAR* Command) const
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Skills)
    {
        Answer(Command, TEXT("this world has no skill manager; nothing was changed"));
    }
    return Skills;
}

void AProductionGameModeBase::AddOwnedSkill(FGameplayTag SkillTag, int32 SkillLevel)
{
    USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("AddOwnedSkill"));
    if (!Skills)
    {
        return;
    }
    // The catalogue entry has to be found before the level is checked, because the highest level
    // comes from it.
    const USkillInfo* Info = Skills->GetSkillInfo(SkillTag);
    if (!Info)
    {
        Answer(
            TEXT("AddOwnedSkill"),
            FString::Printf(TEXT("%s is no skill of the catalogue; nothing was added"), *TagText(SkillTag)));
        return;
    }
    // Both ends are allowed: for a skill whose highest level is 3, levels 0 to 3 pass, while -1
    // and 4 are refused.
    if (SkillLevel < 0 || SkillLevel > Info->GetMaxSkillLevel())
    {
        Answer(TEXT("AddOwnedSkill"),
               FString::Printf(TEXT("%s has levels 0 to %d, not %d; nothing was added"), *SkillTag.ToString(),
                               Info->GetMaxSkillLevel(), SkillLevel));
        return;
    }
    // The skill is added while the answer's text is being chosen, so this one expression both
    // makes the change and reports it. Tag and level have passed their checks by now, which is why
    // a failure is put down to the progression not being loaded.
    Answer(
        TEXT("AddOwnedSkill"),
        Skills->AddOwnedSkill(SkillTag, SkillLevel, false)
            ? FString::Printf(TEXT("the player owns %s at level %d"), *SkillTag.ToString(), SkillLevel)
            : FString::Printf(TEXT("%s could not be added (no loaded progression)"), *SkillTag.ToString()));
}

void AProductionGameModeBase::RemoveOwnedSkill(FGameplayTag SkillTag)
{
    if (USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("RemoveOwnedSkill")))
    {
        // The removal runs as the condition that picks the format string. Both texts must keep
        // exactly one %s, because they share the argument list.
        Answer(TEXT("RemoveOwnedSkill"), FString::Printf(Skills->RemoveOwnedSkill(SkillTag)
                                                             ? TEXT("%s is no longer owned")
                                                             : TEXT("the player does not own %s; nothing was "
                                                                    "removed"),
                                                         *TagText(SkillTag)));
    }
}

void AProductionGameModeBase::ClearOwnedSkills()
{
    if (USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("ClearOwnedSkills")))
    {
        // Counted before the clearing; read afterwards, the number would no longer tell how many
        // skills were removed.
        const int32 Owned = Skills->GetAllOwnedSkills().Num();
        Skills->ClearOwnedSkills();
        Answer(TEXT("ClearOwnedSkills"), FString::Printf(TEXT("%d owned skills removed"), Owned));
    }
}

void AProductionGameModeBase::ClearEquippedIgniteSkills()
{
    if (USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("ClearEquippedIgniteSkills")))
    {
        Skills->ClearEquippedIgniteSkills();
        Answer(TEXT("ClearEquippedIgniteSkills"), TEXT("every ignite slot is empty"));
    }
}

void AProductionGameModeBase::ClearEquippedInstantSkills()
{
    if (USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("ClearEquippedInstantSkills")))
    {
        Skills->ClearEquippedInstantSkills();
        Answer(TEXT("ClearEquippedInstantSkills"), TEXT("every instant slot is empty"));
    }
}

void AProductionGameModeBase::ClearEquippedPassiveSkills()
{
    if (USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("ClearEquippedPassiveSkills")))
    {
        Skills->ClearEquippedPassiveSkills();
        Answer(TEXT("ClearEquippedPassiveSkills"), TEXT("no passive skill is equipped"));
    }
}

// Makes the same manager call as ClearEquippedPassiveSkills and differs only in the command name
// it answers with. It does not call RemoveOwnedSkill or ClearOwnedSkills.
void AProductionGameModeBase::LockAllPassiveSkills()
{
    if (USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("LockAllPassiveSkills")))
    {
        Skills->ClearEquippedPassiveSkills();
        Answer(TEXT("LockAllPassiveSkills"), TEXT("no passive skill is equipped"));
    }
}

// Checks the slot first and then that the tag names an ignite skill. Ownership is not asked about
// here, and no slots are opened as they are for instant skills; whatever else can stop the equip
// shows only as a false result from the manager.
void AProductionGameModeBase::EquipIgniteSkill(int32 SkillSlotIndex, FGameplayTag SkillTag)
{
    constexpr const TCHAR* Command = TEXT("EquipIgniteSkill");
    USkillManagerSubsystem* Skills = SkillCheatTarget(Command);
    if (!Skills)
    {
        return;
    }
    if (SkillSlotIndex < 0 || SkillSlotIndex >= USkillManagerSubsystem::IgniteSlotCount)
    {
        Answer(Command, SlotRange(TEXT("ignite"), SkillSlotIndex, USkillManagerSubsystem::IgniteSlotCount));
        return;
    }
    if (!Skills->GetIgniteSkillInfo(SkillTag))
    {
        Answer(Command,
               FString::Printf(TEXT("%s is no ignite skill; nothing was equipped"), *TagText(SkillTag)));
        return;
    }
    Answer(Command, Skills->EquipIgniteSkill(SkillSlotIndex, SkillTag)
                        ? FString::Printf(TEXT("%s in ignite slot %d"), *SkillTag.ToString(), SkillSlotIndex)
                        : FString::Printf(TEXT("%s could not be equipped; nothing was changed"),
                                          *SkillTag.ToString()));
}

// The checks go from slot range to skill kind to ownership, and only after them is anything
// changed. From then on a failure has to undo the slots opened on the way.
void AProductionGameModeBase::EquipInstantSkill(int32 SkillSlotIndex, FGameplayTag SkillTag,
                                                const FString& ShowTutorial)
{
    constexpr const TCHAR* Command = TEXT("EquipInstantSkill");
    USkillManagerSubsystem* Skills = SkillCheatTarget(Command);
    if (!Skills)
    {
        return;
    }
    if (SkillSlotIndex < 0 || SkillSlotIndex >= USkillManagerSubsystem::InstantSlotCount)
    {
        Answer(Command, SlotRange(TEXT("instant"), SkillSlotIndex, USkillManagerSubsystem::InstantSlotCount));
        return;
    }
    if (!Skills->GetInstantSkillInfo(SkillTag))
    {
        Answer(Command,
               FString::Printf(TEXT("%s is no instant skill; nothing was equipped"), *TagText(SkillTag)));
        return;
    }
    if (!Skills->IsSkillOwned(SkillTag, 0))
    {
        Answer(Command, FString::Printf(TEXT("the player does not own %s; nothing was equipped"),
                                        *SkillTag.ToString()));
        return;
    }
    // Slots are bought only for an equip that then happens: a refused one gives them back.
    const int32 ExtraBefore = Skills->GetExtraInstantSlots();
    // Opens one slot at a time and stops as soon as the wanted one is unlocked, so a slot that is
    // open already costs nothing. If each extra slot opens the next index and slots 0 and 1 are
    // open, asking for slot 3 takes two rounds. A result of 0 or less means no more can be had;
    // without that test the loop would never end for a slot that cannot be reached.
    while (!Skills->IsInstantSlotUnlocked(SkillSlotIndex) && Skills->AddExtraInstantSlots(1) > 0)
    {
    }
    // The equip is attempted only when the slot is really open, because the first half of the
    // condition cuts the second off.
    if (!Skills->IsInstantSlotUnlocked(SkillSlotIndex) ||
        !Skills->EquipInstantSkill(SkillSlotIndex, SkillTag))
    {
        // Has to be read before the slot count is put back. Restoring the count can lock the slot
        // again, and the answer would then blame the lock for an equip that failed for another
        // reason.
        const bool bLocked = !Skills->IsInstantSlotUnlocked(SkillSlotIndex);
        // Leaves the manager alone when the loop opened nothing, so a plain failed equip does not
        // write the count again.
        if (Skills->GetExtraInstantSlots() != ExtraBefore)
        {
            Skills->SetExtraInstantSlots(ExtraBefore);
        }
        Answer(Command,
               bLocked ? FString::Printf(TEXT("instant slot %d cannot be unlocked; nothing was changed"),
                                         SkillSlotIndex)
                       : FString::Printf(TEXT("%s could not go into instant slot %d; nothing was changed"),
                                         *SkillTag.ToString(), SkillSlotIndex));
        return;
    }
    // The first-instant-skill tutorial that a hidden equip would mark as handled is not part of
    // the game yet, so ShowTutorial changes nothing.
    (void)ShowTutorial;
    Answer(Command, FString::Printf(TEXT("%s in instant slot %d (%d extra instant slots)"),
                                    *SkillTag.ToString(), SkillSlotIndex, Skills->GetExtraInstantSlots()));
}

void AProductionGameModeBase::EquipPassiveSkill(FGameplayTag SkillTag)
{
    USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("EquipPassiveSkill"));
    if (!Skills)
    {
        return;
    }
    // Ownership is tested separately so that a false result from EquipPassiveSkill below can be
    // answered as a matter of the skill's type.
    if (!Skills->IsSkillOwned(SkillTag, 0))
    {
        Answer(TEXT("EquipPassiveSkill"),
               FString::Printf(TEXT("the player does not own %s; nothing was equipped"), *TagText(SkillTag)));
        return;
    }
    Answer(TEXT("EquipPassiveSkill"), FString::Printf(Skills->EquipPassiveSkill(SkillTag)
                                                          ? TEXT("%s is equipped")
                                                          : TEXT("%s is no permanent passive; nothing was "
                                                                 "equipped"),
                                                      *SkillTag.ToString()));
}

// Serves two targets: a temporary charm, which ignores SlotIndex here, and a regular charm slot,
// which needs a valid index and may have to be unlocked. Ownership and the charm type are required
// for both.
void AProductionGameModeBase::EquipCharmSkill(FGameplayTag SkillTag, bool bIsTemporary, int32 SlotIndex)
{
    constexpr const TCHAR* Command = TEXT("EquipCharmSkill");
    USkillManagerSubsystem* Skills = SkillCheatTarget(Command);
    if (!Skills)
    {
        return;
    }
    if (!Skills->IsSkillOwned(SkillTag, 0))
    {
        Answer(Command,
               FString::Printf(TEXT("the player does not own %s; nothing was equipped"), *TagText(SkillTag)));
        return;
    }
    const UPassiveSkillInfo* Info = Skills->GetPassiveSkillInfo(SkillTag);
    // A skill with no passive information and a passive of another type get the same refusal. The
    // null test must come first, since the type is read through the pointer.
    if (!Info || Info->PassiveSkillType != EPassiveSkillType::Charm)
    {
        Answer(Command, FString::Printf(TEXT("%s is no charm; nothing was equipped"), *SkillTag.ToString()));
        return;
    }
    // Returns before the slot range is checked, so a temporary charm is accepted with any
    // SlotIndex, for example -1.
    if (bIsTemporary)
    {
        Answer(Command, FString::Printf(Skills->EquipTemporaryCharmPassiveSkill(SkillTag)
                                            ? TEXT("%s is worn as a temporary charm")
                                            : TEXT("%s is worn already; nothing was changed"),
                                        *SkillTag.ToString()));
        return;
    }
    if (SlotIndex < 0 || SlotIndex >= USkillManagerSubsystem::CharmSlotCount)
    {
        Answer(Command, SlotRange(TEXT("charm"), SlotIndex, USkillManagerSubsystem::CharmSlotCount));
        return;
    }
    // Remembered before EnsureCharmSlotUnlocked, which may raise the number of extra slots even
    // though the equip after it then fails.
    const int32 ExtraBefore = Skills->GetExtraCharmSlots();
    // Order matters: the slot is unlocked first, and the charm is equipped only if that worked.
    if (Skills->EnsureCharmSlotUnlocked(SlotIndex) &&
        Skills->EquipCharmPassiveSkill(SkillTag, false, SlotIndex))
    {
        Answer(Command, FString::Printf(TEXT("%s in charm slot %d"), *SkillTag.ToString(), SlotIndex));
        return;
    }
    // Reached only when the unlock or the equip failed. Slots opened for this attempt are given
    // back, so that the answer's "nothing was changed" holds.
    if (Skills->GetExtraCharmSlots() != ExtraBefore)
    {
        Skills->SetExtraCharmSlots(ExtraBefore);
    }
    // The combined condition does not keep which half failed, so the text names both possible
    // causes.
    Answer(Command,
           FString::Printf(TEXT("%s could not go into charm slot %d (it is worn already, or the slot "
                                "cannot be unlocked); nothing was changed"),
                           *SkillTag.ToString(), SlotIndex));
}

void AProductionGameModeBase::UnEquipCharmSkill(bool bIsTemporary, int32 SlotIndex)
{
    USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("UnEquipCharmSkill"));
    if (!Skills)
    {
        return;
    }
    // The range applies to regular charm slots only. For a temporary charm the index goes to the
    // manager as given, and an index it cannot use comes back as a false result.
    if (!bIsTemporary && (SlotIndex < 0 || SlotIndex >= USkillManagerSubsystem::CharmSlotCount))
    {
        Answer(TEXT("UnEquipCharmSkill"),
               SlotRange(TEXT("charm"), SlotIndex, USkillManagerSubsystem::CharmSlotCount));
        return;
    }
    // Kind fills the first %s of either text and SlotIndex the %d: a temporary charm at index 2
    // reads "temporary charm 2 is empty now", a regular one "charm slot 2 is empty now".
    const TCHAR* Kind = bIsTemporary ? TEXT("temporary charm") : TEXT("charm slot");
    Answer(TEXT("UnEquipCharmSkill"),
           FString::Printf(Skills->UnequipCharmPassiveSkill(bIsTemporary, SlotIndex)
                               ? TEXT("%s %d is empty now")
                               : TEXT("%s %d holds no charm; nothing was changed"),
                           Kind, SlotIndex));
}

void AProductionGameModeBase::UnequipIgniteSkill(int32 SkillSlotIndex)
{
    USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("UnequipIgniteSkill"));
    if (!Skills)
    {
        return;
    }
    if (SkillSlotIndex < 0 || SkillSlotIndex >= USkillManagerSubsystem::IgniteSlotCount)
    {
        Answer(TEXT("UnequipIgniteSkill"),
               SlotRange(TEXT("ignite"), SkillSlotIndex, USkillManagerSubsystem::IgniteSlotCount));
        return;
    }
    // The slot is asked whether it holds something before it is emptied, and the success text
    // needs both to be true. An empty slot skips the unequip call altogether.
    Answer(TEXT("UnequipIgniteSkill"),
           FString::Printf(Skills->HasEquippedIgniteSkill(SkillSlotIndex) &&
                                   Skills->UnequipIgniteSkill(SkillSlotIndex)
                               ? TEXT("ignite slot %d is empty now")
                               : TEXT("ignite slot %d holds nothing; nothing was changed"),
                           SkillSlotIndex));
}

void AProductionGameModeBase::UnequipInstantSkill(int32 SkillSlotIndex)
{
    USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("UnequipInstantSkill"));
    if (!Skills)
    {
        return;
    }
    if (SkillSlotIndex < 0 || SkillSlotIndex >= USkillManagerSubsystem::InstantSlotCount)
    {
        Answer(TEXT("UnequipInstantSkill"),
               SlotRange(TEXT("instant"), SkillSlotIndex, USkillManagerSubsystem::InstantSlotCount));
        return;
    }
    // Same scheme as for ignite slots: a slot with nothing in it never reaches the unequip call
    // and is answered as holding nothing.
    Answer(TEXT("UnequipInstantSkill"),
           FString::Printf(Skills->HasEquippedInstantSkill(SkillSlotIndex) &&
                                   Skills->UnequipInstantSkill(SkillSlotIndex)
                               ? TEXT("instant slot %d is empty now")
                               : TEXT("instant slot %d holds nothing; nothing was changed"),
                           SkillSlotIndex));
}

void AProductionGameModeBase::UnequipIgniteSkillWithSkillTag(FGameplayTag SkillTag)
{
    USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("UnequipIgniteSkillWithSkillTag"));
    if (!Skills)
    {
        return;
    }
    // Kept in a variable because the answer needs the state from before the change; asked again
    // after the unequip, it would report the skill as never equipped. The manager's unequip call
    // itself is not consulted for a result.
    const bool bEquipped = Skills->HasEquippedIgniteSkillWithSkillTag(SkillTag);
    if (bEquipped)
    {
        Skills->UnequipIgniteSkillWithSkillTag(SkillTag);
    }
    Answer(TEXT("UnequipIgniteSkillWithSkillTag"),
           FString::Printf(bEquipped ? TEXT("%s is unequipped")
                                     : TEXT("%s is in no ignite slot; nothing was "
                                            "changed"),
                           *TagText(SkillTag)));
}

void AProductionGameModeBase::UnequipInstantSkillWithSkillTag(FGameplayTag SkillTag)
{
    USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("UnequipInstantSkillWithSkillTag"));
    if (!Skills)
    {
        return;
    }
    // Taken before the unequip for the same reason as in the ignite version. TagText is used below
    // because a tag that was never valid also ends up in the refusal.
    const bool bEquipped = Skills->HasEquippedInstantSkillWithSkillTag(SkillTag);
    if (bEquipped)
    {
        Skills->UnequipInstantSkillWithSkillTag(SkillTag);
    }
    Answer(TEXT("UnequipInstantSkillWithSkillTag"),
           FString::Printf(bEquipped ? TEXT("%s is unequipped")
                                     : TEXT("%s is in no instant slot; nothing was "
                                            "changed"),
                           *TagText(SkillTag)));
}

// Works by tag alone, as passive skills are not addressed by a slot index in these cheats. The
// earlier state decides both whether the manager is called and which text is given.
void AProductionGameModeBase::UnequipPassiveSkill(FGameplayTag SkillTag)
{
    USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("UnequipPassiveSkill"));
    if (!Skills)
    {
        return;
    }
    const bool bEquipped = Skills->HasEquippedPassiveSkillWithSkillTag(SkillTag);
    if (bEquipped)
    {
        Skills->UnequipPassiveSkill(SkillTag);
    }
    Answer(TEXT("UnequipPassiveSkill"),
           FString::Printf(bEquipped ? TEXT("%s is unequipped")
                                     : TEXT("%s is not equipped; nothing was changed"),
                           *TagText(SkillTag)));
}

// Turns the rows of the passive skill table into tags and keeps those whose catalogue entry has
// the wanted type, in the order the table returns them. Without a skill manager or a table the
// list is empty, so the bulk unlocks then report a count of 0. Rows that name the same tag twice
// are not merged.
TArray<FGameplayTag> AProductionGameModeBase::GetPassiveSkillTagsOfType(EPassiveSkillType Type) const
{
    TArray<FGameplayTag> Tags;
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Skills || !PassiveSkillDataTable)
    {
        return Tags;
    }
    TArray<FGameplayTagTableRow*> Rows;
    PassiveSkillDataTable->GetAllRows<FGameplayTagTableRow>(TEXT("UnlockPassiveSkills"), Rows);
    for (const FGameplayTagTableRow* Row : Rows)
    {
        // The false argument makes an unregistered name give an empty tag instead of raising an
        // error, so one stale row does not disturb the rest of the table.
        const FGameplayTag Tag = FGameplayTag::RequestGameplayTag(Row->Tag, false);
        const UPassiveSkillInfo* Info = Skills->GetPassiveSkillInfo(Tag);
        // Rows without a catalogue entry are skipped silently; the null test also protects the
        // read of the type.
        if (Info && Info->PassiveSkillType == Type)
        {
            Tags.Add(Tag);
        }
    }
    return Tags;
}

void AProductionGameModeBase::UnlockAllCharmPassiveSkills()
{
    USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("UnlockAllCharmPassiveSkills"));
    if (!Skills)
    {
        return;
    }
    int32 Added = 0;
    // The loop runs over a list of its own, returned by value, so adding skills on the way cannot
    // disturb it.
    for (const FGameplayTag& Tag : GetPassiveSkillTagsOfType(EPassiveSkillType::Charm))
    {
        // Counts only the additions the manager reported as done: with five charms in the table
        // and one refused, the answer says 4.
        Added += Skills->AddOwnedSkill(Tag, 0, false) ? 1 : 0;
    }
    Answer(TEXT("UnlockAllCharmPassiveSkills"), FString::Printf(TEXT("%d charms owned at level 0"), Added));
}

// Goes one step further than the charm version: each permanent passive is also equipped, and the
// number answered counts the equips, not the additions.
void AProductionGameModeBase::UnlockAllPassiveSkills()
{
    USkillManagerSubsystem* Skills = SkillCheatTarget(TEXT("UnlockAllPassiveSkills"));
    if (!Skills)
    {
        return;
    }
    int32 Equipped = 0;
    for (const FGameplayTag& Tag : GetPassiveSkillTagsOfType(EPassiveSkillType::Permanent))
    {
        Skills->AddOwnedSkill(Tag, 0, false);
        // Ownership is asked for afresh instead of relying on the result of AddOwnedSkill, so a
        // skill the player had already is equipped and counted even if adding it again was
        // refused. The equip is tried only for an owned skill.
        if (Skills->IsSkillOwned(Tag, 0) && Skills->EquipPassiveSkill(Tag))
        {
            ++Equipped;
        }
    }
    Answer(TEXT("UnlockAllPassiveSkills"),
           FString::Printf(TEXT("%d permanent passives owned at level 0 and equipped"), Equipped));
}

// Goes through the roguelike subsystem instead of the skill manager, so the grant belongs to the
// run and needs a live one; that is checked before the tag is looked at. Ownership of the skill is
// not asked for here.
void AProductionGameModeBase::AddRoguelikeTempCharmSkill(FGameplayTag GameplayTag)
{
    constexpr const TCHAR* Command = TEXT("AddRoguelikeTempCharmSkill");
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    if (!Roguelike || !Roguelike->HasLiveRunState())
    {
        Answer(Command, TEXT("no roguelike run is live; nothing was granted"));
        return;
    }
    // A passive tag the catalogue has no information for is still worn for the run; a tag of
    // another kind, or a permanent passive, is no charm.
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // May be null because there is no skill manager or because the tag has no entry. Neither
    // refuses the grant by itself, as the type is checked only when there is information to check.
    const UPassiveSkillInfo* Info = Skills ? Skills->GetPassiveSkillInfo(GameplayTag) : nullptr;
    if (!USkillManagerSubsystem::IsValidPassiveSkillTag(GameplayTag) ||
        (Info && Info->PassiveSkillType != EPassiveSkillType::Charm))
    {
        Answer(Command, FString::Printf(TEXT("%s is no charm; nothing was granted"), *TagText(GameplayTag)));
        return;
    }
    // The run's answer decides the text: a false result is reported as a charm that is worn
    // already, since the tag and the live run have been checked above.
    Answer(Command, FString::Printf(Roguelike->SelectTemporaryCharmSkill(GameplayTag)
                                        ? TEXT("%s is the run's charm now")
                                        : TEXT("%s is worn already; nothing was granted"),
                                    *GameplayTag.ToString()));
}
