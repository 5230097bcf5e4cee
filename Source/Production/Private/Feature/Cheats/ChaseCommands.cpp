// The chase console commands: start the opening leg of the chases in the world (what content does
// when the chase's opening cutscene ends) and tell where each chase stands.
#include "Components/SplineComponent.h"
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/Chasing/AnimInstanceChasingCharacter.h"
#include "Feature/Enemy/Chasing/CharacterChasingBase.h"
#include "Feature/Level/Chase/ChasingGuidanceLevelScriptActor.h"
#include "Feature/Level/Chase/ChasingGuidanceSpline.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/ChasingWidget.h"
#include "Kismet/GameplayStatics.h"

namespace
{
using GameConsoleVariables::Answer;

// Returns an empty list after answering for the command, so the callers' loops then do nothing and
// need no message of their own.
TArray<AChasingGuidanceLevelScriptActor*> FindChases(UWorld* World, const TCHAR* Command)
{
    TArray<AActor*> Found;
    UGameplayStatics::GetAllActorsOfClass(World, AChasingGuidanceLevelScriptActor::StaticClass(), Found);
    TArray<AChasingGuidanceLevelScriptActor*> Chases;
    for (AActor* Actor : Found)
    {
        // GetAllActorsOfClass collects only actors of the class asked for, so the static cast
        // needs no null check. The class given there and the type cast to here must stay the same.
        Chases.Add(static_cast<AChasingGuidanceLevelScriptActor*>(Actor));
    }
    if (Chases.IsEmpty())
    {
        Answer(Command, TEXT("there is no chase in this world"));
    }
    return Chases;
}

// "leg 0 of 2 (PathToGate)", from the queue's first leg.
FString DescribeLeg(const AChasingGuidanceLevelScriptActor& Chase)
{
    if (Chase.GuidanceDataInQueue.IsEmpty())
    {
        return TEXT("no leg queued");
    }
    // The queue was found non-empty above, so index 0 exists. Its spline may still be null, which
    // the text below prints as "no spline".
    const AChasingGuidanceSpline* Path = Chase.GuidanceDataInQueue[0].GuidanceSpline.Get();
    // Finds the queued leg's place in the full list by comparing splines, so the first leg with
    // that spline gives the number. The index counts from 0: if the queue starts with the second
    // of three legs, it reads "leg 1 of 3". No match gives INDEX_NONE, printed as -1.
    const int32 Index = Chase.GuidanceDatas.IndexOfByPredicate([Path](const GuidanceData& Leg)
                                                               { return Leg.GuidanceSpline.Get() == Path; });
    return FString::Printf(TEXT("leg %d of %d (%s), %d queued, %s"), Index, Chase.GuidanceDatas.Num(),
                           Path ? *Path->GetName() : TEXT("no spline"), Chase.GuidanceDataInQueue.Num(),
                           Chase.GuidanceDataInQueue[0].bStarted ? TEXT("started") : TEXT("waiting"));
}

void ActivateCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Chase.Activate");
    (void)Args;
    for (AChasingGuidanceLevelScriptActor* Chase : FindChases(World, Name))
    {
        // Called whatever state the chase is in. The answer then goes by bIsGuidanceActive as it
        // stands right after the call, so a chase that was already active reports its leg as well.
        Chase->OnActivateChasing();
        // DescribeLeg's result is a temporary that lasts to the end of the statement, so its
        // characters can stand beside the plain literal in the conditional.
        Answer(Name, FString::Printf(TEXT("%s: %s"), *Chase->GetName(),
                                     Chase->bIsGuidanceActive ? *DescribeLeg(*Chase)
                                                              : TEXT("the chase did not start (the log says why)")));
    }
}

// Only reads the chases, and treats runner, player and widget as optional: each may be null while
// the chase itself exists, and the line is still printed.
void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Chase.Dump");
    (void)Args;
    for (const AChasingGuidanceLevelScriptActor* Chase : FindChases(World, Name))
    {
        const ACharacterChasingBase* Runner = Chase->ChasingGuidanceCharacter.Get();
        const ACharacterPlayerBase* Player = Chase->PlayerCharacter.Get();
        const UChasingWidget* Widget = Chase->ChasingWidget.Get();
        FString RunnerText = TEXT("no runner");
        if (Runner)
        {
            const FVector At = Runner->GetActorLocation();
            RunnerText = FString::Printf(TEXT("runner %s at X=%.0f Y=%.0f Z=%.0f"), *Runner->GetName(), At.X, At.Y, At.Z);
            // The distance needs both actors, so it is added only when the player is known too;
            // the runner's position is shown either way. FVector::Dist measures in all three axes,
            // so a height difference counts.
            if (Player)
            {
                RunnerText += FString::Printf(TEXT(", %.0f cm from the player"),
                                              FVector::Dist(At, Player->GetActorLocation()));
            }
        }
        Answer(Name, FString::Printf(TEXT("%s: %s, %s; active %s, progress %.2f, start leg %d; %s; widget %s"),
                                     *Chase->GetName(), Chase->bIsChasingReady ? TEXT("ready") : TEXT("not ready"),
                                     *DescribeLeg(*Chase), Chase->bIsGuidanceActive ? TEXT("yes") : TEXT("no"),
                                     Chase->GuidanceProgress, Chase->StartGuidanceIndex, *RunnerText,
                                     Widget ? *FString::Printf(TEXT("faded in %d, out %d"), Widget->GetFadeInCount(),
                                                               Widget->GetFadeOutCount())
                                            : TEXT("none")));
    }
}

// Registers both commands under the same names that the functions hold as Name for their answers;
// the two spellings must match for an answer to carry the name that was typed.
struct FChaseCommands : GameConsoleVariables::FWorldCommandSet
{
    FChaseCommands()
    {
        Add(TEXT("Chase.Activate"),
            TEXT("Chase.Activate - starts the current leg of every chase in the world, as the end of its opening "
                 "cutscene does"),
            &ActivateCommand);
        Add(TEXT("Chase.Dump"),
            TEXT("Chase.Dump - each chase's leg, progress and restart leg, where its runner is and how far from the "
                 "player, and its widget's fades"),
            &DumpCommand);
    }
};

// The one instance, whose construction at start-up does the registering.
FChaseCommands GChaseCommands;
} // namespace
