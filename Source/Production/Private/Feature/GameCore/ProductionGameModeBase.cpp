/*
 * Sets up the game's default player classes, runs the dialogue and quote shown when the player is
 * killed, and carries a set of console cheats. At begin play it applies the display settings and
 * records the player's gravity scale, which the gravity reset cheat later restores. Cheats that
 * act on the player fetch player character 0 at each call and do nothing without one. Cheats that
 * take a save slot pass the name through AcceptSlotName before they touch the slot, and the
 * chapter cheats change the progress data in the game instance before they save it and open the
 * level.
 */
#include "Feature/GameCore/ProductionGameModeBase.h"

#include "Data/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Checkpoint/CheckPointTriggerBox.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/Enemy/DeathQuoteInterface.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameLibrarySystem.h"
#include "Feature/GameCore/GameSettings.h"
#include "Feature/GameCore/MainSaveGame.h"
#include "Feature/GameCore/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "SaveGame/SaveGameSlots.h"
#include "UObject/Reflection.h"

// Registers the class's properties and functions with the reflection system by name. The strings
// in braces are the parameter names in the order of the function's signature, so a changed
// signature needs its entry here changed as well.
IMPLEMENT_CLASS(AProductionGameModeBase, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    // Transient, so the flag is runtime state and is not written out when the object is
    // serialised.
    REFLECT_PROPERTY(Class, bWasShowKillingDialogue, CPF_Transient);
    REFLECT_PROPERTY(Class, PassiveSkillDataTable, CPF_Edit);
    REFLECT_PROPERTY(Class, DebugUIActorClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DebugUIWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, SimpleDebugUIWidgetClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_STATIC_FUNCTION(Class, GetInstance, {"WorldContextObject"}, Pure);
    REFLECT_FUNCTION(Class, ExecuteKillingDialogue, {"KilledActors"}, Callable);
    REFLECT_FUNCTION(Class, WasShowKillingDialogue, {}, Pure);
    REFLECT_FUNCTION(Class, ResetWasShowKillingDialogue, {}, Callable);
    REFLECT_FUNCTION(Class, GetDeathQuote, {"KilledActors"}, Pure);
    REFLECT_FUNCTION(Class, GetDebugSkipCutscene, {}, Pure);
    REFLECT_FUNCTION(Class, SetDebugSkipCutscene, {"bSkip"}, Callable);
    // FUNC_Exec lets the console call a function by its registered name, so renaming an entry that
    // uses this set changes the command a tester has to type.
    constexpr EFunctionFlags Cheat = FUNC_BlueprintCallable | FUNC_Exec;
    REFLECT_FUNCTION(Class, GodMode, {"bEnable"}, Cheat);
    REFLECT_FUNCTION(Class, TeleportForward, {"ForwardRange", "UpwardRange"}, Cheat);
    REFLECT_FUNCTION(Class, TeleportToLocation, {"InLocation"}, Cheat);
    REFLECT_FUNCTION(Class, SetPlayerGravityScale, {"GravityScale"}, Cheat);
    REFLECT_FUNCTION(Class, ResetPlayerGravityScale, {}, Cheat);
    REFLECT_FUNCTION(Class, SetTimeDilation, {"TimeDilation"}, Cheat);
    REFLECT_FUNCTION(Class, ResetTimeDilation, {}, Cheat);
    REFLECT_FUNCTION(Class, AddExp, {"Value"}, Cheat);
    REFLECT_FUNCTION(Class, GoTo, {"CheckPointRow"}, Cheat);
    REFLECT_FUNCTION(Class, ShowCheckPointIDList, {}, Cheat);
    REFLECT_FUNCTION(Class, LoadSaveSlot, {"SlotName"}, Cheat);
    REFLECT_FUNCTION(Class, LoadSaveSlotAndOpenCurrentLevel, {"SlotName"}, Cheat);
    REFLECT_FUNCTION(Class, SetCodexState, {"CodexTag", "NewCodexState"}, Cheat);
    REFLECT_FUNCTION(Class, SetAllCodexState, {"NewCodexState"}, Cheat);
    REFLECT_FUNCTION(Class, OpenChapter, {"ChapterName", "LevelIndex"}, Cheat);
    REFLECT_FUNCTION(Class, OpenLevelFromCurrentChapter, {"LevelIndex"}, Cheat);
    REFLECT_FUNCTION(Class, OpenNextLevel, {}, Cheat);
    REFLECT_FUNCTION(Class, OpenNextChapter, {}, Cheat);
    REFLECT_STATIC_FUNCTION(Class, CopySaveSlot, {"SrcSlotName", "DestSlotName"}, Cheat);
    REFLECT_STATIC_FUNCTION(Class, DeleteSaveSlot, {"SlotName"}, Cheat);
    REFLECT_STATIC_FUNCTION(Class, LogSaveSlotVersion, {"SlotName"}, Cheat);
    REFLECT_STATIC_FUNCTION(Class, SetSaveGameVersion, {"SlotName", "Version", "bMigrationFailed"}, Cheat);
}

AProductionGameModeBase::AProductionGameModeBase()
{
    UseGamePlayerClasses();
}

AProductionGameModeBase::AProductionGameModeBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    UseGamePlayerClasses();
}

