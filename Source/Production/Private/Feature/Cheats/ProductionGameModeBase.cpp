/*
 * Prepares the player pawn as it spawns and carries out cheat commands for the running game.
 * Spawning gives the pawn its configured defaults before other systems see it, and BeginPlay then
 * applies display settings and remembers the player's gravity. A console call enters through
 * ProcessEvent, which marks the call as answering, runs the command and prints "done" if no answer
 * was counted. Save commands check the slot name before they touch a slot. Chapter commands set a
 * position in the game instance, save it and then open its level, so that order has to hold.
 */
#include "Feature/Cheats/ProductionGameModeBase.h"

#include "Blueprint/UserWidget.h"
#include "Component/SMStateMachineComponent.h"
#include "Data/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/HitResult.h"
#include "Engine/LatentActionManager.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/GameCore/ActorDefaultsDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ModuleConstants.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Narrative/DeathQuoteInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/SaveMigration/SaveVersion.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Settings/SaveOptionSetting.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StateMachine/FSMGraphLoader.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "GameplayTagsManager.h"
#include "InputAction.h"
#include "Instance/SMInstance.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogSafeText.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/Optional.h"
#include "SaveGame/SaveGameSlots.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

#include <limits>

// Registers the class's properties and functions for reflection by name. The flags matter at run
// time: FUNC_Exec is what lets the console call a function and what ProcessEvent tests, so a cheat
// listed without it would run without the console answer around it. The braces give the parameter
// names in declaration order.
IMPLEMENT_CLASS(AProductionGameModeBase, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, bWasShowKillingDialogue, CPF_Transient);
    REFLECT_PROPERTY(Class, CheatModeWidget, CPF_Transient);
    REFLECT_PROPERTY(Class, PassiveSkillDataTable, CPF_Edit);
    REFLECT_PROPERTY(Class, DebugUIActorClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DebugUIWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, SimpleDebugUIWidgetClass, CPF_Edit | CPF_BlueprintVisible);
    Class.Interface<IPlayerDeathDialogueInterface>();
    REFLECT_STATIC_FUNCTION(Class, GetInstance, {"WorldContextObject"}, Pure);
    REFLECT_FUNCTION(Class, ExecuteKillingDialogue, {"KilledActors"}, Callable);
    REFLECT_FUNCTION(Class, WasShowKillingDialogue, {}, Pure);
    REFLECT_FUNCTION(Class, ResetWasShowKillingDialogue, {}, Callable);
    REFLECT_FUNCTION(Class, GetDeathQuote, {"KilledActors"}, Pure);
    REFLECT_FUNCTION(Class, GetDebugSkipCutscene, {}, Pure);
    REFLECT_FUNCTION(Class, SetDebugSkipCutscene, {"bSkip"}, Callable);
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
    REFLECT_FUNCTION(Class, SetHPToMax, {}, Cheat);
    REFLECT_FUNCTION(Class, SetQiToMax, {}, Cheat);
    REFLECT_FUNCTION(Class, SetPlayerAttackDamage, {"Damage"}, Cheat);
    REFLECT_FUNCTION(Class, AddBurningBuff, {"Value"}, Cheat);
    REFLECT_FUNCTION(Class, AddIgniteSkillStack, {}, Cheat);
    REFLECT_FUNCTION(Class, AddAttackUpgrade, {"UpgradeCount"}, Cheat);
    REFLECT_FUNCTION(Class, AddMaxHitPointUpgrade, {"UpgradeCount"}, Cheat);
    REFLECT_FUNCTION(Class, AddMaxQiUpgrade, {"UpgradeCount"}, Cheat);
    REFLECT_FUNCTION(Class, SetAttackUpgrade, {"Count"}, Cheat);
    REFLECT_FUNCTION(Class, SetMaxHitPointUpgrade, {"Count"}, Cheat);
    REFLECT_FUNCTION(Class, SetMaxQiUpgrade, {"Count"}, Cheat);
    REFLECT_FUNCTION(Class, LoadStatProgression, {}, Cheat);
    REFLECT_FUNCTION(Class, PlayerApplyStatusEffect, {"TypeTag", "BuildUpDamage"}, Cheat);
    REFLECT_FUNCTION(Class, PlayerResetStatusEffects, {}, Cheat);
    REFLECT_FUNCTION(Class, DisableGravity, {}, Cheat);
    REFLECT_FUNCTION(Class, EnableGravity, {}, Cheat);
    REFLECT_FUNCTION(Class, PlayerTakeDamage, {"DamageAmount", "KnockbackLevel", "Direction", "AttackType"},
                     Cheat);
    // Callable rather than Cheat: this one is not an exec function, so it cannot be typed at the
    // console and ProcessEvent passes it straight through.
    REFLECT_FUNCTION(Class, OnPlayerTakeDamage, {"DamageAmount", "KnockbackLevel", "Direction", "AttackType"},
                     Callable);
    REFLECT_FUNCTION(Class, Suicide, {}, Cheat);
    REFLECT_FUNCTION(Class, AllEnemiesTakeDamage,
                     {"DamageAmount", "KnockbackLevel", "Direction", "AttackType"}, Cheat);
    REFLECT_FUNCTION(Class, KillAllEnemies, {}, Cheat);
    REFLECT_FUNCTION(Class, EnemiesInCombatRoomTakeDamage,
                     {"DamageAmount", "KnockbackLevel", "Direction", "AttackType"}, Cheat);
    REFLECT_FUNCTION(Class, KillEnemiesInCombatRoom, {}, Cheat);
    REFLECT_FUNCTION(Class, GuardBreakAllEnemiesInCombatRoom, {}, Cheat);
    REFLECT_FUNCTION(Class, ClearCombatRoom, {}, Cheat);
    REFLECT_FUNCTION(Class, HideHud, {}, Cheat);
    REFLECT_FUNCTION(Class, LoadSublevel, {"SubLevelToLoad"}, Cheat);
    REFLECT_FUNCTION(Class, UnloadSublevel, {"SubLevelToUnload"}, Cheat);
    REFLECT_FUNCTION(Class, ShowSublevel, {"SubLevelToShow"}, Cheat);
    REFLECT_FUNCTION(Class, HideSublevel, {"SubLevelToHide"}, Cheat);
    REFLECT_FUNCTION(Class, OpenCheatMode, {}, Cheat);
    REFLECT_STATIC_FUNCTION(Class, ShowCameraDebug, {"bShow"}, Cheat);
    REFLECT_STATIC_FUNCTION(Class, ShowCombatDebug, {"bShow"}, Cheat);
    REFLECT_STATIC_FUNCTION(Class, LogCurrentLevelObjectID, {}, Cheat);
    REFLECT_STATIC_FUNCTION(Class, LogObjectProgress, {}, Cheat);
    REFLECT_FUNCTION(Class, LogQiDrainFilterTags, {}, Cheat);
    REFLECT_STATIC_FUNCTION(Class, LogSkill, {}, Cheat);
    REFLECT_FUNCTION(Class, LogStatProgression, {}, Cheat);
    REFLECT_STATIC_FUNCTION(Class, NewSaveSlot, {"SlotIndex", "ChapterName", "LevelIndex"}, Cheat);
    REFLECT_FUNCTION(Class, NewSaveAndOpenCurrentLevel, {"SlotIndex"}, Cheat);
    REFLECT_FUNCTION(Class, LoadSaveSlot, {"SlotName"}, Cheat);
    REFLECT_FUNCTION(Class, LoadSaveSlotAndOpenCurrentLevel, {"SlotName"}, Cheat);
    REFLECT_FUNCTION(Class, AddOwnedSkill, {"SkillTag", "SkillLevel"}, Cheat);
    REFLECT_FUNCTION(Class, RemoveOwnedSkill, {"SkillTag"}, Cheat);
    REFLECT_FUNCTION(Class, ClearOwnedSkills, {}, Cheat);
    REFLECT_FUNCTION(Class, ClearEquippedIgniteSkills, {}, Cheat);
    REFLECT_FUNCTION(Class, ClearEquippedInstantSkills, {}, Cheat);
    REFLECT_FUNCTION(Class, ClearEquippedPassiveSkills, {}, Cheat);
    REFLECT_FUNCTION(Class, LockAllPassiveSkills, {}, Cheat);
    REFLECT_FUNCTION(Class, EquipIgniteSkill, {"SkillSlotIndex", "SkillTag"}, Cheat);
    REFLECT_FUNCTION(Class, EquipInstantSkill, {"SkillSlotIndex", "SkillTag", "ShowTutorial"}, Cheat);
    REFLECT_FUNCTION(Class, EquipPassiveSkill, {"SkillTag"}, Cheat);
    REFLECT_FUNCTION(Class, EquipCharmSkill, {"SkillTag", "bIsTemporary", "SlotIndex"}, Cheat);
    REFLECT_FUNCTION(Class, UnEquipCharmSkill, {"bIsTemporary", "SlotIndex"}, Cheat);
    REFLECT_FUNCTION(Class, UnequipIgniteSkill, {"SkillSlotIndex"}, Cheat);
    REFLECT_FUNCTION(Class, UnequipInstantSkill, {"SkillSlotIndex"}, Cheat);
    REFLECT_FUNCTION(Class, UnequipIgniteSkillWithSkillTag, {"SkillTag"}, Cheat);
    REFLECT_FUNCTION(Class, UnequipInstantSkillWithSkillTag, {"SkillTag"}, Cheat);
    REFLECT_FUNCTION(Class, UnequipPassiveSkill, {"SkillTag"}, Cheat);
    REFLECT_FUNCTION(Class, UnlockAllCharmPassiveSkills, {}, Cheat);
    REFLECT_FUNCTION(Class, UnlockAllPassiveSkills, {}, Cheat);
    REFLECT_FUNCTION(Class, AddRoguelikeTempCharmSkill, {"GameplayTag"}, Cheat);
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

