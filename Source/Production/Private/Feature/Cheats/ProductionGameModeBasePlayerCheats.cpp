/*
 * Runs the console cheats that change the player's resources, stats, status effects and gravity,
 * drive the HUD, sub-levels and debug menu, and dump progression data to the log. The cheats
 * resolve their target first (player, stat component, controller or streaming level) and leave the
 * game as it is when that lookup gives null. The upgrade cheats share one gate that also demands a
 * loaded save, and then report the stats that result. Sub-level loads and unloads draw their
 * latent action ids from one counter, and the debug menu toggles on a widget pointer kept between
 * calls.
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
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "GameplayTagsManager.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogSafeText.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/Optional.h"
#include "SaveGame/SaveGameSlots.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"
#include <cmath>
#include <limits>

// ---- Player resources, stats and movement --------------------------------------------------------

namespace
{
// Accepts null so that the result of CheatPlayer can be passed straight in; a missing player and a
// player without the component then look the same to the caller.
UPlayerStatProgressionComponent* StatProgressionOf(const ACharacterPlayerBase* Player)
{
    return Player ? Player->GetPlayerStatProgressionComponent() : nullptr;
}
} // namespace

// Gate for the six upgrade cheats: a non-null result means that player, stat component and loaded
// save were all present. The checks run in that order, and the component and save refusals are
// answered here, so callers simply do nothing on null.
UPlayerStatProgressionComponent* AProductionGameModeBase::StatCheatTarget(const TCHAR* Command) const
{
    ACharacterPlayerBase* Player = CheatPlayer(Command);
    if (!Player)
    {
        return nullptr;
    }
    UPlayerStatProgressionComponent* Stats = StatProgressionOf(Player);
    if (!Stats)
    {
        Answer(Command, TEXT("the player has no stat progression"));
        return nullptr;
    }
    // The upgrade counts live in the loaded save: without one nothing could be kept.
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (!GameInstance || !GameInstance->GetCurrentSaveGameData())
    {
        Answer(Command, TEXT("no save is loaded (load or make one first); nothing was changed"));
        return nullptr;
    }
    return Stats;
}

// Reads every figure back from the component, so it has to be called after the change. The answer
// then shows what the component really holds, which need not be the count that was asked for.
void AProductionGameModeBase::AnswerStats(const TCHAR* Command,
                                          const UPlayerStatProgressionComponent& Stats) const
{
    Answer(Command, FString::Printf(TEXT("max hit points %d (%d steps), max qi %d (%d steps), attack %d (%d "
                                         "upgrades)"),
                                    Stats.GetCurrentMaxHitPoint(), Stats.GetMaxHitPointSteps(),
                                    Stats.GetCurrentMaxQi(), Stats.GetMaxQiSteps(), Stats.GetCurrentAttack(),
                                    Stats.GetAttackUpgrades()));
}

void AProductionGameModeBase::SetHPToMax()
{
    if (ACharacterPlayerBase* Player = CheatPlayer(__func__))
    {
        Player->ResetHitPoint();
        Answer(TEXT("SetHPToMax"), FString::Printf(TEXT("hit points %.0f"), Player->GetHitPoint()));
    }
}

void AProductionGameModeBase::SetQiToMax()
{
    if (ACharacterPlayerBase* Player = CheatPlayer(__func__))
    {
        Player->ResetQi(true);
    }
}

// Takes a float but stores a whole number. The range test is written as a negated "less than"
// because a comparison with NaN is false: NaN therefore lands in the refusal, as do both
// infinities. A plain "greater or equal" test would let NaN through to the cast.
void AProductionGameModeBase::SetPlayerAttackDamage(float Damage)
{
    ACharacterPlayerBase* Player = CheatPlayer(__func__);
    if (!Player)
    {
        return;
    }
    // Truncated toward zero, so only a finite damage that fits a whole number is taken.
    if (!(std::fabs(Damage) < 2147483648.0f))
    {
        // Printed with %g because the refused value may be NaN, infinite or huge. The bound is 2
        // to the power 31, so 2147483648 is refused, and so is -2147483648 although an int32 could
        // hold it.
        Answer(TEXT("SetPlayerAttackDamage"),
               FString::Printf(TEXT("%g is no attack damage; nothing was changed"), Damage));
        return;
    }
    // Within the bound the cast is well defined; outside it the conversion would be undefined
    // behaviour. 12.9 becomes 12, -3.7 becomes -3 and 0.5 becomes 0, so negative damage is passed
    // on too.
    Player->SetBaseStatusAttackDamage(static_cast<int32>(Damage));
    Answer(TEXT("SetPlayerAttackDamage"),
           FString::Printf(TEXT("base attack damage %d"), static_cast<int32>(Damage)));
}

void AProductionGameModeBase::AddBurningBuff(float Value)
{
    if (ACharacterPlayerBase* Player = CheatPlayer(__func__))
    {
        // A negative value is raised to 0 before it is passed on: -5 adds 0, 20 adds 20. The cheat
        // can therefore not be used to take ignite value away.
        Player->AddIgniteValue(FMath::Max(Value, 0.0f), EIgniteEvent::Debug);
    }
}

void AProductionGameModeBase::AddIgniteSkillStack()
{
    if (ACharacterPlayerBase* Player = CheatPlayer(__func__))
    {
        // Asks for the largest finite float rather than a computed remainder, so this code needs
        // no knowledge of the gauge's size. How much of it counts is decided in
        // AddIgniteSkillGauge.
        Player->AddIgniteSkillGauge(std::numeric_limits<float>::max());
    }
}

// The Add cheats are relative to the present upgrade count, while the Set cheats further down
// replace it. The count is handed on unchecked in both families, so limits and negative numbers
// are the component's business.
void AProductionGameModeBase::AddAttackUpgrade(int32 UpgradeCount)
{
    if (UPlayerStatProgressionComponent* Stats = StatCheatTarget(__func__))
    {
        Stats->AddAttackUpgrades(UpgradeCount);
        AnswerStats(__func__, *Stats);
    }
}

void AProductionGameModeBase::AddMaxHitPointUpgrade(int32 UpgradeCount)
{
    if (UPlayerStatProgressionComponent* Stats = StatCheatTarget(__func__))
    {
        Stats->AddMaxHitPointUpgrades(UpgradeCount);
        AnswerStats(__func__, *Stats);
    }
}

void AProductionGameModeBase::AddMaxQiUpgrade(int32 UpgradeCount)
{
    if (UPlayerStatProgressionComponent* Stats = StatCheatTarget(__func__))
    {
        Stats->AddMaxQiUpgrades(UpgradeCount);
        AnswerStats(__func__, *Stats);
    }
}

// Absolute counterpart of AddAttackUpgrade: running it twice with the same count asks for the same
// state, whereas the Add form asks for a further change each time.
void AProductionGameModeBase::SetAttackUpgrade(int32 Count)
{
    if (UPlayerStatProgressionComponent* Stats = StatCheatTarget(__func__))
    {
        Stats->SetAttackUpgradeCount(Count);
        AnswerStats(__func__, *Stats);
    }
}

void AProductionGameModeBase::SetMaxHitPointUpgrade(int32 Count)
{
    if (UPlayerStatProgressionComponent* Stats = StatCheatTarget(__func__))
    {
        Stats->SetMaxHitPointUpgradeCount(Count);
        AnswerStats(__func__, *Stats);
    }
}

void AProductionGameModeBase::SetMaxQiUpgrade(int32 Count)
{
    if (UPlayerStatProgressionComponent* Stats = StatCheatTarget(__func__))
    {
        Stats->SetMaxQiUpgradeCount(Count);
        AnswerStats(__func__, *Stats);
    }
}

// Looks the component up directly instead of through StatCheatTarget, so neither the check for a
// loaded save nor the stats answer applies here.
void AProductionGameModeBase::LoadStatProgression()
{
    if (UPlayerStatProgressionComponent* Stats = StatProgressionOf(CheatPlayer(__func__)))
    {
        Stats->LoadStatProgression(true);
    }
}

// Builds the application by hand: type and build-up come from the command, the duration from the
// effect's own profile. It returns early when there is no player or the player has no status
// effect component.
void AProductionGameModeBase::PlayerApplyStatusEffect(FGameplayTag TypeTag, float BuildUpDamage)
{
    const ACharacterPlayerBase* Player = CheatPlayer(__func__);
    UStatusEffectComponent* StatusEffects = Player ? Player->GetStatusEffectComponent() : nullptr;
    if (!StatusEffects)
    {
        return;
    }
    StatusEffectApplicationData Application;
    Application.TypeTag = TypeTag;
    // The profile is optional. For a tag without one the effect is still applied, with
    // ActiveDuration left at whatever a fresh StatusEffectApplicationData holds.
    if (const StatusEffectProfileData* Profile = StatusEffects->FindStatusEffectProfile(TypeTag))
    {
        Application.ActiveDuration = Profile->ActiveDuration;
    }
    Application.BuildUpDamage = BuildUpDamage;
    StatusEffects->ApplyStatusEffect(Application);
}

void AProductionGameModeBase::PlayerResetStatusEffects()
{
    const ACharacterPlayerBase* Player = CheatPlayer(__func__);
    if (UStatusEffectComponent* StatusEffects = Player ? Player->GetStatusEffectComponent() : nullptr)
    {
        StatusEffects->ResetStatusEffects();
    }
}

void AProductionGameModeBase::DisableGravity()
{
    if (ACharacterPlayerBase* Player = CheatPlayer(__func__))
    {
        Player->DisableGravity();
    }
}

void AProductionGameModeBase::EnableGravity()
{
    if (ACharacterPlayerBase* Player = CheatPlayer(__func__))
    {
        Player->EnableGravity();
    }
}

// ---- HUD, sub-levels and the debug menu -----------------------------------------------------------

AControllerPlayerBase* AProductionGameModeBase::GetGamePlayerController() const
{
    // Looks at player index 0 only. The cast gives null both when there is no controller and when
    // it is of another class, so callers have to test the result.
    return Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(this, 0));
}

void AProductionGameModeBase::HideHud()
{
    if (AControllerPlayerBase* Controller = GetGamePlayerController())
    {
        Controller->EnableHideAllWidget(this);
    }
}

// Checks that the map knows the sub-level before anything is requested, and answers the refusal
// itself. Callers only need to stop on null.
ULevelStreaming* AProductionGameModeBase::SublevelCheatTarget(const TCHAR* Command, FName SubLevel) const
{
    ULevelStreaming* Streaming = UGameplayStatics::GetStreamingLevel(this, SubLevel);
    if (!Streaming)
    {
        // A name that matched no level can be arbitrary text, so it is escaped before it is
        // printed. The callers print the name plainly, since by then it has matched a level of
        // this map.
        Answer(Command, FString::Printf(TEXT("this map has no streaming level %s; nothing was changed"),
                                        *LogSafeText::Escape(SubLevel.ToString().View())));
    }
    return Streaming;
}

void AProductionGameModeBase::LoadSublevel(FName SubLevelToLoad)
{
    if (!SublevelCheatTarget(TEXT("LoadSublevel"), SubLevelToLoad))
    {
        return;
    }
    // Each request takes a fresh id from the counter that loading and unloading share. The latent
    // action manager tells actions apart by target and id, so with a repeated id a second request
    // made while the first is pending would be taken for the same action and dropped.
    const FLatentActionInfo Info(0, NextSublevelActionID++, TEXT(""), this);
    // The two flags ask for the level to become visible after loading and for the load not to
    // block the game. The answer below is therefore given before the level is there.
    UGameplayStatics::LoadStreamLevel(this, SubLevelToLoad, true, false, Info);
    Answer(TEXT("LoadSublevel"),
           FString::Printf(TEXT("loading %s; it shows once loaded"), *SubLevelToLoad.ToString()));
}

void AProductionGameModeBase::UnloadSublevel(FName SubLevelToUnload)
{
    if (!SublevelCheatTarget(TEXT("UnloadSublevel"), SubLevelToUnload))
    {
        return;
    }
    const FLatentActionInfo Info(0, NextSublevelActionID++, TEXT(""), this);
    // The last argument keeps the unload from blocking, so the level may still be present when the
    // answer appears.
    UGameplayStatics::UnloadStreamLevel(this, SubLevelToUnload, Info, false);
    Answer(TEXT("UnloadSublevel"), FString::Printf(TEXT("unloading %s"), *SubLevelToUnload.ToString()));
}

void AProductionGameModeBase::ShowSublevel(FName SubLevelToShow)
{
    if (ULevelStreaming* Streaming = SublevelCheatTarget(TEXT("ShowSublevel"), SubLevelToShow))
    {
        // Sets only the wanted visibility; level streaming acts on it later, which is why the
        // answer says "is to be shown". No load is requested here, that is LoadSublevel's part.
        Streaming->SetShouldBeVisible(true);
        Answer(TEXT("ShowSublevel"), FString::Printf(TEXT("%s is to be shown"), *SubLevelToShow.ToString()));
    }
}

void AProductionGameModeBase::HideSublevel(FName SubLevelToHide)
{
    if (ULevelStreaming* Streaming = SublevelCheatTarget(TEXT("HideSublevel"), SubLevelToHide))
    {
        Streaming->SetShouldBeVisible(false);
        Answer(TEXT("HideSublevel"), FString::Printf(TEXT("%s is to be hidden"), *SubLevelToHide.ToString()));
    }
}

// Toggles the debug menu: CheatModeWidget is non-null while the menu is open, and that alone picks
// the closing or the opening half. Closing is handled before the pause test, so a menu that is
// already open can be closed while the game is paused.
void AProductionGameModeBase::OpenCheatMode()
{
    AControllerPlayerBase* Controller = GetGamePlayerController();
    if (CheatModeWidget)
    {
        CheatModeWidget->RemoveFromParent();
        // Cleared before the controller is looked at, so the next call opens a new menu even if no
        // controller was there to take the input back.
        CheatModeWidget = nullptr;
        if (!Controller)
        {
            return;
        }
        // When another navigation widget is still shown, it gets the focus back and the input mode
        // stays as it is. Switching to game input here would leave that widget on screen without
        // its input.
        if (UUINavWidget* NavWidget = Controller->GetShownNavWidget())
        {
            NavWidget->SetUserFocus(Controller);
            return;
        }
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
        return;
    }
    if (!Controller || UGameplayStatics::IsGamePaused(this) || !DebugUIWidgetClass)
    {
        // The reasons are tested in a fixed order, so only the first is named: with no menu class
        // set and the game paused, the answer is about the class. The pause text is the remaining
        // case and needs no test of its own.
        Answer(TEXT("OpenCheatMode"), !Controller           ? TEXT("no player controller of the game")
                                      : !DebugUIWidgetClass ? TEXT("no debug menu is set for this game mode")
                                                            : TEXT("not while the game is paused"));
        return;
    }
    // Mirrors the closing half: the input mode is switched only when no navigation widget has
    // already set one up for itself.
    if (!Controller->GetShownNavWidget())
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameAndUIMode, true, true);
    }
    CheatModeWidget = CreateWidget<UUserWidget>(GetWorld(), DebugUIWidgetClass);
    if (!CheatModeWidget)
    {
        return;
    }
    CheatModeWidget->SetUserFocus(Controller);
    CheatModeWidget->AddToViewport(CheatModeZOrder);
}

void AProductionGameModeBase::ShowCameraDebug(bool bShow)
{
    (void)bShow;
    GameConsoleVariables::ReportNoEffectYet(TEXT("ShowCameraDebug"));
}

void AProductionGameModeBase::ShowCombatDebug(bool bShow)
{
    (void)bShow;
    GameConsoleVariables::ReportNoEffectYet(TEXT("ShowCombatDebug"));
}

// ---- Log dumps -------------------------------------------------------------------------------------

namespace
{
// Works for types that offer StaticStruct(), whose reflection data turns the value into text, so
// the dumps need no field list of their own. The line goes to the log directly and not through
// Answer, hence the NoteAnswer call that accompanies each such line here.
template <class TStruct> void LogStruct(const TCHAR* Operation, const TCHAR* What, const TStruct& Value)
{
    FString Text;
    TStruct::StaticStruct()->ExportText(Text, &Value);
    GameConsoleVariables::NoteAnswer();
    UE_LOG(LogTemp, Display, TEXT("[%s] %s: %s"), Operation, What, *Text);
}

// The separator goes in front of a tag once the text is no longer empty, so none is left over at
// either end: tags A.B and C.D give "A.B, C.D", and an empty list gives empty text.
FString JoinTags(const TArray<FGameplayTag>& Tags)
{
    FString Text;
    for (const FGameplayTag& Tag : Tags)
    {
        Text += Text.IsEmpty() ? Tag.ToString() : TEXT(", ") + Tag.ToString();
    }
    return Text;
}
} // namespace

void AProductionGameModeBase::LogCurrentLevelObjectID()
{
    if (const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance())
    {
        LogStruct(TEXT("LogCurrentLevelObjectID"), TEXT("Current level"),
                  GameInstance->CurrentLevelProgressionSaveData);
    }
}

void AProductionGameModeBase::LogObjectProgress()
{
    if (const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance())
    {
        LogStruct(TEXT("LogObjectProgress"), TEXT("Character progression"),
                  GameInstance->CurrentCharacterProgressionData);
    }
}

void AProductionGameModeBase::LogQiDrainFilterTags()
{
    const ACharacterPlayerBase* Player = CheatPlayer(__func__);
    if (!Player)
    {
        return;
    }
    // Logs one line per entry, so an empty filter array produces no output at all.
    for (const QiDrainFilterData& Entry : Player->GetQiDrainFilterDataArray())
    {
        GameConsoleVariables::NoteAnswer();
        UE_LOG(LogTemp, Display, TEXT("[LogQiDrainFilterTags] %s x%d"), *Entry.Tag.ToString(), Entry.Count);
    }
}

// Reads the progression record held by the game instance and does not go through the skill
// manager, so it needs no skill manager to be present.
void AProductionGameModeBase::LogSkill()
{
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (!GameInstance)
    {
        return;
    }
    const SkillCharacterData& Skills = GameInstance->CurrentCharacterProgressionData.SkillCharacterData;
    for (const OwnedSkillData& Owned : Skills.OwnedSkills)
    {
        GameConsoleVariables::NoteAnswer();
        UE_LOG(LogTemp, Display, TEXT("[LogSkill] Owned: %s level %d%s"), *Owned.SkillTag.ToString(),
               Owned.SkillLevel, Owned.bIsTemporary ? TEXT(" (temporary)") : TEXT(""));
    }
    // Holds pointers to the arrays inside Skills, so nothing is copied; they are used only within
    // this call, while the referenced data is in place. A further list to be logged needs just one
    // more row.
    const TPair<const TCHAR*, const TArray<FGameplayTag>*> Lists[] = {
        {TEXT("Equipped instant"), &Skills.EquippedInstantSkills},
        {TEXT("Equipped ignite"), &Skills.EquippedIgniteSkills},
        {TEXT("Equipped passive"), &Skills.EquippedPassiveSkills},
        {TEXT("Equipped charm"), &Skills.EquippedCharmPassiveSkills},
        {TEXT("Temporary charm"), &Skills.TemporaryEquippedCharmPassiveSkills},
        {TEXT("Discovered"), &Skills.DiscoverySkills},
    };
    // A list without tags still gets its line, with nothing after the colon, so empty can be told
    // from not logged.
    for (const auto& List : Lists)
    {
        GameConsoleVariables::NoteAnswer();
        UE_LOG(LogTemp, Display, TEXT("[LogSkill] %s: %s"), List.Key, *JoinTags(*List.Value));
    }
}

// Prints the same six figures as AnswerStats but does not ask for a loaded save, since it only
// reads. Format and arguments have to stay in step: a value followed by its step or upgrade count,
// three times.
void AProductionGameModeBase::LogStatProgression()
{
    const UPlayerStatProgressionComponent* Stats = StatProgressionOf(CheatPlayer(__func__));
    if (!Stats)
    {
        return;
    }
    GameConsoleVariables::NoteAnswer();
    UE_LOG(
        LogTemp, Display,
        TEXT("[LogStatProgression] MaxHitPoint %d (%d steps), MaxQi %d (%d steps), Attack %d (%d upgrades)"),
        Stats->GetCurrentMaxHitPoint(), Stats->GetMaxHitPointSteps(), Stats->GetCurrentMaxQi(),
        Stats->GetMaxQiSteps(), Stats->GetCurrentAttack(), Stats->GetAttackUpgrades());
}