// Called from both constructors, so that the player classes are the same whichever one builds the
// object. These are defaults: a derived class can still replace them after this constructor has
// run.
void AProductionGameModeBase::UseGamePlayerClasses()
{
    PlayerControllerClass = AControllerPlayerBase::StaticClass();
    DefaultPawnClass = ACharacterPlayerBase::StaticClass();
}

// Returns null when the world's game mode is of another class, and also on a network client,
// because the engine keeps the game mode on the server. Callers must check the result.
AProductionGameModeBase* AProductionGameModeBase::GetInstance(const UObject* WorldContextObject)
{
    return Cast<AProductionGameModeBase>(UGameplayStatics::GetGameMode(WorldContextObject));
}

void AProductionGameModeBase::BeginPlay()
{
    Super::BeginPlay();
    const UWorld* World = GetWorld();
    const UProductionGameInstance* GameInstance =
        World ? Cast<UProductionGameInstance>(World->GetGameInstance()) : nullptr;
    if (UGameSettings* Settings = GameInstance ? GameInstance->GetGameSettingsInstance() : nullptr)
    {
        Settings->ApplyDisplaySettings(this);
    }
    const ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    if (const UCharacterMovementComponent* Movement = Player ? Player->GetCharacterMovement() : nullptr)
    {
        // Taken before any cheat has changed the scale, as this is the value
        // ResetPlayerGravityScale goes back to. If there is no player character of the expected
        // class yet, the member keeps the value it had.
        DefaultPlayerGravityScale = Movement->GravityScale;
    }
}

// Requests the line once, then ignores further calls for as long as bWasShowKillingDialogue stays
// set.
void AProductionGameModeBase::ExecuteKillingDialogue(TArray<AActor*>& KilledActors)
{
    if (bWasShowKillingDialogue)
    {
        return;
    }
    // Set before the director is looked up, so the one request counts as used even when no
    // director exists, and a call made again from inside the request returns at once.
    bWasShowKillingDialogue = true;
    if (UEnemyVoiceDirectorSubsystem* Director = UEnemyVoiceDirectorSubsystem::Get(this))
    {
        Director->RequestPlayerKilledLine(KilledActors);
    }
}

// Picks one quote at random from the actors that offer one, with a chance in proportion to each
// weight. Returns an empty text when no actor offers a quote. An actor listed twice is asked twice
// and so can add two candidates.
FText AProductionGameModeBase::GetDeathQuote(const TArray<AActor*>& KilledActors) const
{
    struct FCandidate
    {
        FText Quote;
        float Weight = 0.0f;
    };
    TArray<FCandidate> Candidates;
    for (AActor* Actor : KilledActors)
    {
        // The class is asked instead of casting the pointer, because an interface added in a
        // Blueprint has no C++ part to cast to. The Execute_ call below works for both kinds but
        // needs an object that implements the interface.
        if (!Actor || !Actor->GetClass()->ImplementsInterface(UDeathQuoteInterface::StaticClass()))
        {
            continue;
        }
        DeathQuoteData Quote;
        float Weight = 0.0f;
        if (IDeathQuoteInterface::Execute_GetRandomDeathQuoteWithWeight(Actor, Quote, Weight))
        {
            Candidates.Add({Quote.DeathQuoteText, Weight});
        }
    }
    if (Candidates.IsEmpty())
    {
        return FText();
    }
    float Sum = 0.0f;
    for (const FCandidate& Candidate : Candidates)
    {
        Sum += Candidate.Weight;
    }
    // Example: weights 1 and 3 give a sum of 4. A random value of 0.2 gives the threshold 0.8,
    // which the first candidate reaches with 1. A value of 0.5 gives 2.0, which is passed over at
    // 1 and reached at 4, so the second is chosen.
    const float Threshold = FMath::FRand() * Sum;
    float Running = 0.0f;
    for (const FCandidate& Candidate : Candidates)
    {
        Running += Candidate.Weight;
        // With weights that are all zero the threshold is 0 as well, so the first candidate is
        // returned. With weights of zero or more the last running total equals the sum, which is
        // never below the threshold, so the loop finds a quote.
        if (Running >= Threshold)
        {
            return Candidate.Quote;
        }
    }
    return FText();
}