void AProductionGameModeBase::UseGamePlayerClasses()
{
    PlayerControllerClass = AControllerPlayerBase::StaticClass();
    DefaultPawnClass = ACharacterPlayerBase::StaticClass();
}

// Gives null when the world runs a different game mode, or has none, as on a network client;
// callers must test the result.
AProductionGameModeBase* AProductionGameModeBase::GetInstance(const UObject* WorldContextObject)
{
    return Cast<AProductionGameModeBase>(UGameplayStatics::GetGameMode(WorldContextObject));
}

// Loads the configured state machine graph and content defaults first, then hands them to a hook
// that SpawnActor runs on the new pawn. Defaults that are missing or do not fit cost a warning,
// and the pawn still spawns.
APawn* AProductionGameModeBase::SpawnDefaultPawnAtTransform(AController* NewPlayer,
                                                            const FTransform& SpawnTransform)
{
    UWorld* World = GetWorld();
    UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
    if (!World || !PawnClass)
    {
        return nullptr;
    }
    // The class's default object is used just to learn whether the pawn is a CharacterBase. For
    // other pawns the graph is not loaded, since the hook below could not use it.
    const ACharacterBase* Defaults = Cast<ACharacterBase>(PawnClass->GetDefaultObject());
    const UConfigGame* Config = UConfigGame::Get();
    UClass* Graph = nullptr;
    if (Defaults && Config && !Config->PlayerStateMachineGraph.IsNull())
    {
        Graph = FFSMGraphLoader::LoadGraphClass(Config->PlayerStateMachineGraph.ToString());
    }
    const UActorDefaultsDataAsset* ContentDefaults = nullptr;
    if (Config && !Config->PlayerCharacterDefaults.IsNull())
    {
        // Loads at once and blocks, because the hook needs the object during the spawn below. Null
        // here means that a configured path led to no usable asset.
        ContentDefaults = Config->PlayerCharacterDefaults.LoadSynchronous();
        if (!ContentDefaults)
        {
            UE_LOG(LogTemp, Warning, TEXT("The player's defaults %s are missing: the native player spawns"),
                   *Config->PlayerCharacterDefaults.ToString());
        }
    }
    FActorSpawnParameters Params;
    Params.Instigator = GetInstigator();
    Params.ObjectFlags |= RF_Transient;
    // Runs inside SpawnActor, after the actor is constructed but before other systems see it, so
    // the state machine class is in place before play begins for the pawn.
    Params.CustomPreSpawnInitalization = [Graph, ContentDefaults](AActor* Actor)
    {
        FString Error;
        // The content defaults go on first. The two steps after this fill in a field just when it
        // is still empty, so a value that the defaults set is kept.
        if (ContentDefaults && Actor && !ContentDefaults->ApplyTo(*Actor, Error))
        {
            UE_LOG(LogTemp, Warning, TEXT("The player's defaults %s do not fit: %s"),
                   *ContentDefaults->GetPathName(), *Error);
        }
        ACharacterBase* Character = Cast<ACharacterBase>(Actor);
        if (Graph && Character && Character->FSMComponent && !Character->FSMComponent->StateMachineClass)
        {
            Character->FSMComponent->StateMachineClass = Graph;
        }
        // A player without content actions still guards: input scripts and keys drive its Defend
        // action by name.
        ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Actor);
        if (Player && !Player->DefendAction)
        {
            // The player is the outer object, so a newly spawned pawn gets an action of its own;
            // the fixed name is what lookups by name rely on.
            Player->DefendAction = NewObject<UInputAction>(Player, FName(DefaultDefendActionName));
        }
    };
    return Cast<APawn>(World->SpawnActor(PawnClass, &SpawnTransform, Params));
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
        // Takes the gravity scale from the player present at this moment. With no player or no
        // movement component the field keeps the value it had.
        DefaultPlayerGravityScale = Movement->GravityScale;
    }
}

