/*
 * Registers the game's console commands for as long as the subsystem lives and carries them out.
 * Initialize pairs each entry of the Commands table with the handler at the same index, and
 * Deinitialize unregisters them. Most handlers check their arguments and the game objects they
 * need, act through the game instance, game mode or roguelike subsystem, then report to the log
 * or, through ShowMessage, also to the screen. DebugEnterCombat is the one that outlives its call:
 * it starts a repeating timer whose steps share the walk fields until StopDebugEnterCombat ends
 * the walk.
 */
#include "Feature/Console/ConsoleCommandSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/ProductionGameModeBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/Settings/SaveOptionSetting.h"
#include "Internationalization/Culture.h"
#include "Internationalization/Internationalization.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "Logging/LogSafeText.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogConsoleCommands, Log, All);

IMPLEMENT_CLASS(UConsoleCommandSubsystem, "/Script/Production") {}

// The order must match the Handlers table in Initialize, since the two are joined by index alone:
// entry 6 is AddMaxHp in both. A command added or moved here without the same change there runs
// the wrong handler.
const UConsoleCommandSubsystem::FCommandText UConsoleCommandSubsystem::Commands[NumCommands] = {
    {TEXT("Game.ResetTutorial"), TEXT("Reset tutorial in the game settings.")},
    {TEXT("Game.SetTutorial"), TEXT("Set tutorial in the game settings.")},
    {TEXT("Game.DisplayPlayerHUD"),
     TEXT("Display player HUD. Set 'true' to show player HUD, 'false' to hide player HUD.")},
    {TEXT("Game.SetSubtitleLanguage"),
     TEXT("Set subtitle language. Set language code to change subtitle language.")},
    {TEXT("Game.SetVoiceLanguage"), TEXT("Set voice language. Set language code to change voice language.")},
    {TEXT("Game.Localization"), TEXT("Localization command. -list to display current localization")},
    {TEXT("AddMaxHp"),
     TEXT("Add temporary max HP to the active roguelike run. Usage: AddMaxHp <Amount> (negative removes)")},
    {TEXT("RogueStartRun"),
     TEXT("Start a roguelike run for repro/testing. Usage: RogueStartRun <RunId> [Seed]")},
    {TEXT("RogueEndRun"), TEXT("End the active roguelike run for repro/testing.")},
    {TEXT("DebugDamagePlayer"),
     TEXT("Damage the player. Reaches the same path as the game mode's Exec PlayerTakeDamage, but as a real "
          "console command a headless caller can drive.")},
    {TEXT("DebugEnterCombat"),
     TEXT(
         "Teleport the player into the nearest combat room trigger box so the fight starts the normal way.")},
    {TEXT("LogPlayerStats"),
     TEXT("Write current player HP/Qi/progression/HUD-widget state to the log (not the screen).")},
};

namespace
{
// Red answers a command that was refused or had no effect, green one that went through, and yellow
// a replaced seed or damage dealt.
const FColor Red(255, 0, 0);
const FColor Green(0, 255, 0);
const FColor Yellow(255, 255, 0);
} // namespace

void UConsoleCommandSubsystem::ShowMessage(const FColor& Color, const FString& Message)
{
    // Logged before the engine check, so the answer is kept even where there is no screen to draw
    // on.
    UE_LOG(LogConsoleCommands, Display, TEXT("%s"), *Message);
    if (GEngine)
    {
        // The key -1 adds a new line for each message instead of replacing an earlier one; it
        // stays for five seconds.
        GEngine->AddOnScreenDebugMessage(-1, 5.0f, Color, Message, true, FVector2D(1.0, 1.0));
    }
}

void UConsoleCommandSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    using FHandler = void (UConsoleCommandSubsystem::*)(const TArray<FString>&);
    // Setting the tutorial has nothing to set apart from what resetting it writes.
    static constexpr FHandler Handlers[NumCommands] = {
        &UConsoleCommandSubsystem::ResetTutorial,    &UConsoleCommandSubsystem::ResetTutorial,
        &UConsoleCommandSubsystem::DisplayPlayerHUD, &UConsoleCommandSubsystem::SetSubtitleLanguage,
        &UConsoleCommandSubsystem::SetVoiceLanguage, &UConsoleCommandSubsystem::Localization,
        &UConsoleCommandSubsystem::AddMaxHp,         &UConsoleCommandSubsystem::RogueStartRun,
        &UConsoleCommandSubsystem::RogueEndRun,      &UConsoleCommandSubsystem::DebugDamagePlayer,
        &UConsoleCommandSubsystem::DebugEnterCombat, &UConsoleCommandSubsystem::LogPlayerStats,
    };
    for (int32 Index = 0; Index < NumCommands; ++Index)
    {
        const FHandler Handler = Handlers[Index];
        // Replacing an object held before destroys it first, which frees its name.
        CommandObjects[Index].Reset();
        // The lambda holds a bare pointer to this subsystem, so the command must be gone before
        // the subsystem is; Deinitialize sees to that. Handler is captured by value because the
        // loop variable ends with each pass.
        CommandObjects[Index] = MakeUnique<FAutoConsoleCommand>(
            Commands[Index].Name, Commands[Index].Help,
            FConsoleCommandWithArgsDelegate::CreateLambda([this, Handler](const TArray<FString>& Args)
                                                          { (this->*Handler)(Args); }));
    }
}

void UConsoleCommandSubsystem::Deinitialize()
{
    // Commands go first, so that none can start a new walk while the rest is being torn down.
    for (TUniquePtr<FAutoConsoleCommand>& Command : CommandObjects)
    {
        Command.Reset();
    }
    StopDebugEnterCombat();
    // StopDebugEnterCombat clears the timer only if there is still a world; this drops the handle
    // in the other case too.
    DebugEnterCombatTimer.Invalidate();
    Super::Deinitialize();
}

void UConsoleCommandSubsystem::ResetTutorial(const TArray<FString>& Args)
{
    (void)Args;
    UProductionGameInstance* GameInstance = Cast<UProductionGameInstance>(GetGameInstance());
    // Without loaded save data the command ends silently. No tutorial field is touched in this
    // method; the work is left to SaveAllGameData.
    if (GameInstance && GameInstance->GetCurrentSaveGameData())
    {
        GameInstance->SaveAllGameData(false, true);
    }
}

void UConsoleCommandSubsystem::DisplayPlayerHUD(const TArray<FString>& Args)
{
    UProductionGameInstance* GameInstance = Cast<UProductionGameInstance>(GetGameInstance());
    USaveOptionSetting* Options = GameInstance ? GameInstance->GetCurrentSaveOptionSetting() : nullptr;
    // Both a missing options object and a missing argument end the command without a message.
    if (!Options || Args.IsEmpty())
    {
        return;
    }
    // The option stores "hidden" while the command takes "shown", hence the negation: "true" sets
    // hide to false. Text that does not read as true, a typing error included, hides the HUD.
    Options->SetHidePlayerHUD(!Args[0].ToBool());
    Options->ApplyChanges();
}

namespace
{
// Sets a language of the game instance's localisation from a typed code and answers what it set,
// or why it set nothing.
template <class ELanguage, class FFind, class FSet, class FName_>
void SetLanguageFromConsole(const TCHAR* Command, UGameInstance* GameInstance, const TArray<FString>& Args,
                            FFind&& Find, FSet&& Set, FName_&& NameOf)
{
    UProductionGameInstance* Game = Cast<UProductionGameInstance>(GameInstance);
    // Fetched first but checked last, so that a missing or unknown code is reported even when the
    // game has no localisation.
    UInstanceLocalize* Localize = Game ? Game->GetInstanceLocalize() : nullptr;
    if (Args.IsEmpty())
    {
        UE_LOG(LogConsoleCommands, Display, TEXT("%s: usage %s <language code>"), Command, Command);
        return;
    }
    ELanguage Language{};
    // Find is called without an object, unlike Set, so it must be a static function. Language is
    // used only after Find has answered true.
    if (!Find(FName(*Args[0]), Language))
    {
        UE_LOG(LogConsoleCommands, Display, TEXT("%s: \"%s\" is no language code; nothing was changed"),
               Command, *LogSafeText::Escape(Args[0].View(), 64));
        return;
    }
    if (!Localize)
    {
        UE_LOG(LogConsoleCommands, Display, TEXT("%s: the game has no localisation; nothing was changed"),
               Command);
        return;
    }
    (Localize->*Set)(Language);
    // Prints the name of the language that was set, not the text that was typed.
    UE_LOG(LogConsoleCommands, Display, TEXT("%s: %s"), Command, *NameOf(Language).ToString());
}
} // namespace