// ---- Cheat commands ---------------------------------------------------------------------------

namespace
{
const FColor CheatRed(255, 0, 0);
const FColor CheatGreen(0, 255, 0);
const FColor CheatCyan(0, 255, 255);

ACharacterPlayerBase* CheatPlayer(const UObject* WorldContextObject)
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(WorldContextObject, 0));
}

void ShowSaveSlotMessage(const FColor& Color, const FString& Message)
{
    UE_LOG(LogTemp, Display, TEXT("%s"), *Message);
    if (GEngine)
    {
        // The key -1 adds a new message each time instead of replacing an earlier one. The text
        // stays for 10 seconds.
        GEngine->AddOnScreenDebugMessage(-1, 10.0f, Color, Message);
    }
}

// Slot names typed at the console must be names the save slots accept, so that no typed text
// can reach another file. A refused name is reported with the reason.
bool AcceptSlotName(const TCHAR* Operation, FName SlotName)
{
    FString Reason;
    if (FSaveGameSlots::IsValidSlotName(SlotName.ToString(), &Reason))
    {
        return true;
    }
    ShowSaveSlotMessage(CheatRed, FString::Printf(TEXT("[%s] Refused slot name: %s (%s)"), Operation,
                                                  *SlotName.ToString(), *Reason));
    return false;
}

// Gives null both when the slot cannot be loaded and when it holds a save of another class, so
// callers treat the two cases alike.
UMainSaveGame* LoadMainSave(FName SlotName)
{
    return Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(SlotName.ToString(), 0));
}
} // namespace

void AProductionGameModeBase::GodMode(bool bEnable)
{
    if (ACharacterPlayerBase* Player = CheatPlayer(this))
    {
        // The flag is inverted: switching god mode on switches hit point damage off.
        Player->SetCanTakeHitPointDamage(!bEnable);
    }
}

void AProductionGameModeBase::TeleportForward(float ForwardRange, float UpwardRange)
{
    ACharacterPlayerBase* Player = CheatPlayer(this);
    const USceneComponent* Root = Player ? Player->GetRootComponent() : nullptr;
    if (!Root)
    {
        return;
    }
    // The offsets follow the character's own axes, not the world's. From the origin, facing along
    // X and upright, ranges of 500 and 100 lead to (500, 0, 100). Negative ranges move back or
    // down. The move is not swept, so walls in between do not stop it.
    Player->SetActorLocation(Root->GetComponentLocation() + Root->GetForwardVector() * ForwardRange +
                             Root->GetUpVector() * UpwardRange);
}

void AProductionGameModeBase::TeleportToLocation(FVector InLocation)
{
    if (ACharacterPlayerBase* Player = CheatPlayer(this))
    {
        Player->SetActorLocation(InLocation);
    }
}

void AProductionGameModeBase::SetPlayerGravityScale(float GravityScale)
{
    ACharacterPlayerBase* Player = CheatPlayer(this);
    if (UCharacterMovementComponent* Movement = Player ? Player->GetCharacterMovement() : nullptr)
    {
        Movement->GravityScale = GravityScale;
    }
}

// Goes back to the scale recorded in BeginPlay, not to a fixed number, so a character set up with
// its own gravity gets that value again.
void AProductionGameModeBase::ResetPlayerGravityScale()
{
    SetPlayerGravityScale(DefaultPlayerGravityScale);
}