// Plays the dialogue for one group of kills and then stays silent until the flag is cleared.
void AProductionGameModeBase::ExecuteKillingDialogue(TArray<AActor*>& KilledActors)
{
    if (bWasShowKillingDialogue)
    {
        return;
    }
    // Set before the director is called, so a call that comes back here during playback returns at
    // the test above. The turn counts as used even when there is no director.
    bWasShowKillingDialogue = true;
    if (UEnemyVoiceDirectorSubsystem* Director = UEnemyVoiceDirectorSubsystem::Get(this))
    {
        Director->PlayKillingDialogue(KilledActors);
    }
}

// Picks one quote from the killed actors at random, in proportion to the weights they report. With
// no candidate the text is empty, which callers must expect.
FText AProductionGameModeBase::GetDeathQuote(const TArray<AActor*>& KilledActors) const
{
    TArray<DeathQuoteWeightData> Candidates;
    for (AActor* Actor : KilledActors)
    {
        // The class is asked rather than a C++ cast tried, because a Blueprint class can implement
        // the interface without a native base that does.
        if (!Actor || !Actor->GetClass()->ImplementsInterface(UDeathQuoteInterface::StaticClass()))
        {
            continue;
        }
        DeathQuoteData Quote;
        float Weight = 0.0f;
        if (IDeathQuoteInterface::Execute_GetRandomDeathQuoteWithWeight(Actor, Quote, Weight))
        {
            Candidates.Add({Quote, Weight});
        }
    }
    if (Candidates.IsEmpty())
    {
        return FText();
    }
    float Sum = 0.0f;
    for (const DeathQuoteWeightData& Candidate : Candidates)
    {
        Sum += Candidate.Weight;
    }
    // A candidate owns a stretch of the range from 0 to Sum as long as its weight. With weights 1
    // and 3, a draw of 0.5 gives threshold 2: the running total is 1, then 4, so the second quote
    // wins. If the weights are all zero, the threshold is 0 and the first candidate is taken at
    // once.
    const float Threshold = FMath::FRand() * Sum;
    float Running = 0.0f;
    for (const DeathQuoteWeightData& Candidate : Candidates)
    {
        Running += Candidate.Weight;
        if (Running >= Threshold)
        {
            return Candidate.DeathQuoteData.DeathQuoteText;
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

ACharacterPlayerBase* FindCheatPlayer(const UObject* WorldContextObject)
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(WorldContextObject, 0));
}

void ShowSaveSlotMessage(const FColor& Color, const FString& Message)
{
    // The message does not pass through Answer, so it is counted here; without that, ProcessEvent
    // would add "done" after it.
    GameConsoleVariables::NoteAnswer();
    UE_LOG(LogTemp, Display, TEXT("%s"), *Message);
    if (GEngine)
    {
        // Key -1 adds a new line instead of replacing an earlier one, and it stays for 10 seconds.
        // Without an engine object the text is still in the log.
        GEngine->AddOnScreenDebugMessage(-1, 10.0f, Color, Message);
    }
}

// The slots the game keeps for itself: no slot cheat reads, writes or deletes them as a save.
// Slot names typed at the console must be names the save slots accept, so that no typed text
// can reach another file, and must not be one of the game's own slots. A missing (or empty) name
// is answered with the command's usage, a refused one with the reason.
bool AcceptSlotName(const TCHAR* Operation, FName SlotName, const TCHAR* Usage = nullptr)
{
    // An absent name is split from a refused one because the remedy differs. When no usage text is
    // passed, the operation's own name stands in for it.
    if (SlotName.IsNone())
    {
        ShowSaveSlotMessage(CheatRed, FString::Printf(TEXT("[%s] Missing slot name. Usage: %s"), Operation,
                                                      Usage ? Usage : Operation));
        return false;
    }
    FString Reason;
    if (FProductionSaveSlots::CheckSlotName(SlotName, Reason))
    {
        return true;
    }
    // The typed name is escaped before it goes into the log and onto the screen, since a refused
    // name can hold characters that would break up a log line.
    ShowSaveSlotMessage(CheatRed, FString::Printf(TEXT("[%s] Refused slot name: %s (%s)"), Operation,
                                                  *LogSafeText::Escape(SlotName.ToString().View()), *Reason));
    return false;
}

} // namespace