void UConsoleCommandSubsystem::SetSubtitleLanguage(const TArray<FString>& Args)
{
    // The enum is named explicitly because it appears in none of the helper's parameters and
    // cannot be deduced. The finder, setter and namer must all work on that same enum.
    SetLanguageFromConsole<ESubtitleLanguageSelector>(TEXT("Game.SetSubtitleLanguage"), GetGameInstance(),
                                                      Args, &UInstanceLocalize::TryGetSubtitleLanguageByName,
                                                      &UInstanceLocalize::SetCurrentSubtitleLanguage,
                                                      &UInstanceLocalize::GetSubtitleLanguageName);
}

void UConsoleCommandSubsystem::SetVoiceLanguage(const TArray<FString>& Args)
{
    // Same path as the subtitle command, with the voice enum and its three functions.
    SetLanguageFromConsole<EVoiceLanguageSelector>(
        TEXT("Game.SetVoiceLanguage"), GetGameInstance(), Args, &UInstanceLocalize::TryGetVoiceLanguageByName,
        &UInstanceLocalize::SetCurrentVoiceLanguage, &UInstanceLocalize::GetVoiceLanguageName);
}

void UConsoleCommandSubsystem::Localization(const TArray<FString>& Args)
{
    // The command has this one option, in any letter case; anything else is ignored without a
    // message.
    if (Args.IsEmpty() || !Args[0].Equals(TEXT("-list"), ESearchCase::IgnoreCase))
    {
        return;
    }
    const FInternationalization& I18N = FInternationalization::Get();
    UE_LOG(LogConsoleCommands, Display, TEXT("Current culture: %s"), *I18N.GetCurrentCulture()->GetName());
    UE_LOG(LogConsoleCommands, Display, TEXT("Current language: %s"), *I18N.GetCurrentLanguage()->GetName());
    UE_LOG(LogConsoleCommands, Display, TEXT("Current locale: %s"), *I18N.GetCurrentLocale()->GetName());
    // Asked for separately because an asset group can have a culture of its own, so audio may
    // differ from the text language above.
    UE_LOG(LogConsoleCommands, Display, TEXT("Audio culture: %s"),
           *I18N.GetCurrentAssetGroupCulture(FName(TEXT("Audio")))->GetName());
}

void UConsoleCommandSubsystem::AddMaxHp(const TArray<FString>& Args)
{
    if (Args.IsEmpty())
    {
        ShowMessage(Red, TEXT("AddMaxHp: needs an amount, e.g. AddMaxHp 100"));
        return;
    }
    // Checked before converting, since Atoi turns text that is no number into 0 without reporting
    // it.
    if (!Args[0].IsNumeric())
    {
        ShowMessage(Red, FString::Printf(TEXT("AddMaxHp: '%s' is not a number"),
                                         *LogSafeText::Escape(Args[0].View(), 64)));
        return;
    }
    // Atoi stops at a decimal point: "1.5" adds 1, while "0.5" becomes 0 and is refused below. A
    // negative amount such as -50 is kept and lowers the bonus.
    const int32 Amount = FCString::Atoi(*Args[0]);
    if (Amount == 0)
    {
        ShowMessage(Red, TEXT("AddMaxHp: 0 changes nothing, e.g. AddMaxHp 100"));
        return;
    }
    URoguelikeSubsystem* Roguelike = UGameInstance::GetSubsystem<URoguelikeSubsystem>(GetGameInstance());
    // A missing subsystem and an inactive run share the message at the end.
    if (Roguelike && Roguelike->IsRunning())
    {
        Roguelike->AddRunTempMaxHealthBonus(Amount);
        // The format keeps the sign visible: 100 prints as +100 and -50 as -50.
        ShowMessage(Green, FString::Printf(TEXT("AddMaxHp: temporary max HP bonus %+d"), Amount));
        return;
    }
    ShowMessage(Red, TEXT("AddMaxHp: no roguelike run active. Start one first: RogueStartRun"));
}