void AProductionGameModeBase::SetTimeDilation(float TimeDilation)
{
    UWorld* World = GetWorld();
    if (AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr)
    {
        // The engine clamps the value to the smallest and largest time dilation held in the world
        // settings, so the result can differ from the number typed.
        Settings->SetTimeDilation(TimeDilation);
    }
}

void AProductionGameModeBase::ResetTimeDilation()
{
    SetTimeDilation(1.0f);
}

void AProductionGameModeBase::AddExp(int32 Value)
{
    ACharacterPlayerBase* Player = CheatPlayer(this);
    if (UPlayerCurrencyComponent* Currency = Player ? Player->GetPlayerCurrencyComponent() : nullptr)
    {
        Currency->EarnCurrency(EPlayerCurrencyType::Exp, Value);
    }
}

// Moves the player to a checkpoint chosen by the row number that ShowCheckPointIDList prints. Rows
// count from 0 in the map's iteration order, so a number holds only while the map of checkpoints
// is unchanged.
void AProductionGameModeBase::GoTo(int32 CheckPointRow)
{
    ACharacterPlayerBase* Player = CheatPlayer(this);
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (!Player || !GameInstance)
    {
        return;
    }
    TArray<FName> IDs;
    GameInstance->GetAllCurrentLevelCheckPointTriggerBox().GetKeys(IDs);
    // Rejects negative rows as well as rows past the end, which makes the indexing below valid.
    // With no checkpoints in the level every row is refused.
    if (!IDs.IsValidIndex(CheckPointRow))
    {
        if (GEngine)
        {
            GEngine->AddOnScreenDebugMessage(-1, 15.0f, CheatRed,
                                             TEXT("There Is No Check Point In This Row!"));
        }
        return;
    }
    const ACheckPointTriggerBox* Box =
        GameInstance->GetCurrentLevelCheckPointTriggerBoxByID(IDs[CheckPointRow]);
    // A key can be present while its box is not, so the lookup is checked separately from the row.
    if (!Box)
    {
        return;
    }
    const FTransform Spawn = Box->GetWorldSpawnTransform();
    // Placed 100 units above the spawn point along world Z: a spawn height of 250 puts the player
    // at 350. This leaves room for the character's capsule, whose location is its centre and not
    // its feet.
    Player->SetActorLocation(Spawn.GetLocation() + FVector(0.0, 0.0, 100.0));
    Player->SetActorRotation(Spawn.Rotator());
}

void AProductionGameModeBase::ShowCheckPointIDList()
{
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (!GameInstance || !GEngine)
    {
        return;
    }
    int32 Row = 0;
    for (const TPair<FName, ACheckPointTriggerBox*>& Entry :
         GameInstance->GetAllCurrentLevelCheckPointTriggerBox())
    {
        if (Entry.Value)
        {
            GEngine->AddOnScreenDebugMessage(
                -1, 5.0f, CheatCyan,
                FString::Printf(TEXT("%d : %s"), Row, *Entry.Value->GetUniqueID().ToString()));
        }
        // Counted for entries without a box too. Rows then match the positions of the keys in
        // GoTo: if row 1 has no box, the list shows 0 and 2, and typing 2 still reaches the right
        // one.
        ++Row;
    }
}

void AProductionGameModeBase::LoadSaveSlot(FName SlotName)
{
    LoadSaveSlotThen(TEXT("LoadSaveSlot"), SlotName, false);
}

void AProductionGameModeBase::LoadSaveSlotAndOpenCurrentLevel(FName SlotName)
{
    LoadSaveSlotThen(TEXT("LoadSaveSlotAndOpenCurrentLevel"), SlotName, true);
}