// Wraps console commands so that a command which says nothing still gets a "done" line. Functions
// without the exec flag pass straight through with no answer added.
void AProductionGameModeBase::ProcessEvent(UFunction* Function, void* Parms)
{
    if (!Function || !Function->HasAnyFunctionFlags(FUNC_Exec))
    {
        Super::ProcessEvent(Function, Parms);
        return;
    }
    const int32 AnswersBefore = GameConsoleVariables::GetAnswerCount();
    const bool bWasAnswering = bAnsweringConsole;
    bAnsweringConsole = true;
    Super::ProcessEvent(Function, Parms);
    // The earlier value is put back, not false: if one command triggers another through
    // ProcessEvent, the outer one can still answer after the inner one returns.
    bAnsweringConsole = bWasAnswering;
    // An unchanged count means the command stayed silent. SetCodexState is such a case: it gives
    // no answer of its own, so this line confirms that it ran.
    if (GameConsoleVariables::GetAnswerCount() == AnswersBefore)
    {
        GameConsoleVariables::Answer(*Function->GetName(), TEXT("done"));
    }
}

// Speaks just while a console command is running, so the same functions stay quiet when game code
// calls them directly. ShowSaveSlotMessage has no such test and reports in both cases.
void AProductionGameModeBase::Answer(const TCHAR* Command, const FString& Text) const
{
    if (bAnsweringConsole)
    {
        GameConsoleVariables::Answer(Command, Text);
    }
}

// A null result has already been answered, so the calling command returns without a second
// message.
ACharacterPlayerBase* AProductionGameModeBase::CheatPlayer(const TCHAR* Command) const
{
    ACharacterPlayerBase* Player = FindCheatPlayer(this);
    if (!Player)
    {
        Answer(Command, TEXT("no player character in this world"));
    }
    return Player;
}

void AProductionGameModeBase::GodMode(bool bEnable)
{
    if (ACharacterPlayerBase* Player = CheatPlayer(TEXT("GodMode")))
    {
        // The flag is inverted: enabling the cheat turns hit-point damage off, so bEnable true
        // passes false.
        Player->SetCanTakeHitPointDamage(!bEnable);
        Answer(TEXT("GodMode"), bEnable ? TEXT("on: the player takes no hit-point damage")
                                        : TEXT("off: the player takes hit-point damage"));
    }
}

// ---- Time, travel, save slots, the codex and chapters ------------------------------------------

namespace
{
// Sets the world's global time dilation; the value in effect afterwards, or none without a world.
TOptional<float> ApplyTimeDilation(UWorld* World, float TimeDilation)
{
    AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr;
    if (!Settings)
    {
        return {};
    }
    Settings->SetTimeDilation(TimeDilation);
    // The value is read back rather than echoed because the world settings clamp it. With a
    // maximum of 20, a typed 50 is answered as 20.
    return Settings->TimeDilation;
}
} // namespace

void AProductionGameModeBase::SetTimeDilation(float TimeDilation)
{
    // NaN and infinity are refused here because a clamp works by comparing, and comparisons with
    // NaN are false, so it cannot be relied on to stop one.
    if (!FMath::IsFinite(TimeDilation))
    {
        Answer(TEXT("SetTimeDilation"), TEXT("the time dilation must be a number; nothing was changed"));
        return;
    }
    if (const TOptional<float> Applied = ApplyTimeDilation(GetWorld(), TimeDilation))
    {
        Answer(TEXT("SetTimeDilation"), FString::Printf(TEXT("time dilation %g"), Applied.GetValue()));
    }
}

void AProductionGameModeBase::ResetTimeDilation()
{
    if (const TOptional<float> Applied = ApplyTimeDilation(GetWorld(), 1.0f))
    {
        Answer(TEXT("ResetTimeDilation"), FString::Printf(TEXT("time dilation %g"), Applied.GetValue()));
    }
}

