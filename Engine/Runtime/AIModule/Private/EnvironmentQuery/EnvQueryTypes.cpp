/*
 * Holds the shared data handling of environment queries: parameter values, results, contexts,
 * items and requests. A request carries named float parameters, which the providers look up when a
 * test binds them. During a run, PrepareContext turns a context class into locations or actors,
 * and AddItemData fills the item list. The result accessors then read the chosen items, with
 * fallbacks for a bad index.
 */
#include "EnvironmentQuery/EnvQueryTypes.h"

#include "EnvironmentQuery/EnvQueryContext.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EEnvQueryRunModeType, "/Script/AIModule")
{
    Enum.Value(EEnvQueryRunMode::SingleResult, "SingleResult");
    Enum.Value(EEnvQueryRunMode::RandomBest5Pct, "RandomBest5Pct");
    Enum.Value(EEnvQueryRunMode::RandomBest25Pct, "RandomBest25Pct");
    Enum.Value(EEnvQueryRunMode::AllMatching, "AllMatching");
}

IMPLEMENT_ENUM(EEnvQueryStatusType, "/Script/AIModule")
{
    Enum.Value(EEnvQueryStatus::Processing, "Processing");
    Enum.Value(EEnvQueryStatus::Success, "Success");
    Enum.Value(EEnvQueryStatus::Failed, "Failed");
    Enum.Value(EEnvQueryStatus::Aborted, "Aborted");
}

IMPLEMENT_ENUM(EEnvTestPurposeType, "/Script/AIModule")
{
    Enum.Value(EEnvTestPurpose::Filter, "Filter");
    Enum.Value(EEnvTestPurpose::Score, "Score");
    Enum.Value(EEnvTestPurpose::FilterAndScore, "FilterAndScore");
}

IMPLEMENT_ENUM(EEnvTestFilterTypeType, "/Script/AIModule")
{
    Enum.Value(EEnvTestFilterType::Minimum, "Minimum");
    Enum.Value(EEnvTestFilterType::Maximum, "Maximum");
    Enum.Value(EEnvTestFilterType::Range, "Range");
    Enum.Value(EEnvTestFilterType::Match, "Match");
}

IMPLEMENT_ENUM(EEnvTestScoreEquationType, "/Script/AIModule")
{
    Enum.Value(EEnvTestScoreEquation::Linear, "Linear");
    Enum.Value(EEnvTestScoreEquation::Square, "Square");
    Enum.Value(EEnvTestScoreEquation::InverseLinear, "InverseLinear");
    Enum.Value(EEnvTestScoreEquation::SquareRoot, "SquareRoot");
    Enum.Value(EEnvTestScoreEquation::Constant, "Constant");
}

IMPLEMENT_ENUM(EEnvTestScoreOperatorType, "/Script/AIModule")
{
    Enum.Value(EEnvTestScoreOperator::AverageScore, "AverageScore");
    Enum.Value(EEnvTestScoreOperator::MinScore, "MinScore");
    Enum.Value(EEnvTestScoreOperator::MaxScore, "MaxScore");
    Enum.Value(EEnvTestScoreOperator::Multiply, "Multiply");
}

// The three providers share one pattern: DefaultValue applies unless ParamName names a parameter
// present in the query.
IMPLEMENT_STRUCT(FAIDataProviderFloatValue, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, DefaultValue);
    REFLECT_PROPERTY(Struct, ParamName);
}
IMPLEMENT_STRUCT(FAIDataProviderIntValue, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, DefaultValue);
    REFLECT_PROPERTY(Struct, ParamName);
}
IMPLEMENT_STRUCT(FAIDataProviderBoolValue, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, DefaultValue);
    REFLECT_PROPERTY(Struct, ParamName);
}

void FAIDataProviderFloatValue::BindData(const FEnvQueryInstance& QueryInstance)
{
    // An unset name skips the lookup, and a name missing from the query also falls back to
    // DefaultValue, with bBound left false.
    const float* Found = ParamName.IsNone() ? nullptr : QueryInstance.NamedParams.Find(ParamName);
    bBound = Found != nullptr;
    BoundValue = Found ? *Found : DefaultValue;
}

FString FAIDataProviderFloatValue::ToString() const
{
    // Shows the parameter name when one is set, even if the value is currently bound.
    return ParamName.IsNone() ? FString::Printf(TEXT("%.2f"), DefaultValue) : ParamName.ToString();
}

void FAIDataProviderIntValue::BindData(const FEnvQueryInstance& QueryInstance)
{
    const float* Found = ParamName.IsNone() ? nullptr : QueryInstance.NamedParams.Find(ParamName);
    bBound = Found != nullptr;
    // Parameters are stored as floats, so the fraction is cut off toward zero: 2.9 gives 2 and
    // -2.9 gives -2.
    BoundValue = Found ? FMath::TruncToInt(*Found) : DefaultValue;
}

FString FAIDataProviderIntValue::ToString() const
{
    return ParamName.IsNone() ? FString::Printf(TEXT("%d"), DefaultValue) : ParamName.ToString();
}

