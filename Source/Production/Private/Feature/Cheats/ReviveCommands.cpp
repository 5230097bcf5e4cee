// The revive console commands: give the player revive charges, switch the stage run's confirm
// dialog, step the revive the way the player's revive state does (begin, finish), answer the dialog
// and print the revive's state. A lethal hit (DebugDamagePlayer) claims a charge. Each answers with
// one line.
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Player/Controller/Widget/WidgetReviveConfirm.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"

namespace
{
using GameConsoleVariables::Answer;

// OutPlayer is written only on success, so callers start it at null and may dereference it once
// the returned component is non-null. On failure the console has already been answered.
UPlayerReviveComponent* FindRevive(UWorld* World, const TCHAR* Command,
                                   ACharacterPlayerBase** OutPlayer = nullptr)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Player || !Player->ReviveComp)
    {
        Answer(Command, TEXT("there is no player with a revive"));
        return nullptr;
    }
    if (OutPlayer)
    {
        *OutPlayer = Player;
    }
    return Player->ReviveComp;
}

// Every successful step ends with this line, so the effect of one command can be compared with the
// next. Hit points are rounded to whole numbers: 0.4 prints as 0.
FString Describe(const ACharacterPlayerBase& Player, const UPlayerReviveComponent& Revive)
{
    return FString::Printf(TEXT("phase %s, charges %d of %d, %.0f of %.0f hit points, qi %d, holds %d%s"),
                           GetRevivePhaseName(Revive.RevivePhase), Revive.GetChargesRemaining(),
                           Revive.GetMaxCharges(), Player.GetHitPoint(), Player.GetMaxHitPoint(),
                           Player.GetQiValue(), Revive.GetUpHolds.Num(),
                           Revive.bReviveEnabled ? TEXT(", confirm dialog on") : TEXT(""));
}

void SetChargesCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Revive.SetCharges");
    // The argument count is tested before any element is read. IsNumeric accepts a sign, so "-1"
    // gets past this test and is refused by the range check below.
    if (Args.IsEmpty() || Args.Num() > 2 || !Args[0].IsNumeric() || (Args.Num() == 2 && !Args[1].IsNumeric()))
    {
        Answer(Name, TEXT("usage Revive.SetCharges <Count> [Max]"));
        return;
    }
    const int32 Count = GameConsoleVariables::ReadIntArgument(Args, 0, 0);
    // The maximum falls back to the count: "Revive.SetCharges 3" gives 3 of 3, and
    // "Revive.SetCharges 1 3" gives 1 of 3.
    const int32 Max = GameConsoleVariables::ReadIntArgument(Args, 1, Count);
    // The lower of the two is reported, so "2 -1" names -1 as the offending number. Zero is
    // accepted and takes all charges away.
    if (Count < 0 || Max < 0)
    {
        Answer(Name,
               FString::Printf(TEXT("refused: charges are counted from 0, not %d"), FMath::Min(Count, Max)));
        return;
    }
    ACharacterPlayerBase* Player = nullptr;
    UPlayerReviveComponent* Revive = FindRevive(World, Name, &Player);
    if (!Revive)
    {
        return;
    }
    // The maximum is overridden first, so the count is set against the new limit and not the
    // previous one.
    Revive->SetMaxChargesOverride(Max);
    Revive->SetChargesRemaining(Count);
    Answer(Name, Describe(*Player, *Revive));
}

void EnableCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Revive.Enable");
    // Two flags tell a real "false" from anything else. "0" or a missing argument sets neither and
    // gets the usage, instead of silently turning the dialog off.
    const bool bTrue = !Args.IsEmpty() && Args[0].Equals(TEXT("true"), ESearchCase::IgnoreCase);
    const bool bFalse = !Args.IsEmpty() && Args[0].Equals(TEXT("false"), ESearchCase::IgnoreCase);
    if (!bTrue && !bFalse)
    {
        Answer(Name, TEXT("usage Revive.Enable <true|false>"));
        return;
    }
    ACharacterPlayerBase* Player = nullptr;
    // The component serves only as a test here; the switch itself goes through the player.
    if (!FindRevive(World, Name, &Player))
    {
        return;
    }
    Player->SetReviveEnabled(bTrue);
    Answer(Name, bTrue ? TEXT("each revive asks for confirmation") : TEXT("revives need no confirmation"));
}

void BeginCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Revive.Begin");
    (void)Args;
    ACharacterPlayerBase* Player = nullptr;
    UPlayerReviveComponent* Revive = FindRevive(World, Name, &Player);
    if (!Revive)
    {
        return;
    }
    // Only a claimed revive can begin, and this command does not claim one. The refusal prints the
    // full state, so the actual phase can be seen.
    if (Revive->RevivePhase != EPlayerRevivePhase::Claimed)
    {
        Answer(Name, FString::Printf(TEXT("no claimed revive to begin (%s)"), *Describe(*Player, *Revive)));
        return;
    }
    Revive->BeginRevive();
    Answer(Name, Describe(*Player, *Revive));
}

// The shared body of Revive.Confirm and Revive.Cancel. The command name is passed in so that each
// answer appears under the command that was typed.
void AnswerDialog(const TCHAR* Name, UWorld* World, bool bConfirm)
{
    ACharacterPlayerBase* Player = nullptr;
    UPlayerReviveComponent* Revive = FindRevive(World, Name, &Player);
    if (!Revive)
    {
        return;
    }
    // An answer counts only while the question is open, so a second Confirm or a late Cancel does
    // not reach the component.
    if (Revive->RevivePhase != EPlayerRevivePhase::Confirming)
    {
        Answer(Name, FString::Printf(TEXT("no revive question is open (%s)"), *Describe(*Player, *Revive)));
        return;
    }
    // With a widget present the answer takes the widget's own path. Without one the component's
    // handlers are called directly, so the question can be answered even if no dialog is on
    // screen.
    if (UWidgetReviveConfirm* Widget = Revive->ConfirmWidget.Get())
    {
        bConfirm ? Widget->Confirm() : Widget->Cancel();
    }
    else
    {
        bConfirm ? Revive->HandleConfirmDialogConfirmed() : Revive->HandleConfirmDialogCancelled();
    }
    Answer(Name, Describe(*Player, *Revive));
}

void ConfirmCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    AnswerDialog(TEXT("Revive.Confirm"), World, true);
}

void CancelCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    AnswerDialog(TEXT("Revive.Cancel"), World, false);
}

void FinishCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Revive.Finish");
    (void)Args;
    ACharacterPlayerBase* Player = nullptr;
    UPlayerReviveComponent* Revive = FindRevive(World, Name, &Player);
    if (!Revive)
    {
        return;
    }
    // Asks the player and not the phase, unlike the commands above, so it follows the player's own
    // idea of when a revive is being performed.
    if (!Player->IsPerformingRevive())
    {
        Answer(Name, FString::Printf(TEXT("no revive runs (%s)"), *Describe(*Player, *Revive)));
        return;
    }
    Revive->FinishRevive();
    Answer(Name, Describe(*Player, *Revive));
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Revive.Dump");
    (void)Args;
    ACharacterPlayerBase* Player = nullptr;
    // Has no condition on the phase, so it also answers when no revive was claimed.
    if (const UPlayerReviveComponent* Revive = FindRevive(World, Name, &Player))
    {
        Answer(Name, Describe(*Player, *Revive));
    }
}

// A typical run is SetCharges, a lethal hit to claim a charge, Begin, then Finish. If the phase
// turns to Confirming after Begin, Confirm or Cancel comes in between. Each step checks its own
// precondition, so a command given out of order is refused with the current state.
struct FReviveCommands : GameConsoleVariables::FWorldCommandSet
{
    FReviveCommands()
    {
        Add(TEXT("Revive.SetCharges"),
            TEXT("Revive.SetCharges <Count> [Max] - give the player revive charges (the maximum defaults to "
                 "the count)"),
            &SetChargesCommand);
        Add(TEXT("Revive.Enable"),
            TEXT("Revive.Enable <true|false> - ask for confirmation before each revive"), &EnableCommand);
        Add(TEXT("Revive.Begin"), TEXT("Revive.Begin - start a claimed revive as the revive state does"),
            &BeginCommand);
        Add(TEXT("Revive.Confirm"), TEXT("Revive.Confirm - answer the revive question with revive"),
            &ConfirmCommand);
        Add(TEXT("Revive.Cancel"), TEXT("Revive.Cancel - answer the revive question with give up"),
            &CancelCommand);
        Add(TEXT("Revive.Finish"), TEXT("Revive.Finish - end the revive as the revive state does"),
            &FinishCommand);
        Add(TEXT("Revive.Dump"), TEXT("Revive.Dump - print the revive's phase, charges, hit points and qi"),
            &DumpCommand);
    }
};

// One instance per process; the commands hold no state of their own and look the player up anew on
// each call.
FReviveCommands GReviveCommands;
} // namespace