// Checks from the outside in: player, currency component, amount, then whether Exp can be earned
// now. A check that fails gives its own reason and nothing is changed.
void AProductionGameModeBase::AddExp(int32 Value)
{
    ACharacterPlayerBase* Player = CheatPlayer(__func__);
    UPlayerCurrencyComponent* Currency = Player ? Player->GetPlayerCurrencyComponent() : nullptr;
    if (!Player)
    {
        return;
    }
    if (!Currency)
    {
        Answer(TEXT("AddExp"), TEXT("the player has no currency; nothing was added"));
        return;
    }
    // Zero and negative amounts stop here, so this command cannot be used to lower the total.
    if (Value < 1)
    {
        Answer(TEXT("AddExp"),
               FString::Printf(TEXT("%d is no Exp to earn (1 or more); nothing was added"), Value));
        return;
    }
    if (!Currency->CanEarnCurrency(EPlayerCurrencyType::Exp))
    {
        Answer(TEXT("AddExp"), TEXT("the player earns no Exp now; nothing was added"));
        return;
    }
    // The new total is read back from the component instead of being added up here, so the answer
    // shows what was really credited. Earning 50 on top of 100 in full prints "Exp 150 (was 100)".
    const int32 Before = Currency->GetCurrency(EPlayerCurrencyType::Exp);
    Currency->EarnCurrency(EPlayerCurrencyType::Exp, Value);
    Answer(TEXT("AddExp"),
           FString::Printf(TEXT("Exp %d (was %d)"), Currency->GetCurrency(EPlayerCurrencyType::Exp), Before));
}

// Takes the row number that ShowCheckPointIDList prints, not the checkpoint's ID, and moves the
// player to that box's spawn point.
void AProductionGameModeBase::GoTo(int32 CheckPointRow)
{
    ACharacterPlayerBase* Player = CheatPlayer(__func__);
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (!Player || !GameInstance)
    {
        return;
    }
    TArray<FName> IDs;
    // The keys are copied into an array because a map has no index of its own. The row matches the
    // printed list as long as both walk the same unchanged map.
    GameInstance->GetAllCurrentLevelCheckPointTriggerBox().GetKeys(IDs);
    if (!IDs.IsValidIndex(CheckPointRow))
    {
        GameConsoleVariables::NoteAnswer();
        if (GEngine)
        {
            GEngine->AddOnScreenDebugMessage(-1, 15.0f, CheatRed,
                                             TEXT("There Is No Check Point In This Row!"));
        }
        return;
    }
    const ACheckPointTriggerBox* Box =
        GameInstance->GetCurrentLevelCheckPointTriggerBoxByID(IDs[CheckPointRow]);
    if (!Box)
    {
        return;
    }
    const FTransform Spawn = Box->GetWorldSpawnTransform();
    // The player is set 100 units above the spawn point, so a spawn height of 250 puts it at 350,
    // which leaves room between the character and the ground. The move is made without a sweep, so
    // nothing between the two places blocks it.
    Player->SetActorLocation(Spawn.GetLocation() + FVector(0.0, 0.0, 100.0));
    Player->SetActorRotation(Spawn.Rotator());
}

void AProductionGameModeBase::ShowCheckPointIDList()
{
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (!GameInstance || !GEngine)
    {
        Answer(TEXT("ShowCheckPointIDList"), TEXT("no game instance"));
        return;
    }
    if (GameInstance->GetAllCurrentLevelCheckPointTriggerBox().IsEmpty())
    {
        Answer(TEXT("ShowCheckPointIDList"), TEXT("this level has no checkpoints"));
        return;
    }
    int32 Row = 0;
    for (const TPair<FName, ACheckPointTriggerBox*>& Entry :
         GameInstance->GetAllCurrentLevelCheckPointTriggerBox())
    {
        if (Entry.Value)
        {
            GameConsoleVariables::NoteAnswer();
            GEngine->AddOnScreenDebugMessage(
                -1, 5.0f, CheatCyan,
                FString::Printf(TEXT("%d : %s"), Row, *Entry.Value->GetUniqueID().ToString()));
        }
        // Counts null entries too, because GoTo indexes the full key list. If the second of three
        // entries is null, the list shows rows 0 and 2, and GoTo 2 still reaches the third.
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

// Shared body of the two load commands: resolve and check the slot, load the save, hand it to the
// game instance, then open a level. They differ in the last step, chosen by bReopenCurrentLevel.
void AProductionGameModeBase::LoadSaveSlotThen(const TCHAR* Operation, FName SlotName,
                                               bool bReopenCurrentLevel)
{
    const UConfigGame* Config = GetDefault<UConfigGame>();
    // A missing name falls back to the slot in the configuration. If that is unset too, the name
    // is still none and AcceptSlotName answers with the usage.
    const FName Slot = SlotName.IsNone() && Config ? Config->EditorSaveDataName : SlotName;
    const FString Usage = FString::Printf(TEXT("%s <SlotName>"), Operation);
    if (!AcceptSlotName(Operation, Slot, *Usage))
    {
        return;
    }
    // The save is read and the tests below are made before the game instance is changed, so an
    // empty slot leaves the running game as it is.
    UMainSaveGame* Save = UMainSaveGame::LoadFromSlot(Slot.ToString());
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    UWorld* World = GetWorld();
    if (!Save)
    {
        ShowSaveSlotMessage(CheatRed,
                            FString::Printf(TEXT("[%s] No save in slot: %s"), Operation, *Slot.ToString()));
        return;
    }
    if (!GameInstance || !World)
    {
        ShowSaveSlotMessage(
            CheatRed, FString::Printf(TEXT("[%s] No game to load %s into"), Operation, *Slot.ToString()));
        return;
    }
    // From here on the running game changes. The save has to be current first, since the load call
    // further down receives neither the save nor the slot name.
    GameInstance->SetCurrentSaveGameData(Save, Slot);
    FName ChapterID;
    int32 LevelIndex = 0;
    // When the progress data points to no level, the chapter and index of the current map are used
    // instead, so there is a position to work from. GetChapterInfo fills both values and is asked
    // just in that case.
    if (GameInstance->GetLevelFromCurrentChapter().IsNull() &&
        UGameLibrarySystem::GetChapterInfo(World, ChapterID, LevelIndex))
    {
        GameInstance->SetChapterProgressData(ChapterID, LevelIndex);
    }
    if (!GameInstance->LoadGameDataFromSaveSlot())
    {
        ShowSaveSlotMessage(
            CheatRed, FString::Printf(TEXT("[%s] Failed to load slot: %s"), Operation, *Slot.ToString()));
        return;
    }
    GameInstance->UpdateChapterProgressDataFromSave();
    GameInstance->SaveOptionSetting();
    if (!bReopenCurrentLevel)
    {
        ShowSaveSlotMessage(CheatGreen,
                            FString::Printf(TEXT("[%s] Loaded slot: %s"), Operation, *Slot.ToString()));
        GameInstance->OpenNextChapterFromChapterProgressData();
        return;
    }
    // The saved progress of this level is fetched before the map is reopened, so that the data is
    // in place when the new world starts.
    GameInstance->LoadCurrentLevelProgressionSaveData();
    ShowSaveSlotMessage(CheatGreen, FString::Printf(TEXT("[%s] Loaded slot: %s; reopening %s"), Operation,
                                                    *Slot.ToString(), *World->GetOutermost()->GetName()));
    // The package name identifies the map by its full path, and the last argument asks for an
    // absolute travel, which drops the options of the current URL.
    UGameplayStatics::OpenLevel(this, FName(*World->GetOutermost()->GetName()), true);
}

void AProductionGameModeBase::SetCodexState(FGameplayTag CodexTag, ECodexState NewCodexState)
{
    if (UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this))
    {
        Codex->SetCodexState(CodexTag, NewCodexState, false);
    }
}

void AProductionGameModeBase::SetAllCodexState(ECodexState NewCodexState)
{
    if (UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this))
    {
        for (const CodexInfo& Row : Codex->GetAllCodexInfos())
        {
            // Goes through the same subsystem call as the single command, row by row, so a mass
            // change follows the same path as a single one.
            Codex->SetCodexState(Row.CodexTag, NewCodexState, false);
        }
    }
}

