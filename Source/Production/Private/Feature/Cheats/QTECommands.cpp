// The quick-time-event console commands: begin a single or a repetitive QTE on the player with a
// console button, press that button (through the player's enhanced input, as a key would), end the
// QTE as script does, and print the running one. Each answers with one line.
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Combat/QTEComponent.h"
#include "Feature/Combat/QTEExecution.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "InputAction.h"
#include "InputActionValue.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
using GameConsoleVariables::Answer;

constexpr const TCHAR* BeginName = TEXT("QTE.Begin");
// The defaults in brackets only inform the reader: the values used are the literals BeginCommand
// hands to ReadNumber, and the help text in FQTECommands repeats them once more. A changed default
// has to be changed in all three places.
constexpr const TCHAR* BeginUsage =
    TEXT("QTE.Begin <Single|Repetitive> [RepetitiveMax=10] [GoalRatio=0.5] [DecreaseScoreSpeed=1] "
         "[PenaltyDamage=150]");

// The button of console QTEs, owned by the player it was made for.
TWeakObjectPtr<UInputAction> GConsoleButton;

// Answers the console itself on failure, so a caller just returns on null. A non-null result also
// guarantees a QTEComponent, which the callers dereference without another test.
ACharacterPlayerBase* FindPlayer(UWorld* World, const TCHAR* Command)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Player || !Player->QTEComponent)
    {
        Answer(Command, TEXT("there is no player with a QTE component"));
        return nullptr;
    }
    return Player;
}

// BeginCommand gives this action to the event and PressCommand injects it, so both must get the
// same object for a press to count. It is therefore made once per player and then reused.
UInputAction* ConsoleButton(ACharacterPlayerBase& Player)
{
    // The weak pointer does not keep the action alive, so validity is tested before GetOuter is
    // called on it. The outer test makes a fresh action when the player character has been
    // replaced, for example after a respawn.
    if (!GConsoleButton.IsValid() || GConsoleButton->GetOuter() != &Player)
    {
        GConsoleButton = NewObject<UInputAction>(&Player, FName(TEXT("IA_QTEConsole")));
    }
    return GConsoleButton.Get();
}

// A number in [0, 100000] at Index (Default when absent); false (the usage answered) otherwise.
bool ReadNumber(const TArray<FString>& Args, int32 Index, float Default, float& OutValue)
{
    OutValue = Default;
    if (Index >= Args.Num())
    {
        return true;
    }
    float Value = 0.0f;
    // The negated comparison also rejects NaN, for which Value >= 0 is false, while a plain Value
    // < 0 would let it through. "-1" fails the second test and "100001" the third; both 0 and
    // 100000 pass.
    if (!LexTryParseString(Value, *Args[Index]) || !(Value >= 0.0f) || Value > 100000.0f)
    {
        Answer(BeginName, FString::Printf(TEXT("'%s' is not a number in [0, 100000]; usage: %s"),
                                          *Args[Index], BeginUsage));
        return false;
    }
    OutValue = Value;
    return true;
}

// Only reads the component, so it can be called at any moment, with or without a running event.
// BeginCommand and DumpCommand share it, which keeps their answers in one format.
FString Describe(const UQTEComponent& QTE)
{
    const UQTEExecutionBase* Execution = QTE.CurrentExecute;
    if (!Execution)
    {
        return TEXT("no quick-time event runs");
    }
    FString Text = FString::Printf(
        TEXT("%s running %.2f of %.2f s, result %s"), *Execution->GetClass()->GetName(), QTE.GetElapsedTime(),
        Execution->Duration, *UEnum::GetDisplayValueAsString(Execution->GetResult()));
    // The cast gives null for any other kind of execution, and the line then ends after the
    // result.
    if (const UQTEExecutionRepetitive* Repetitive = Cast<UQTEExecutionRepetitive>(Execution))
    {
        Text += FString::Printf(TEXT(", score %.2f (progression %.2f, %s the goal)"), Repetitive->GetScore(),
                                Repetitive->GetProgression(),
                                Repetitive->IsInGoal() ? TEXT("in") : TEXT("below"));
    }
    return Text;
}