void UConsoleCommandSubsystem::RogueStartRun(const TArray<FString>& Args)
{
    if (Args.IsEmpty())
    {
        ShowMessage(Red, TEXT("RogueStartRun: needs a RunId, e.g. RogueStartRun MainRun. There is no "
                              "project-wide default to fall back on."));
        return;
    }
    URoguelikeSubsystem* Roguelike = UGameInstance::GetSubsystem<URoguelikeSubsystem>(GetGameInstance());
    if (!Roguelike)
    {
        ShowMessage(Red, TEXT("RogueStartRun: no roguelike subsystem (no game instance)"));
        return;
    }
    // RogueEndRun tests the same state, so whatever blocks a start here can be ended with the
    // command the message names.
    if (Roguelike->HasLiveRunState())
    {
        ShowMessage(Red, TEXT("RogueStartRun: a run is already active. End it first: RogueEndRun"));
        return;
    }
    // The flag tells StartRun whether a seed was typed, which a seed of 0 alone could not show.
    // "MainRun 42" passes true and 42, "MainRun" passes false and 0.
    const bool bOverrideSeed = Args.Num() > 1;
    int32 Seed = 0;
    if (bOverrideSeed && !LexTryParseString(Seed, *Args[1]))
    {
        // The override flag stays true, so a seed that cannot be read gives a run with seed 0 and
        // not one without a chosen seed.
        Seed = 0;
        ShowMessage(Yellow, FString::Printf(TEXT("RogueStartRun: invalid seed '%s', using 0"), *Args[1]));
    }
    Roguelike->StartRun(FName(*Args[0]), bOverrideSeed, Seed);
    // The outcome is judged by the subsystem's state after the call, so an unknown RunId ends in
    // the failure message.
    if (Roguelike->IsRunning())
    {
        ShowMessage(Green, FString::Printf(TEXT("RogueStartRun: started run '%s'"), *Args[0]));
        return;
    }
    ShowMessage(Red,
                FString::Printf(TEXT("RogueStartRun: failed to start '%s' - check it is a valid RunId in "
                                     "Project Settings > Roguelike"),
                                *Args[0]));
}

void UConsoleCommandSubsystem::RogueEndRun(const TArray<FString>& Args)
{
    (void)Args;
    URoguelikeSubsystem* Roguelike = UGameInstance::GetSubsystem<URoguelikeSubsystem>(GetGameInstance());
    if (!Roguelike)
    {
        ShowMessage(Red, TEXT("RogueEndRun: no roguelike subsystem (no game instance)"));
        return;
    }
    // Tests for live state, not IsRunning, to match the check that RogueStartRun makes before it
    // starts a run.
    if (Roguelike->HasLiveRunState())
    {
        Roguelike->EndRun();
        ShowMessage(Green, TEXT("RogueEndRun: run ended"));
        return;
    }
    ShowMessage(Red, TEXT("RogueEndRun: no roguelike run active"));
}