namespace
{
// Saves the chapter position just set and opens its level.
void SaveAndOpenChapterPosition(UProductionGameInstance& GameInstance)
{
    // The caller has set the position already. It is saved before the level is opened, because
    // opening a level ends the current world and the position must outlast it.
    GameInstance.SaveChapterProgressData();
    GameInstance.OpenNextChapterFromChapterProgressData();
}
} // namespace

void AProductionGameModeBase::OpenChapter(FName ChapterName, int32 LevelIndex)
{
    // A position with no level behind it would be saved and then open nothing: it is refused
    // before the save is touched.
    const UConfigGame* Config = UConfigGame::Get();
    // A missing configuration or chapter name gives an empty list, so the one index test below
    // refuses those cases too.
    const TArray<LevelProperty> Levels = Config && !ChapterName.IsNone()
                                             ? Config->GetLevelPropertiesInChapter(ChapterName)
                                             : TArray<LevelProperty>();
    // IsValidIndex runs first and guards the element access after it. With two levels, indexes 0
    // and 1 pass, as long as the entry names a map.
    if (!Levels.IsValidIndex(LevelIndex) || Levels[LevelIndex].Level.IsNull())
    {
        Answer(TEXT("OpenChapter"),
               FString::Printf(TEXT("chapter %s has no level %d with a map; nothing was changed"),
                               *LogSafeText::Escape(ChapterName.ToString().View()), LevelIndex));
        return;
    }
    if (UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance())
    {
        GameInstance->SetChapterProgressData(ChapterName, LevelIndex);
        SaveAndOpenChapterPosition(*GameInstance);
        AnswerChapterPosition(TEXT("OpenChapter"), GameInstance);
        return;
    }
    AnswerChapterPosition(TEXT("OpenChapter"), nullptr);
}

void AProductionGameModeBase::OpenLevelFromCurrentChapter(int32 LevelIndex)
{
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    // The order of the tests matters: SetLevelIndexInChapterProgressData changes the position when
    // it succeeds, so it is called last, once a chapter is known to be set.
    if (GameInstance && !GameInstance->GetCurrentChapterProgressionSaveData().ChapterName.IsNone() &&
        GameInstance->SetLevelIndexInChapterProgressData(LevelIndex))
    {
        SaveAndOpenChapterPosition(*GameInstance);
        AnswerChapterPosition(TEXT("OpenLevelFromCurrentChapter"), GameInstance);
        return;
    }
    Answer(TEXT("OpenLevelFromCurrentChapter"),
           FString::Printf(TEXT("no level %d in the current chapter"), LevelIndex));
}

void AProductionGameModeBase::OpenNextLevel()
{
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    // The condition does the work: the call moves the position to the next level and tells whether
    // there was one. A second call just to check would advance again.
    if (GameInstance && GameInstance->SetNextLevelIndexInChapterProgressData())
    {
        SaveAndOpenChapterPosition(*GameInstance);
        AnswerChapterPosition(TEXT("OpenNextLevel"), GameInstance);
        return;
    }
    Answer(TEXT("OpenNextLevel"), TEXT("the current chapter has no next level"));
}

void AProductionGameModeBase::OpenNextChapter()
{
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (GameInstance && GameInstance->SetNextChapterProgressData())
    {
        SaveAndOpenChapterPosition(*GameInstance);
        AnswerChapterPosition(TEXT("OpenNextChapter"), GameInstance);
        return;
    }
    Answer(TEXT("OpenNextChapter"), TEXT("there is no next chapter to open now"));
}

