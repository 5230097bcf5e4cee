/*
 * Runs environment queries, at once or from a queue worked off on Tick. Each option generates
 * items, its tests filter and score them, and Finalise picks the result for the run mode. Options
 * are tried in order until one leaves a valid item, so later ones act as fallbacks. Queued queries
 * take the same path through RunInstantQuery and report through their delegate.
 */
#include "EnvironmentQuery/EnvQueryManager.h"

#include "Engine/World.h"
#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "EnvironmentQuery/EnvQueryOption.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <algorithm>

IMPLEMENT_CLASS(UEnvQueryManager, "/Script/AIModule") {}

UEnvQueryManager* UEnvQueryManager::GetCurrent(const UObject* WorldContextObject)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->GetSubsystem<UEnvQueryManager>() : nullptr;
}

namespace
{
void Finalise(FEnvQueryInstance& Instance, FEnvQueryResult& Result)
{
    TArray<FEnvQueryItem> Valid;
    for (const FEnvQueryItem& Item : Instance.Items)
    {
        if (Item.bIsValid)
        {
            Valid.Add(Item);
        }
    }
    // The range starts from the first valid item rather than from zero, so negative scores are
    // handled too.
    float MinScore = 0.0f;
    float MaxScore = 0.0f;
    for (int32 Index = 0; Index < Valid.Num(); ++Index)
    {
        MinScore = Index == 0 ? Valid[Index].Score : FMath::Min(MinScore, Valid[Index].Score);
        MaxScore = Index == 0 ? Valid[Index].Score : FMath::Max(MaxScore, Valid[Index].Score);
    }
    for (FEnvQueryItem& Item : Valid)
    {
        // Scores are rescaled to 0 to 1 across the valid items: 2, 5 and 10 become 0, 0.375 and 1.
        // Equal scores all become 1, which also avoids dividing by zero.
        Item.Score = MaxScore > MinScore ? (Item.Score - MinScore) / (MaxScore - MinScore) : 1.0f;
    }
    // Best first. The stable sort keeps items with equal scores in the order they were generated.
    std::stable_sort(Valid.begin(), Valid.end(),
                     [](const FEnvQueryItem& A, const FEnvQueryItem& B) { return A.Score > B.Score; });
    Result.bActorItems = Instance.bActorItems;
    if (Valid.IsEmpty())
    {
        Result.Status = EEnvQueryStatus::Failed;
        return;
    }
    Result.Status = EEnvQueryStatus::Success;
    switch (Instance.Mode)
    {
    case EEnvQueryRunMode::AllMatching:
        Result.Items = MoveTemp(Valid);
        return;
    case EEnvQueryRunMode::SingleResult:
        Result.Items = {Valid[0]};
        return;
    case EEnvQueryRunMode::RandomBest5Pct:
    case EEnvQueryRunMode::RandomBest25Pct:
    {
        // The percentage is measured against the best score and not the number of items. With
        // scores 1, 0.8 and 0.5, the 25 percent mode has a threshold of 0.75 and picks between the
        // first two.
        const float Threshold =
            Valid[0].Score * (Instance.Mode == EEnvQueryRunMode::RandomBest5Pct ? 0.95f : 0.75f);
        int32 Count = 0;
        // Valid[0] meets the threshold because the top score is 1 after rescaling, so Count is at
        // least 1 for RandHelper.
        while (Count < Valid.Num() && Valid[Count].Score >= Threshold)
        {
            ++Count;
        }
        Result.Items = {Valid[FMath::RandHelper(Count)]};
        return;
    }
    }
}
} // namespace

TSharedPtr<FEnvQueryResult> UEnvQueryManager::RunInstantQuery(const FEnvQueryRequest& Request,
                                                              EEnvQueryRunMode::Type RunMode)
{
    auto Result = MakeShared<FEnvQueryResult>();
    // Set up front, so a query with no template or no usable option reports failure.
    Result->Status = EEnvQueryStatus::Failed;
    if (!Request.QueryTemplate)
    {
        return Result;
    }
    for (const UEnvQueryOption* Option : Request.QueryTemplate->Options)
    {
        if (!Option || !Option->Generator)
        {
            continue;
        }
        // Each option starts from a fresh instance, so items and scores of a failed option do not
        // carry over.
        FEnvQueryInstance Instance;
        Instance.Query = Request.QueryTemplate;
        Instance.Owner = Request.Owner;
        Instance.World = GetWorld();
        Instance.Mode = RunMode;
        Instance.NamedParams = Request.NamedParams;
        Option->Generator->GenerateItems(Instance);
        for (const UEnvQueryTest* Test : Option->Tests)
        {
            if (Test)
            {
                Test->RunTest(Instance);
            }
        }
        Finalise(Instance, *Result);
        if (Result->IsSuccessful())
        {
            break;
        }
    }
    return Result;
}

int32 UEnvQueryManager::RunQuery(const FEnvQueryRequest& Request, EEnvQueryRunMode::Type RunMode,
                                 FQueryFinishedSignature const& FinishDelegate)
{
    if (!Request.QueryTemplate)
    {
        return INDEX_NONE;
    }
    const int32 RequestID = NextRequestID++;
    // The request is stored by value together with its run mode and delegate, and runs on a later
    // Tick.
    Queue.Add(FQueued{RequestID, Request, RunMode, FinishDelegate});
    return RequestID;
}

bool UEnvQueryManager::AbortQuery(int32 RequestID)
{
    // Finds only queries still waiting in Queue. Once Tick has taken a batch, its IDs are gone
    // from here and the call returns false.
    return Queue.RemoveAll([RequestID](const FQueued& Queued) { return Queued.RequestID == RequestID; }) > 0;
}

void UEnvQueryManager::Tick(float)
{
    // The batch is moved out before any delegate runs. A query started from a delegate joins the
    // new queue and waits for the next tick, so the array being walked stays unchanged.
    const TArray<FQueued> Due = MoveTemp(Queue);
    Queue.Reset();
    for (const FQueued& Queued : Due)
    {
        TSharedPtr<FEnvQueryResult> Result = RunInstantQuery(Queued.Request, Queued.RunMode);
        Queued.Delegate.ExecuteIfBound(Result);
    }
}
