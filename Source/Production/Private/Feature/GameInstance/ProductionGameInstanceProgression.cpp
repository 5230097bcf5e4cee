/*
 * Moves the player's character progression into and out of a temporary state, tracked by
 * bUseTemporaryProgression, and keeps the level load records of the current level's save data. The
 * switches share one helper, which pulls the live currency into the record, edits the record,
 * saves it and may push the currency back to the player. Broadcasts and character changes come
 * after that, so listeners read the finished record. Each entry point first checks the flag and
 * returns when its switch does not apply.
 */
#include "Feature/GameInstance/ProductionGameInstance.h"

#include "Engine/World.h"
#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/GameCore/DATemporaryCharacterProgression.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Kismet/GameplayStatics.h"

// ---- Temporary character progression ------------------------------------------------------------

ACharacterPlayerBase* UProductionGameInstance::GetPlayer() const
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(GetWorld(), 0));
}

// Runs Change between two currency transfers. The component's amounts go into the record first, so
// that a backup or restore does not work on older ones. Without a player both transfers are
// skipped, but the record is still changed and saved. The save result is not checked: the change
// stands in memory even when the write fails.
void UProductionGameInstance::ChangeProgressionWithCurrency(
    TFunctionRef<void(::CharacterProgressionData&)> Change, bool bReloadCurrency)
{
    const ACharacterPlayerBase* Player = GetPlayer();
    UPlayerCurrencyComponent* Currency = Player ? Player->GetPlayerCurrencyComponent() : nullptr;
    if (Currency)
    {
        Currency->SaveToProgression(CurrentCharacterProgressionData);
    }
    Change(CurrentCharacterProgressionData);
    SaveCharacterProgressionData();
    if (Currency && bReloadCurrency)
    {
        Currency->LoadFromProgression(CurrentCharacterProgressionData);
    }
}

void UProductionGameInstance::BroadcastSkillsChanged(bool bIgniteChanged) const
{
    USkillManagerSubsystem* SkillManager = USkillManagerSubsystem::Get(GetWorld());
    if (!SkillManager)
    {
        return;
    }
    SkillManager->OnInstantSkillChanged.Broadcast();
    if (bIgniteChanged)
    {
        SkillManager->OnIgniteSkillEquipChanged.Broadcast(FGameplayTag(), INDEX_NONE);
    }
}

void UProductionGameInstance::BroadcastPlayerCharacterInitialized() const
{
    UGameplayEventsSubsystem::BroadcastPlayerCharacterInitialized(GetPlayer());
}

void UProductionGameInstance::BeginTemporaryProgressionFromCurrent()
{
    if (CurrentCharacterProgressionData.bUseTemporaryProgression)
    {
        return;
    }
    ChangeProgressionWithCurrency(
        [](::CharacterProgressionData& Progression) { Progression.BeginTemporaryFromCurrent(); }, true);
}

void UProductionGameInstance::SetTemporaryCharacterProgression(
    UDATemporaryCharacterProgression* TemporaryCharacterProgression)
{
    if (!TemporaryCharacterProgression || CurrentCharacterProgressionData.bUseTemporaryProgression)
    {
        return;
    }
    // A reference into the asset is enough, because Change has run by the time the helper returns.
    const TemporaryCharacterProgressionData& Data = TemporaryCharacterProgression->Data;
    ChangeProgressionWithCurrency(
        [&Data](::CharacterProgressionData& Progression)
        { Progression.BeginTemporaryFrom(Data.SkillCharacterData, Data.CharacterID); },
        true);
    BroadcastSkillsChanged(true);
    if (ACharacterPlayerBase* Player = GetPlayer())
    {
        Player->SetCharacterConfigID(Data.CharacterID);
    }
    BroadcastPlayerCharacterInitialized();
}

void UProductionGameInstance::ClearTemporaryCharacterProgression()
{
    if (!CurrentCharacterProgressionData.bUseTemporaryProgression)
    {
        return;
    }
    ChangeProgressionWithCurrency(
        [](::CharacterProgressionData& Progression) { Progression.RestoreFromTemporary(); }, true);
    BroadcastSkillsChanged(true);
    if (ACharacterPlayerBase* Player = GetPlayer())
    {
        Player->SetDAPlayerAnimationToDefault();
    }
    BroadcastPlayerCharacterInitialized();
}

// Keeps the temporary progression as the permanent one. Unlike the clearing path it sends no
// ignite event and leaves the character's animation alone.
void UProductionGameInstance::CommitTemporaryCharacterProgression()
{
    if (!CurrentCharacterProgressionData.bUseTemporaryProgression)
    {
        return;
    }
    ChangeProgressionWithCurrency(
        [](::CharacterProgressionData& Progression) { Progression.CommitTemporary(); }, true);
    BroadcastSkillsChanged(false);
    BroadcastPlayerCharacterInitialized();
}

// Restores the record as ClearTemporaryCharacterProgression does, but without broadcasts and
// without reloading the currency component, which keeps its present amounts.
void UProductionGameInstance::EndTemporaryProgression()
{
    if (!CurrentCharacterProgressionData.bUseTemporaryProgression)
    {
        return;
    }
    ChangeProgressionWithCurrency(
        [](::CharacterProgressionData& Progression) { Progression.RestoreFromTemporary(); }, false);
}

// Runs after a load has filled the record. A temporary progression whose backup includes stats is
// kept while a roguelike run is live; with no such run it is cleared, and that also saves the
// restored record.
void UProductionGameInstance::CheckStrayTemporaryProgression()
{
    if (!CurrentCharacterProgressionData.bUseTemporaryProgression ||
        !CurrentCharacterProgressionData.bBackupIncludesStats)
    {
        return;
    }
    const URoguelikeSubsystem* Roguelike = GetSubsystem<URoguelikeSubsystem>();
    if (Roguelike && Roguelike->HasLiveRunState())
    {
        return;
    }
    ClearTemporaryCharacterProgression();
}

void UProductionGameInstance::SetLevelLoadState(const TSoftObjectPtr<UWorld>& Level,
                                                ELevelLoadState LoadState)
{
    TArray<LevelToLoadSaveData>& Records = CurrentLevelProgressionSaveData.LevelToLoads;
    const FString Path = Level.ToString();
    // Paths are compared without case, so /Game/Maps/A and /game/maps/a share one record.
    const int32 Index =
        Records.IndexOfByPredicate([&Path](const LevelToLoadSaveData& Record)
                                   { return Record.Level.ToString().Equals(Path, ESearchCase::IgnoreCase); });
    // Unload is stored as the absence of a record, so a level that has none needs no change.
    if (LoadState == ELevelLoadState::Unload)
    {
        if (Index != INDEX_NONE)
        {
            Records.RemoveAt(Index);
        }
        return;
    }
    if (Index != INDEX_NONE)
    {
        Records[Index].LoadState = LoadState;
        return;
    }
    LevelToLoadSaveData Record;
    Record.Level = Level;
    Record.LoadState = LoadState;
    Records.Add(Record);
}
