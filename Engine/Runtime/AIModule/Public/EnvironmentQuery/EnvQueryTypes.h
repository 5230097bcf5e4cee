// Environment queries: the shared vocabulary. A query instance holds the querier, the named
// parameters data providers read, and the items (locations, or actors with their locations)
// that the generator made and the tests filter and score.
//
// Rules a caller must know:
// - A data provider answers DefaultValue unless ParamName names a query parameter that the
//   request set; BindData reads it.
// - Items start valid with score 0; a test can only lower validity.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Math/Vector.h"
#include "Templates/SharedPointer.h"
#include "Templates/SubclassOf.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UEnvQuery;
class UEnvQueryContext;
class UObject;
class UWorld;
struct FEnvQueryInstance;

namespace EEnvQueryRunMode
{
enum Type : uint8
{
    // The best item.
    SingleResult,
    // A random item among those scoring at least 95% of the best.
    RandomBest5Pct,
    // A random item among those scoring at least 75% of the best.
    RandomBest25Pct,
    // Every item that passed, best first.
    AllMatching,
};
}
using EEnvQueryRunModeType = EEnvQueryRunMode::Type;
DECLARE_ENUM(EEnvQueryRunModeType)

namespace EEnvQueryStatus
{
enum Type : uint8
{
    Processing,
    Success,
    Failed,
    Aborted,
};
}
using EEnvQueryStatusType = EEnvQueryStatus::Type;
DECLARE_ENUM(EEnvQueryStatusType)

namespace EEnvTestPurpose
{
enum Type : uint8
{
    Filter,
    Score,
    FilterAndScore,
};
}
using EEnvTestPurposeType = EEnvTestPurpose::Type;
DECLARE_ENUM(EEnvTestPurposeType)

namespace EEnvTestFilterType
{
enum Type : uint8
{
    Minimum,
    Maximum,
    Range,
    Match,
};
}
using EEnvTestFilterTypeType = EEnvTestFilterType::Type;
DECLARE_ENUM(EEnvTestFilterTypeType)

namespace EEnvTestScoreEquation
{
enum Type : uint8
{
    Linear,
    Square,
    InverseLinear,
    SquareRoot,
    Constant,
};
}
using EEnvTestScoreEquationType = EEnvTestScoreEquation::Type;
DECLARE_ENUM(EEnvTestScoreEquationType)

// How the values of several contexts combine for one item.
namespace EEnvTestScoreOperator
{
enum Type : uint8
{
    AverageScore,
    MinScore,
    MaxScore,
    Multiply,
};
}
using EEnvTestScoreOperatorType = EEnvTestScoreOperator::Type;
DECLARE_ENUM(EEnvTestScoreOperatorType)

struct AIMODULE_API FAIDataProviderFloatValue
{
    DECLARE_STRUCT(FAIDataProviderFloatValue)

    FAIDataProviderFloatValue() = default;
    FAIDataProviderFloatValue(float InDefault) : DefaultValue(InDefault) {}

    float DefaultValue = 0.0f;
    // A query parameter that overrides the default when the request sets it.
    FName ParamName;

    void BindData(const FEnvQueryInstance& QueryInstance);
    // The bound value, or the default when unbound.
    float GetValue() const { return bBound ? BoundValue : DefaultValue; }
    FString ToString() const;

private:
    float BoundValue = 0.0f;
    bool bBound = false;
};

struct AIMODULE_API FAIDataProviderIntValue
{
    DECLARE_STRUCT(FAIDataProviderIntValue)

    FAIDataProviderIntValue() = default;
    FAIDataProviderIntValue(int32 InDefault) : DefaultValue(InDefault) {}

    int32 DefaultValue = 0;
    FName ParamName;

    void BindData(const FEnvQueryInstance& QueryInstance);
    int32 GetValue() const { return bBound ? BoundValue : DefaultValue; }
    FString ToString() const;

private:
    int32 BoundValue = 0;
    bool bBound = false;
};