// All arguments are checked before the player is looked up, so a mistyped command changes nothing
// in the world.
void BeginCommand(const TArray<FString>& Args, UWorld* World)
{
    const bool bSingle = Args.Num() > 0 && Args[0].Equals(TEXT("Single"), ESearchCase::IgnoreCase);
    const bool bRepetitive = Args.Num() > 0 && Args[0].Equals(TEXT("Repetitive"), ESearchCase::IgnoreCase);
    if (!bSingle && !bRepetitive)
    {
        Answer(BeginName, FString::Printf(TEXT("usage: %s"), BeginUsage));
        return;
    }
    // Serves as the parse target for both kinds, because the argument positions are the same.
    // "QTE.Begin Single 10 0.5 1 200" begins a single event with a penalty of 200; the three
    // numbers before it must still be valid but are not passed on.
    QTE_Repetitive Repetitive;
    // The kind sits at index 0, so the numbers start at 1. The || chain stops at the first bad
    // number, which leaves one answer on the console instead of several.
    if (!ReadNumber(Args, 1, 10.0f, Repetitive.RepetitiveMax) ||
        !ReadNumber(Args, 2, 0.5f, Repetitive.RepetitiveGoalRatio) ||
        !ReadNumber(Args, 3, 1.0f, Repetitive.DecreaseScoreSpeed) ||
        !ReadNumber(Args, 4, 150.0f, Repetitive.PenaltyDamage))
    {
        return;
    }
    ACharacterPlayerBase* Player = FindPlayer(World, BeginName);
    if (!Player)
    {
        return;
    }
    UQTEComponent* QTE = Player->QTEComponent;
    // A running event is refused rather than replaced, so its execution is not dropped halfway.
    if (QTE->IsInQTEMode())
    {
        Answer(BeginName, TEXT("a quick-time event runs already (QTE.End ends it)"));
        return;
    }
    // This has to wait until the player is known, since the action is created with the player as
    // its outer.
    Repetitive.InputAction = ConsoleButton(*Player);
    if (bSingle)
    {
        QTE_Single Single;
        Single.InputAction = Repetitive.InputAction;
        Single.PenaltyDamage = Repetitive.PenaltyDamage;
        QTE->BeginQTESingle(Single);
    }
    else
    {
        QTE->BeginQTERepetitive(Repetitive);
    }
    // Whether the event began is read back from the component and not assumed from the call. The
    // explicit FString gives both branches of the conditional the same type.
    Answer(BeginName,
           QTE->IsInQTEMode() ? Describe(*QTE) : FString(TEXT("the quick-time event did not start")));
}

void PressCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("QTE.Press");
    (void)Args;
    ACharacterPlayerBase* Player = FindPlayer(World, Name);
    if (!Player)
    {
        return;
    }
    if (!Player->QTEComponent->IsInQTEMode())
    {
        Answer(Name, TEXT("no quick-time event runs"));
        return;
    }
    // Each step passes null on: the controller may not be a player controller, and a player
    // controller may have no local player. The single test of Input below covers all of these
    // cases.
    const APlayerController* Controller = Cast<APlayerController>(Player->GetController());
    const ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr;
    UEnhancedInputLocalPlayerSubsystem* Input =
        LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
    if (!Input)
    {
        Answer(Name, TEXT("the player has no enhanced input to press with"));
        return;
    }
    // The injected value holds for one evaluation of the input and not until a release, so a
    // repetitive event needs the command again for each further press.
    Input->InjectInputForAction(ConsoleButton(*Player), FInputActionValue(true));
    Answer(Name, TEXT("the QTE button is pressed for the next frame"));
}

void EndCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("QTE.End");
    (void)Args;
    ACharacterPlayerBase* Player = FindPlayer(World, Name);
    if (!Player)
    {
        return;
    }
    UQTEComponent* QTE = Player->QTEComponent;
    // Used only to see whether something runs. It is not touched after EndQTE, which may change
    // the current execution.
    const UQTEExecutionBase* Execution = QTE->CurrentExecute;
    if (!Execution)
    {
        Answer(Name, TEXT("no quick-time event runs"));
        return;
    }
    QTE->EndQTE();
    // EndQTE may leave the event running, so the mode is asked again before success is reported.
    if (QTE->IsInQTEMode())
    {
        Answer(Name, TEXT("the quick-time event could not end (no cutscene manager in this world)"));
        return;
    }
    // Read after the end, so damage dealt while ending is already included. %g drops trailing
    // zeros: 150 prints as "150".
    Answer(Name, FString::Printf(TEXT("ended; the player has %g hit points"), Player->GetHitPoint()));
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("QTE.Dump");
    (void)Args;
    if (const ACharacterPlayerBase* Player = FindPlayer(World, Name))
    {
        Answer(Name, Describe(*Player->QTEComponent));
    }
}

// The constructor does all the registering, so a new command needs just a handler above and one
// Add here.
struct FQTECommands : GameConsoleVariables::FWorldCommandSet
{
    FQTECommands()
    {
        Add(BeginName,
            TEXT("QTE.Begin <Single|Repetitive> [RepetitiveMax=10] [GoalRatio=0.5] [DecreaseScoreSpeed=1] "
                 "[PenaltyDamage=150] - begin a quick-time event on the player"),
            &BeginCommand);
        Add(TEXT("QTE.Press"), TEXT("QTE.Press - press the quick-time event's button"), &PressCommand);
        Add(TEXT("QTE.End"), TEXT("QTE.End - end the quick-time event as script does"), &EndCommand);
        Add(TEXT("QTE.Dump"), TEXT("QTE.Dump - print the running quick-time event"), &DumpCommand);
    }
};

// Constructed during static initialization, before any world needs to exist; the handlers get
// their world when a command runs. BeginName is a compile-time constant and so is ready by then.
FQTECommands GQTECommands;
} // namespace