namespace
{
// A whole, non-negative number of hit points that fits the damage cheat's int32; anything else
// (a sign, a fraction, digits past the range) is refused rather than wrapped or truncated.
bool ParseDamageAmount(const FString& Text, int32& OutAmount)
{
    // The largest int32, 2147483647, has ten digits. Longer text is refused before the loop, so
    // the sum stays at or below 9999999999 and cannot overflow the int64. Leading zeros count
    // towards the ten.
    if (Text.IsEmpty() || Text.Len() > 10)
    {
        return false;
    }
    int64 Value = 0;
    for (const TCHAR Character : Text)
    {
        if (Character < '0' || Character > '9')
        {
            return false;
        }
        // "250" builds up as 2, 25, 250.
        Value = Value * 10 + (Character - '0');
    }
    // Ten digits can still be too many: 3000000000 fits the int64 but is refused here.
    if (Value > std::numeric_limits<int32>::max())
    {
        return false;
    }
    // Written only on success; after a refusal the caller's value is unchanged.
    OutAmount = static_cast<int32>(Value);
    return true;
}

// Why a cheat hit left the player's hit points as they were.
const TCHAR* WhyNoDamage(const ACharacterPlayerBase& Player, int32 Amount)
{
    // The first cause that fits is reported, so an amount of 0 on a dead player is put down to the
    // amount.
    if (Amount == 0)
    {
        return TEXT("an amount of 0 deals nothing");
    }
    if (Player.IsDead())
    {
        return TEXT("the player is already dead");
    }
    if (!Player.CanTakeHitPointDamage())
    {
        return TEXT("god mode is on");
    }
    // Reached by elimination: no state is examined here, only the causes above are ruled out.
    return TEXT("the player's active state did not take the hit");
}
} // namespace

void UConsoleCommandSubsystem::DebugDamagePlayer(const TArray<FString>& Args)
{
    int32 Amount = 0;
    // The empty check must come first, as Args[0] does not exist without arguments.
    if (Args.IsEmpty() || !ParseDamageAmount(Args[0], Amount))
    {
        ShowMessage(Red, TEXT("DebugDamagePlayer: usage DebugDamagePlayer <amount>"));
        return;
    }
    UGameInstance* GameInstance = GetGameInstance();
    UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
    AProductionGameModeBase* GameMode = AProductionGameModeBase::GetInstance(World);
    if (!GameMode)
    {
        ShowMessage(Red, TEXT("DebugDamagePlayer: no ProductionGameModeBase - are you in play?"));
        return;
    }
    const ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Player)
    {
        ShowMessage(Red, TEXT("DebugDamagePlayer: no player character in this world"));
        return;
    }
    // Taken before the hit because the call below gives no result that is used here; comparing the
    // two values is how the command learns whether damage landed.
    const float HitPointsBefore = Player->GetHitPoint();
    // Knockback, direction and attack type are fixed; only the amount comes from the console.
    GameMode->PlayerTakeDamage(Amount, EKnockbackLevel::Normal, ESimpleDirection::Forward,
                               EAttackType::Unblock);
    // The hit may have removed the player, so validity is tested before the hit points are read,
    // and again before WhyNoDamage is given the reference.
    if (!IsValid(Player) || Player->GetHitPoint() == HitPointsBefore)
    {
        ShowMessage(Red, FString::Printf(TEXT("DebugDamagePlayer: hit points unchanged (%s)"),
                                         IsValid(Player) ? WhyNoDamage(*Player, Amount)
                                                         : TEXT("the player is gone")));
        return;
    }
    ShowMessage(Yellow, FString::Printf(TEXT("DebugDamagePlayer: dealt %d"), Amount));
}

void UConsoleCommandSubsystem::DebugEnterCombat(const TArray<FString>& Args)
{
    (void)Args;
    URoguelikeSubsystem* Roguelike = UGameInstance::GetSubsystem<URoguelikeSubsystem>(GetGameInstance());
    UGameInstance* GameInstance = GetGameInstance();
    UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
    // The player comes from the roguelike subsystem, so without that subsystem the command stops
    // at the check below.
    ACharacterPlayerBase* Player = Roguelike ? Roguelike->GetCharacterPlayer() : nullptr;
    if (!World || !Player)
    {
        ShowMessage(Red, TEXT("DebugEnterCombat: no world or no player pawn"));
        return;
    }
    const FVector From = Player->GetActorLocation();
    const ACombatRoomTriggerBox* Nearest = nullptr;
    // This start value is never compared: while Nearest is null the first box is taken at any
    // distance.
    double NearestDistance = 0.0;
    for (TActorIterator<ACombatRoomTriggerBox> It(World); It; ++It)
    {
        // An actor without a root component answers the origin as its location.
        const double Distance = FVector::DistSquared(From, It->GetActorLocation());
        // Squared distances order the same way as real ones and need no root: boxes 300 and 500
        // units away compare as 90000 and 250000. On a tie the box found first stays.
        if (!Nearest || Distance < NearestDistance)
        {
            Nearest = *It;
            NearestDistance = Distance;
        }
    }
    if (!Nearest)
    {
        ShowMessage(Red, TEXT("DebugEnterCombat: no ACombatRoomTriggerBox in this level"));
        return;
    }
    WalkingPlayer = Player;
    // Only the position is kept, so the walk does not depend on the box still existing and does
    // not follow it if it moves.
    WalkTarget = Nearest->GetActorLocation();
    // Each new walk gets the full time allowance, even when it replaces one under way.
    WalkElapsed = 0.0f;
    // Setting the timer on the held handle replaces a walk still under way.
    World->GetTimerManager().SetTimer(DebugEnterCombatTimer, this,
                                      &UConsoleCommandSubsystem::StepDebugEnterCombat, WalkStepSeconds, true);
    ShowMessage(Green, FString::Printf(TEXT("DebugEnterCombat: walking to %s at %s"), *Nearest->GetName(),
                                       *FString::Printf(TEXT("X=%.3f Y=%.3f Z=%.3f"), WalkTarget.X,
                                                        WalkTarget.Y, WalkTarget.Z)));
}