// Shared body of the two load cheats. It makes the loaded save current in the game instance, loads
// the game data from it, then opens either the saved chapter position or the level now running.
// Operation is the command name shown when a slot name is refused.
void AProductionGameModeBase::LoadSaveSlotThen(const TCHAR* Operation, FName SlotName,
                                               bool bReopenCurrentLevel)
{
    const UConfigGame* Config = GetDefault<UConfigGame>();
    // An omitted name falls back to the slot set in the config. The other slot cheats have no such
    // fallback. The chosen name is still checked below, so a configured one must meet the same
    // rules as a typed one.
    const FName Slot = SlotName.IsNone() && Config ? Config->EditorSaveDataName : SlotName;
    if (Slot.IsNone() || !AcceptSlotName(Operation, Slot))
    {
        return;
    }
    UMainSaveGame* Save = LoadMainSave(Slot);
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    UWorld* World = GetWorld();
    // Checked together before anything is changed, so a slot without a usable save leaves the game
    // instance as it was.
    if (!Save || !GameInstance || !World)
    {
        return;
    }
    GameInstance->SetCurrentSaveGameData(Save, Slot);
    FName ChapterID;
    int32 LevelIndex = 0;
    // Fills in the chapter position from the running world when the game instance has no level for
    // its current chapter, as when a map was started directly. If the world belongs to no known
    // chapter, the position is left alone.
    if (GameInstance->GetLevelFromCurrentChapter().IsNull() &&
        UGameLibrarySystem::GetChapterInfo(World, ChapterID, LevelIndex))
    {
        GameInstance->SetChapterProgressData(ChapterID, LevelIndex);
    }
    // On failure no level is opened, but the save set above remains the current one.
    if (!GameInstance->LoadGameDataFromSaveSlot())
    {
        return;
    }
    GameInstance->UpdateChapterProgressDataFromSave();
    GameInstance->SaveOptionSetting();
    if (!bReopenCurrentLevel)
    {
        GameInstance->OpenNextChapterFromChapterProgressData();
        return;
    }
    GameInstance->LoadCurrentLevelProgressionSaveData();
    // The world's package name is used so that the same map is opened again. The last argument
    // makes the travel absolute, which drops the options of the current URL.
    UGameplayStatics::OpenLevel(this, FName(*World->GetOutermost()->GetName()), true);
}

void AProductionGameModeBase::SetCodexState(FGameplayTag CodexTag, ECodexState NewCodexState)
{
    if (UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this))
    {
        Codex->SetCodexState(CodexTag, NewCodexState, false);
    }
}

// Applies the state to the entries that GetAllCodexInfos returns. A tag that is not among them is
// not changed.
void AProductionGameModeBase::SetAllCodexState(ECodexState NewCodexState)
{
    if (UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this))
    {
        for (const CodexSaveDataItem& Entry : Codex->GetAllCodexInfos())
        {
            Codex->SetCodexState(Entry.CodexTag, NewCodexState, false);
        }
    }
}

namespace
{
// Saves the chapter position just set and opens its level.
void SaveAndOpenChapterPosition(UProductionGameInstance& GameInstance)
{
    // Saving comes first, so that the new position is already stored when the level change is
    // requested.
    GameInstance.SaveChapterProgressData();
    GameInstance.OpenNextChapterFromChapterProgressData();
}
} // namespace

void AProductionGameModeBase::OpenChapter(FName ChapterName, int32 LevelIndex)
{
    if (UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance())
    {
        // The name and index are handed over without a check here, unlike the cheats below, which
        // stop when the game instance refuses the new position.
        GameInstance->SetChapterProgressData(ChapterName, LevelIndex);
        SaveAndOpenChapterPosition(*GameInstance);
    }
}

void AProductionGameModeBase::OpenLevelFromCurrentChapter(int32 LevelIndex)
{
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    // The order of the tests matters: the index is changed only once a current chapter is known,
    // and the save and level change follow only if that index was accepted.
    if (GameInstance && !GameInstance->GetCurrentChapterProgressionSaveData().ChapterName.IsNone() &&
        GameInstance->SetLevelIndexInChapterProgressData(LevelIndex))
    {
        SaveAndOpenChapterPosition(*GameInstance);
    }
}

void AProductionGameModeBase::OpenNextLevel()
{
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    // A false result means there was no position to move on to, so nothing is saved and the
    // current level keeps running.
    if (GameInstance && GameInstance->SetNextLevelIndexInChapterProgressData())
    {
        SaveAndOpenChapterPosition(*GameInstance);
    }
}

void AProductionGameModeBase::OpenNextChapter()
{
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (GameInstance && GameInstance->SetNextChapterProgressData())
    {
        SaveAndOpenChapterPosition(*GameInstance);
    }
}