void AProductionGameModeBase::AnswerChapterPosition(const TCHAR* Command,
                                                    const UProductionGameInstance* GameInstance) const
{
    if (!GameInstance)
    {
        Answer(Command, TEXT("no game instance"));
        return;
    }
    const auto& Position = GameInstance->GetCurrentChapterProgressionSaveData();
    // The package name is read from the soft path without loading the map, and it is empty when
    // the position has no level. That empty text decides between the two answers.
    const FString Level = GameInstance->GetLevelFromCurrentChapter().ToSoftObjectPath().GetLongPackageName();
    Answer(Command, Level.IsEmpty() ? FString::Printf(TEXT("chapter %s has no level %d: nothing opens"),
                                                      *Position.ChapterName.ToString(), Position.LevelIndex)
                                    : FString::Printf(TEXT("opening %s (chapter %s, level %d)"), *Level,
                                                      *Position.ChapterName.ToString(), Position.LevelIndex));
}

void AProductionGameModeBase::CopySaveSlot(FName SrcSlotName, FName DestSlotName)
{
    constexpr const TCHAR* Usage = TEXT("CopySaveSlot <SrcSlotName> <DestSlotName>");
    // The second name is checked once the first has passed, so a bad pair gets one message and not
    // two.
    if (!AcceptSlotName(TEXT("CopySaveSlot"), SrcSlotName, Usage) ||
        !AcceptSlotName(TEXT("CopySaveSlot"), DestSlotName, Usage))
    {
        return;
    }
    // The copy goes through a loaded save object, not through the file's bytes, so a slot that
    // cannot be loaded cannot be copied.
    UMainSaveGame* Save = UMainSaveGame::LoadFromSlot(SrcSlotName.ToString());
    if (!Save)
    {
        ShowSaveSlotMessage(CheatRed, TEXT("[CopySaveSlot] No save in slot: ") + SrcSlotName.ToString());
        return;
    }
    const bool bCopied = FProductionSaveSlots::WriteSlot(Save, DestSlotName.ToString());
    ShowSaveSlotMessage(bCopied ? CheatGreen : CheatRed,
                        FString::Printf(bCopied ? TEXT("[CopySaveSlot] Copied %s => %s")
                                                : TEXT("[CopySaveSlot] Failed to copy %s => %s"),
                                        *SrcSlotName.ToString(), *DestSlotName.ToString()));
}

void AProductionGameModeBase::DeleteSaveSlot(FName SlotName)
{
    if (!AcceptSlotName(TEXT("DeleteSaveSlot"), SlotName, TEXT("DeleteSaveSlot <SlotName>")))
    {
        return;
    }
    const FString Slot = SlotName.ToString();
    // Makes sure that a slot exists before the delete. Without this, the test after the delete
    // would report a slot that was never there as deleted.
    if (!FProductionSaveSlots::DoesSlotExist(Slot))
    {
        ShowSaveSlotMessage(CheatRed, FString::Printf(TEXT("[DeleteSaveSlot] No save in slot: %s"), *Slot));
        return;
    }
    // The slot is gone once its file is, even when the folder could not be flushed afterwards:
    // that only weakens durability, a warning for the log rather than a failed deletion.
    const bool bDeletedAndFlushed = FProductionSaveSlots::DeleteSlot(Slot);
    // A false result from DeleteSlot has two meanings. If the slot is gone, the deletion counts
    // and gets a warning; if it is still there, the deletion failed. The slot is looked up again
    // just in the false case.
    const bool bDeleted = bDeletedAndFlushed || !FProductionSaveSlots::DoesSlotExist(Slot);
    if (bDeleted && !bDeletedAndFlushed)
    {
        UE_LOG(LogTemp, Warning,
               TEXT("[DeleteSaveSlot] %s was deleted, but the save folder could not be flushed: the "
                    "deletion may not survive a power loss"),
               *Slot);
    }
    ShowSaveSlotMessage(bDeleted ? CheatGreen : CheatRed,
                        FString::Printf(bDeleted ? TEXT("[DeleteSaveSlot] Deleted slot: %s")
                                                 : TEXT("[DeleteSaveSlot] Failed to delete slot: %s"),
                                        *Slot));
}