// One timer step of the walk: it ends the walk on arrival, on timeout or when the player is gone,
// and otherwise pushes the player towards the target.
void UConsoleCommandSubsystem::StepDebugEnterCombat()
{
    // Fetched again at each step, as the player can disappear between two of them.
    ACharacterPlayerBase* Player = WalkingPlayer.Get();
    if (!Player || !Player->GetWorld())
    {
        StopDebugEnterCombat();
        return;
    }
    // Adds the fixed step length and not measured time, so MaxWalkSeconds limits the number of
    // steps.
    WalkElapsed += WalkStepSeconds;
    // Height is left out, so a box above or below the player can still be reached and the push
    // stays horizontal.
    const FVector ToBox(WalkTarget.X - Player->GetActorLocation().X,
                        WalkTarget.Y - Player->GetActorLocation().Y, 0.0);
    // Both sides are squared: if ArriveDistance were 100, an offset of 60 and 70 would give 8500,
    // under 10000, and end the walk. The time limit ends walks that are blocked on the way.
    if (ToBox.SizeSquared() < ArriveDistance * ArriveDistance || WalkElapsed > MaxWalkSeconds)
    {
        StopDebugEnterCombat();
        return;
    }
    // Normalised, so the push is equally strong near and far. Movement input is used up as the
    // character moves, which is why each step adds it again.
    Player->AddMovementInput(ToBox.GetSafeNormal(), 1.0f);
}

// Shared by arrival, timeout, a lost player and Deinitialize; it may also run when no walk is
// under way.
void UConsoleCommandSubsystem::StopDebugEnterCombat()
{
    UGameInstance* GameInstance = GetGameInstance();
    if (UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr)
    {
        World->GetTimerManager().ClearTimer(DebugEnterCombatTimer);
    }
    // Done even without a world, where there is no timer manager to clear the timer on.
    WalkingPlayer.Reset();
}

void UConsoleCommandSubsystem::LogPlayerStats(const TArray<FString>& Args)
{
    (void)Args;
    UGameInstance* GameInstance = GetGameInstance();
    UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
    URoguelikeSubsystem* Roguelike = UGameInstance::GetSubsystem<URoguelikeSubsystem>(GameInstance);
    const ACharacterPlayerBase* Player =
        World ? Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0)) : nullptr;
    // Ends silently when either is missing, so no line in the log means there was nothing to
    // report on.
    if (!Roguelike || !Player)
    {
        return;
    }
    // Goes to the log alone, not through ShowMessage. The bonus is printed with its sign, so no
    // bonus reads +0.
    UE_LOG(LogConsoleCommands, Display,
           TEXT("LogPlayerStats: player %s, roguelike run %s, temporary max HP %+d"), *Player->GetName(),
           Roguelike->IsRunning() ? TEXT("running") : TEXT("not running"),
           Roguelike->GetRunTempMaxHealthBonus());
}