void FAIDataProviderBoolValue::BindData(const FEnvQueryInstance& QueryInstance)
{
    const float* Found = ParamName.IsNone() ? nullptr : QueryInstance.NamedParams.Find(ParamName);
    bBound = Found != nullptr;
    // Parameters have no boolean form, so zero means false and any other number true.
    BoundValue = Found ? *Found != 0.0f : DefaultValue;
}

FVector FEnvQueryResult::GetItemAsLocation(int32 Index) const
{
    // A bad index gives the zero vector, which looks the same as a real item at the origin. Check
    // the index or status first where that matters.
    return Items.IsValidIndex(Index) ? Items[Index].Location : FVector::ZeroVector;
}

AActor* FEnvQueryResult::GetItemAsActor(int32 Index) const
{
    // Null can mean a bad index or an item whose actor does not resolve.
    return Items.IsValidIndex(Index) ? Items[Index].Actor.Get() : nullptr;
}

float FEnvQueryResult::GetItemScore(int32 Index) const
{
    return Items.IsValidIndex(Index) ? Items[Index].Score : 0.0f;
}

void FEnvQueryResult::GetAllAsLocations(TArray<FVector>& OutLocations) const
{
    OutLocations.Reset();
    for (const FEnvQueryItem& Item : Items)
    {
        OutLocations.Add(Item.Location);
    }
}

void FEnvQueryResult::GetAllAsActors(TArray<AActor*>& OutActors) const
{
    OutActors.Reset();
    for (const FEnvQueryItem& Item : Items)
    {
        // Items without a live actor are left out, so the output can be shorter than Items and its
        // indices need not match those of GetItemScore.
        if (AActor* Actor = Item.Actor.Get())
        {
            OutActors.Add(Actor);
        }
    }
}

namespace
{
// Runs the context on its class default object, so no instance is created per query. That object
// is shared, and the per-query state travels in Instance and Data. Returns false if no class is
// set.
bool ProvideContext(FEnvQueryInstance& Instance, TSubclassOf<UEnvQueryContext> Context,
                    FEnvQueryContextData& Data)
{
    UClass* Class = Context.Get();
    const auto* ContextObject = Class ? Cast<UEnvQueryContext>(Class->GetDefaultObject()) : nullptr;
    if (!ContextObject)
    {
        return false;
    }
    ContextObject->ProvideContext(Instance, Data);
    return true;
}
} // namespace

// Accepts either kind of context, turning actors into their current locations. OutLocations is
// cleared first, so it does not keep old entries on failure.
bool FEnvQueryInstance::PrepareContext(TSubclassOf<UEnvQueryContext> Context, TArray<FVector>& OutLocations)
{
    OutLocations.Reset();
    FEnvQueryContextData Data;
    if (!ProvideContext(*this, Context, Data))
    {
        return false;
    }
    if (Data.bActors)
    {
        for (const AActor* Actor : Data.Actors)
        {
            if (Actor)
            {
                OutLocations.Add(Actor->GetActorLocation());
            }
        }
    }
    else
    {
        OutLocations = Data.Locations;
    }
    // A context that ran but produced nothing also counts as failure.
    return !OutLocations.IsEmpty();
}

bool FEnvQueryInstance::PrepareContext(TSubclassOf<UEnvQueryContext> Context, TArray<AActor*>& OutActors)
{
    OutActors.Reset();
    FEnvQueryContextData Data;
    // A context that supplies locations cannot be turned into actors, so it is refused here,
    // unlike in the overload for locations.
    if (!ProvideContext(*this, Context, Data) || !Data.bActors)
    {
        return false;
    }
    for (AActor* Actor : Data.Actors)
    {
        if (Actor)
        {
            OutActors.Add(Actor);
        }
    }
    return !OutActors.IsEmpty();
}

void FEnvQueryInstance::AddItemData(const FVector& Location)
{
    FEnvQueryItem& Item = Items.AddDefaulted_GetRef();
    Item.Location = Location;
}

void FEnvQueryInstance::AddItemData(AActor* Actor)
{
    // A null actor adds no item, so the item count can be lower than the number of calls.
    if (!Actor)
    {
        return;
    }
    FEnvQueryItem& Item = Items.AddDefaulted_GetRef();
    Item.Actor = Actor;
    // The location is captured when the item is added and is not updated here if the actor moves
    // later.
    Item.Location = Actor->GetActorLocation();
}

int32 FEnvQueryInstance::NumValidItems() const
{
    int32 Count = 0;
    for (const FEnvQueryItem& Item : Items)
    {
        // Filtered items stay in Items and are only marked invalid, so this can be less than
        // Items.Num().
        Count += Item.bIsValid ? 1 : 0;
    }
    return Count;
}

FEnvQueryRequest& FEnvQueryRequest::SetFloatParam(FName ParamName, float Value)
{
    NamedParams.Add(ParamName, Value);
    // Returns the request itself so that calls can be chained.
    return *this;
}

int32 FEnvQueryRequest::Execute(EEnvQueryRunMode::Type RunMode, FQueryFinishedSignature const& FinishDelegate)
{
    // The manager is found through the owner's world. Without an owner, a world or a query
    // template the result is INDEX_NONE, and the delegate is not queued.
    UEnvQueryManager* Manager = UEnvQueryManager::GetCurrent(Owner);
    return Manager ? Manager->RunQuery(*this, RunMode, FinishDelegate) : INDEX_NONE;
}