// Copies by loading the source and saving the loaded object under the new name, not by copying the
// file. The source must therefore load as a main save. A save already in the destination slot is
// replaced.
void AProductionGameModeBase::CopySaveSlot(FName SrcSlotName, FName DestSlotName)
{
    // Both names are checked before the source is read, so a refused destination costs no load and
    // writes nothing.
    if (!AcceptSlotName(TEXT("CopySaveSlot"), SrcSlotName) ||
        !AcceptSlotName(TEXT("CopySaveSlot"), DestSlotName))
    {
        return;
    }
    UMainSaveGame* Save = LoadMainSave(SrcSlotName);
    if (!Save)
    {
        ShowSaveSlotMessage(
            CheatRed, FString::Printf(TEXT("[CopySaveSlot] No save in slot: %s"), *SrcSlotName.ToString()));
        return;
    }
    const bool bCopied = UGameplayStatics::SaveGameToSlot(Save, DestSlotName.ToString(), 0);
    ShowSaveSlotMessage(bCopied ? CheatGreen : CheatRed,
                        FString::Printf(bCopied ? TEXT("[CopySaveSlot] Copied %s => %s")
                                                : TEXT("[CopySaveSlot] Failed to copy %s => %s"),
                                        *SrcSlotName.ToString(), *DestSlotName.ToString()));
}

void AProductionGameModeBase::DeleteSaveSlot(FName SlotName)
{
    if (!AcceptSlotName(TEXT("DeleteSaveSlot"), SlotName))
    {
        return;
    }
    const FString Slot = SlotName.ToString();
    // Tested first so that an empty slot gets its own message and is not reported as a failed
    // deletion.
    if (!UGameplayStatics::DoesSaveGameExist(Slot, 0))
    {
        ShowSaveSlotMessage(CheatRed, FString::Printf(TEXT("[DeleteSaveSlot] No save in slot: %s"), *Slot));
        return;
    }
    const bool bDeleted = UGameplayStatics::DeleteGameInSlot(Slot, 0);
    ShowSaveSlotMessage(bDeleted ? CheatGreen : CheatRed,
                        FString::Printf(bDeleted ? TEXT("[DeleteSaveSlot] Deleted slot: %s")
                                                 : TEXT("[DeleteSaveSlot] Failed to delete slot: %s"),
                                        *Slot));
}

// Loads the save just to report its version and migration flag. Nothing is written back.
void AProductionGameModeBase::LogSaveSlotVersion(FName SlotName)
{
    if (!AcceptSlotName(TEXT("LogSaveSlotVersion"), SlotName))
    {
        return;
    }
    const UMainSaveGame* Save = LoadMainSave(SlotName);
    if (!Save)
    {
        ShowSaveSlotMessage(CheatRed, FString::Printf(TEXT("[LogSaveSlotVersion] No save in slot: %s"),
                                                      *SlotName.ToString()));
        return;
    }
    ShowSaveSlotMessage(
        CheatCyan, FString::Printf(TEXT("[LogSaveSlotVersion] Slot: %s, Version: %s, MigrationFailed: %s"),
                                   *SlotName.ToString(), *Save->GetSaveGameVersion(),
                                   Save->IsMigrationFailed() ? TEXT("true") : TEXT("false")));
}

// Rewrites the version and migration flag stored in a slot, for instance to try how a save marked
// with an older version is handled. The text is passed on as typed, with no check of its format
// here.
void AProductionGameModeBase::SetSaveGameVersion(FName SlotName, const FString& Version,
                                                 bool bMigrationFailed)
{
    if (!AcceptSlotName(TEXT("SetSaveGameVersion"), SlotName))
    {
        return;
    }
    UMainSaveGame* Save = LoadMainSave(SlotName);
    if (!Save)
    {
        return;
    }
    // These two calls change the loaded object alone. The slot keeps its old values until
    // SaveGameToSlot succeeds.
    Save->SetSaveGameVersion(Version);
    Save->SetMigrationFailed(bMigrationFailed);
    if (!UGameplayStatics::SaveGameToSlot(Save, SlotName.ToString(), 0))
    {
        ShowSaveSlotMessage(CheatRed, FString::Printf(TEXT("[SetSaveGameVersion] Failed to save slot: %s"),
                                                      *SlotName.ToString()));
        return;
    }
    ShowSaveSlotMessage(
        CheatGreen,
        FString::Printf(TEXT("[SetSaveGameVersion] Slot %s => version %s, MigrationFailed=%s"),
                        *SlotName.ToString(), *Version, bMigrationFailed ? TEXT("true") : TEXT("false")));
}