struct AIMODULE_API FAIDataProviderBoolValue
{
    DECLARE_STRUCT(FAIDataProviderBoolValue)

    FAIDataProviderBoolValue() = default;
    FAIDataProviderBoolValue(bool bInDefault) : DefaultValue(bInDefault) {}

    bool DefaultValue = false;
    FName ParamName;

    void BindData(const FEnvQueryInstance& QueryInstance);
    bool GetValue() const { return bBound ? BoundValue : DefaultValue; }

private:
    bool BoundValue = false;
    bool bBound = false;
};

struct AIMODULE_API FEnvQueryItem
{
    FVector Location = FVector::ZeroVector;
    TWeakObjectPtr<AActor> Actor;
    float Score = 0.0f;
    bool bIsValid = true;
};

// What a context provides: actors, or locations.
struct AIMODULE_API FEnvQueryContextData
{
    TArray<AActor*> Actors;
    TArray<FVector> Locations;
    bool bActors = false;
};

struct AIMODULE_API FEnvQueryResult
{
    EEnvQueryStatus::Type Status = EEnvQueryStatus::Processing;
    TArray<FEnvQueryItem> Items;
    bool bActorItems = false;

    bool IsSuccessful() const { return Status == EEnvQueryStatus::Success; }
    bool IsFinished() const { return Status != EEnvQueryStatus::Processing; }
    FVector GetItemAsLocation(int32 Index) const;
    AActor* GetItemAsActor(int32 Index) const;
    float GetItemScore(int32 Index) const;
    void GetAllAsLocations(TArray<FVector>& OutLocations) const;
    void GetAllAsActors(TArray<AActor*>& OutActors) const;
};

DECLARE_DELEGATE_OneParam(FQueryFinishedSignature, TSharedPtr<FEnvQueryResult>);

struct AIMODULE_API FEnvQueryInstance
{
    UEnvQuery* Query = nullptr;
    UObject* Owner = nullptr; // the querier
    UWorld* World = nullptr;
    EEnvQueryRunMode::Type Mode = EEnvQueryRunMode::SingleResult;
    TMap<FName, float> NamedParams;
    TArray<FEnvQueryItem> Items;
    bool bActorItems = false;
    // The item the current test is looking at (for the item context).
    int32 CurrentItem = INDEX_NONE;

    // Resolves a context to locations (an actor context gives its actors' locations).
    bool PrepareContext(TSubclassOf<UEnvQueryContext> Context, TArray<FVector>& OutLocations);
    bool PrepareContext(TSubclassOf<UEnvQueryContext> Context, TArray<AActor*>& OutActors);
    void AddItemData(const FVector& Location);
    void AddItemData(AActor* Actor);
    int32 NumValidItems() const;
};

// A query to run: the template, the querier and its named parameters.
struct AIMODULE_API FEnvQueryRequest
{
    FEnvQueryRequest(UEnvQuery* InQueryTemplate, UObject* InOwner)
        : QueryTemplate(InQueryTemplate), Owner(InOwner)
    {
    }

    FEnvQueryRequest& SetFloatParam(FName ParamName, float Value);
    FEnvQueryRequest& SetIntParam(FName ParamName, int32 Value)
    {
        return SetFloatParam(ParamName, float(Value));
    }
    FEnvQueryRequest& SetBoolParam(FName ParamName, bool Value)
    {
        return SetFloatParam(ParamName, Value ? 1.0f : 0.0f);
    }
    // Runs the query on the querier's world's query manager: the delegate gets the result on the
    // manager's next tick. Answers the request id (-1 when it cannot run).
    int32 Execute(EEnvQueryRunMode::Type RunMode, FQueryFinishedSignature const& FinishDelegate);

    UEnvQuery* QueryTemplate = nullptr;
    UObject* Owner = nullptr;
    TMap<FName, float> NamedParams;
};
