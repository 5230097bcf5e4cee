/*
 * Registers the migration enums and report structs for reflection, and implements the context that
 * reset rules use to change a save. The context methods copy the progression data out of MainSave,
 * edit the copy and write it back, so a copy taken before such a call is stale afterwards. Refunds
 * also leave a report entry.
 */
#include "Feature/SaveMigration/SaveMigrationTypes.h"

#include "Feature/Save/MainSaveGame.h"
#include "GameplayTagContainer.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EVersionCompareResult, "/Script/Production")
{
    Enum.Value(EVersionCompareResult::Same, "Same");
    Enum.Value(EVersionCompareResult::Older, "Older");
    Enum.Value(EVersionCompareResult::Newer, "Newer");
    Enum.Value(EVersionCompareResult::Invalid, "Invalid");
}

IMPLEMENT_ENUM(ESaveMigrationStatus, "/Script/Production")
{
    Enum.Value(ESaveMigrationStatus::UpToDate, "UpToDate");
    Enum.Value(ESaveMigrationStatus::NeedsMigration, "NeedsMigration");
    Enum.Value(ESaveMigrationStatus::NewerVersion, "NewerVersion");
    Enum.Value(ESaveMigrationStatus::MigrationFailed, "MigrationFailed");
    Enum.Value(ESaveMigrationStatus::SaveInvalid, "SaveInvalid");
    Enum.Value(ESaveMigrationStatus::Obsolete, "Obsolete");
}

IMPLEMENT_ENUM(ESaveMigrationPromptResult, "/Script/Production")
{
    Enum.Value(ESaveMigrationPromptResult::Ready, "Ready");
    Enum.Value(ESaveMigrationPromptResult::Migrated, "Migrated");
    Enum.Value(ESaveMigrationPromptResult::Declined, "Declined");
    Enum.Value(ESaveMigrationPromptResult::MigrationFailed, "MigrationFailed");
    Enum.Value(ESaveMigrationPromptResult::NotLoadable, "NotLoadable");
}

IMPLEMENT_ENUM(ESaveMigrationPipelineResult, "/Script/Production")
{
    Enum.Value(ESaveMigrationPipelineResult::Migrated, "Migrated");
    Enum.Value(ESaveMigrationPipelineResult::NothingToMigrate, "NothingToMigrate");
    Enum.Value(ESaveMigrationPipelineResult::LoadFailed, "LoadFailed");
    Enum.Value(ESaveMigrationPipelineResult::BackupFailed, "BackupFailed");
    Enum.Value(ESaveMigrationPipelineResult::StepFailed, "StepFailed");
    Enum.Value(ESaveMigrationPipelineResult::CommitFailed, "CommitFailed");
    Enum.Value(ESaveMigrationPipelineResult::RestoreFailed, "RestoreFailed");
}

IMPLEMENT_STRUCT(SaveMigrationReportEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, StepVersion, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Description, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, RefundedExp, CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(SaveMigrationReport, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Entries, CPF_BlueprintVisible);
}

// Stamps the entry with CurrentStepVersion, so that must already hold the running step's version
// when a rule reports.
void FSaveMigrationContext::AddReportEntry(const FText& Description, int32 RefundedExp)
{
    SaveMigrationReportEntry& Entry = ReportEntries.AddDefaulted_GetRef();
    Entry.StepVersion = CurrentStepVersion;
    Entry.Description = Description;
    Entry.RefundedExp = RefundedExp;
}

// Credits Exp and records why. A missing save or a negative amount fails without changing
// anything; zero succeeds, but adds no report entry.
bool FSaveMigrationContext::AddRefund(int32 Amount, const FText& Reason)
{
    if (!MainSave || Amount < 0)
    {
        return false;
    }
    if (Amount == 0)
    {
        return true;
    }
    ::CharacterProgressionData Progression = MainSave->CharacterProgressionData;
    // A save without an Exp entry gets one starting at zero, so a refund of 200 leaves a balance
    // of 200.
    int32& Balance = Progression.Currencies.FindOrAdd(EPlayerCurrencyType::Exp);
    Balance += Amount;
    MainSave->CharacterProgressionData = Progression;
    AddReportEntry(Reason, Amount);
    return true;
}

// Returns whether a refund is owed, not whether something was removed: a temporary skill is taken
// away too, yet yields false. An unowned skill also yields false and leaves the save as it was.
bool FSaveMigrationContext::RemoveOwnedSkill(const FGameplayTag& Tag)
{
    if (!MainSave)
    {
        return false;
    }
    ::CharacterProgressionData Progression = MainSave->CharacterProgressionData;
    ::SkillCharacterData& Skills = Progression.SkillCharacterData;
    const OwnedSkillData* Owned = Skills.FindOwnedSkill(Tag);
    if (!Owned)
    {
        return false;
    }
    // Read now because Owned points into Skills, and the removal below may invalidate it.
    const bool bWasTemporary = Owned->bIsTemporary;
    Skills.ClearInstantSkill(Tag);
    Skills.ClearIgniteSkill(Tag);
    Skills.RemovePassiveSkill(Tag);
    const int32 CharmSlot = Skills.GetCharmSlotOfSkill(Tag);
    if (CharmSlot != INDEX_NONE)
    {
        // The slot is blanked rather than removed from the array, so the other charms keep their
        // slot numbers.
        Skills.EquippedCharmPassiveSkills[CharmSlot] = FGameplayTag();
    }
    Skills.RemoveOwnedSkill(Tag);
    // Until this write-back the save is unchanged; the edits above touched only the local copy.
    MainSave->CharacterProgressionData = Progression;
    return !bWasTemporary;
}