void AProductionGameModeBase::LogSaveSlotVersion(FName SlotName)
{
    if (!AcceptSlotName(TEXT("LogSaveSlotVersion"), SlotName, TEXT("LogSaveSlotVersion <SlotName>")))
    {
        return;
    }
    const UMainSaveGame* Save = UMainSaveGame::LoadFromSlot(SlotName.ToString());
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

void AProductionGameModeBase::SetSaveGameVersion(FName SlotName, const FString& Version,
                                                 bool bMigrationFailed)
{
    if (!AcceptSlotName(TEXT("SetSaveGameVersion"), SlotName,
                        TEXT("SetSaveGameVersion <SlotName> <Version> <bMigrationFailed>")))
    {
        return;
    }
    // The text is checked before the slot is read, so a bad version cannot reach the save. By the
    // rule in the message, 1.2.3.{build} fits and 1.2.3.4.5 does not.
    if (!FSaveVersion::IsVersionText(Version))
    {
        ShowSaveSlotMessage(
            CheatRed,
            FString::Printf(TEXT("[SetSaveGameVersion] Refused version: %s (a version is up to four "
                                 "dot-separated numbers, the fourth may be {build})"),
                            *LogSafeText::Escape(Version.View(), 64)));
        return;
    }
    UMainSaveGame* Save = UMainSaveGame::LoadFromSlot(SlotName.ToString());
    if (!Save)
    {
        ShowSaveSlotMessage(CheatRed, FString::Printf(TEXT("[SetSaveGameVersion] No save in slot: %s"),
                                                      *SlotName.ToString()));
        return;
    }
    Save->SetSaveGameVersion(Version);
    Save->SetMigrationFailed(bMigrationFailed);
    if (!FProductionSaveSlots::WriteSlot(Save, SlotName.ToString()))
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

// ---- New saves -------------------------------------------------------------------------------------

FName AProductionGameModeBase::GetNewSaveSlotName(FName SlotIndex)
{
    const UConfigGame* Config = GetDefault<UConfigGame>();
    // Picks the first name that is set: the typed one, then the configured editor slot, then a
    // fixed name. A typed Slot2 wins over both fallbacks.
    return !SlotIndex.IsNone()                              ? SlotIndex
           : Config && !Config->EditorSaveDataName.IsNone() ? Config->EditorSaveDataName
                                                            : FName(AutoGeneratedSaveSlotName);
}

// Starts a new game in a slot and opens the chosen level. OutResult is filled on each way out, and
// the return value tells whether the save was written.
bool AProductionGameModeBase::WriteNewSave(FName Slot, FName ChapterName, int32 LevelIndex,
                                           FString& OutResult)
{
    UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    const UConfigGame* Config = GetDefault<UConfigGame>();
    UMainSaveGame* NewSave =
        Cast<UMainSaveGame>(UGameplayStatics::CreateSaveGameObject(UMainSaveGame::StaticClass()));
    if (!GameInstance || !Config || !NewSave)
    {
        OutResult = TEXT("no game instance to make a save for; nothing was written");
        return false;
    }
    // A local copy of the chapters: Chapter below points into it, so it has to live until the
    // function ends.
    const TArray<LevelInChapter> Chapters = Config->GetChapters();
    if (Chapters.IsEmpty())
    {
        OutResult = TEXT("the configuration has no chapters; nothing was written");
        return false;
    }
    // No name means the first chapter, which is why an empty list was refused above. An unknown
    // name gives null. LevelIndex applies in both cases.
    const LevelInChapter* Chapter =
        ChapterName.IsNone() ? &Chapters[0]
                             : Chapters.FindByPredicate([ChapterName](const LevelInChapter& Candidate)
                                                        { return Candidate.ChapterName == ChapterName; });
    if (!Chapter)
    {
        OutResult = FString::Printf(TEXT("no chapter is called %s; nothing was written"),
                                    *LogSafeText::Escape(ChapterName.ToString().View()));
        return false;
    }
    // The last check before something changes. Up to here a refusal leaves the running game and
    // the slot untouched.
    if (!Chapter->Levels.IsValidIndex(LevelIndex) || Chapter->Levels[LevelIndex].Level.IsNull())
    {
        OutResult = FString::Printf(TEXT("chapter %s has no level %d with a map; nothing was written"),
                                    *Chapter->ChapterName.ToString(), LevelIndex);
        return false;
    }
    const TSoftObjectPtr<UWorld> Level = Chapter->Levels[LevelIndex].Level;
    GameInstance->SetChapterProgressData(Chapter->ChapterName, LevelIndex);
    NewSave->SetStartTimeStamp();
    // The new save becomes current before the character data is replaced and before
    // SaveAllGameData, which is not told which save or slot to write.
    GameInstance->SetCurrentSaveGameData(NewSave, Slot);
    GameInstance->SetCurrentCharacterProgressionData(Config->MakeNewCharacterProgression());
    ::LevelsProgressionSaveData LevelRecord;
    LevelRecord.ProgressLevelData = Level;
    NewSave->AddLevelsProgressionSaveData(Level, LevelRecord);
    // The result is kept and not acted on at once: the position is still saved and the level still
    // opens, and the answer adds that the save could not be written.
    const bool bSaved = GameInstance->SaveAllGameData(true, true);
    GameInstance->SaveChapterProgressData();
    GameInstance->OpenNextChapterFromChapterProgressData();
    if (UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(GameInstance->GetWorld()))
    {
        for (const FGameplayTag& Tag : Config->GetInitialUnlockCodex())
        {
            Codex->SetCodexState(Tag, ECodexState::Unveiled, false);
        }
    }
    OutResult = FString::Printf(TEXT("new save in slot %s for chapter %s, level %d%s"), *Slot.ToString(),
                                *Chapter->ChapterName.ToString(), LevelIndex,
                                bSaved ? TEXT("") : TEXT(", but it could not be written"));
    return bSaved;
}

void AProductionGameModeBase::NewSaveSlot(FName SlotIndex, FName ChapterName, int32 LevelIndex)
{
    const FName Slot = GetNewSaveSlotName(SlotIndex);
    if (!AcceptSlotName(TEXT("NewSaveSlot"), Slot))
    {
        return;
    }
    FString Result;
    WriteNewSave(Slot, ChapterName, LevelIndex, Result);
    // This function is static, so the member Answer with its console test is out of reach; the
    // text is printed however the function was called.
    GameConsoleVariables::Answer(TEXT("NewSaveSlot"), Result);
}

void AProductionGameModeBase::NewSaveAndOpenCurrentLevel(FName SlotIndex)
{
    const FName Slot = GetNewSaveSlotName(SlotIndex);
    FName ChapterName;
    int32 LevelIndex = 0;
    // The chapter and level come from the map being played, and WriteNewSave opens that position,
    // which is how the current level starts again. A map outside the chapters is refused before
    // the slot name is checked.
    if (!UProductionGameInstance::GetInstance() ||
        !UGameLibrarySystem::GetChapterInfo(GetWorld(), ChapterName, LevelIndex))
    {
        Answer(TEXT("NewSaveAndOpenCurrentLevel"), TEXT("the current map is in no chapter"));
        return;
    }
    if (!AcceptSlotName(TEXT("NewSaveAndOpenCurrentLevel"), Slot))
    {
        return;
    }
    FString Result;
    WriteNewSave(Slot, ChapterName, LevelIndex, Result);
    Answer(TEXT("NewSaveAndOpenCurrentLevel"), Result);
}
