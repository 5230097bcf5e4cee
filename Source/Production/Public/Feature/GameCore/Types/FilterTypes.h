// Filtered variables: a base value that temporary modifiers (filters) change per channel. A
// channel is named or keyed by a gameplay tag; its requests combine with the value in the order
// they were added.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

enum class EMathOperation : uint8
{
    Additive = 0,
    Subtractive = 1,
    Multiplicative = 2,
    Divisive = 3,
};
DECLARE_ENUM(EMathOperation)

enum class EFilterOverrideMode : uint8
{
    None = 0,
    OverrideIfGreater = 1,
    ForceOverride = 2,
};
DECLARE_ENUM(EFilterOverrideMode)

// The ids under which a filter owner registers its filtered variables.
enum class EFilterVariableID : uint8
{
    Damage = 0,
    CombatPower = 1,
};
DECLARE_ENUM(EFilterVariableID)

struct PRODUCTION_API FilterDataContent
{
    DECLARE_STRUCT(FilterDataContent)
    float Value = 0.0f;
    EMathOperation MathOperation = EMathOperation::Additive;
    EFilterOverrideMode OverrideMode = EFilterOverrideMode::ForceOverride;
};

// How content names a filter for one variable.
struct PRODUCTION_API FilterContainer
{
    DECLARE_STRUCT(FilterContainer)
    EFilterVariableID FilterVariableID = EFilterVariableID::Damage;
    FilterDataContent FilterData;
};

// One requester's filter. Two requests are equal when requester, value and operation match; the
// override mode is not compared.
struct PRODUCTION_API FilterRequest
{
    DECLARE_STRUCT(FilterRequest)
    bool operator==(const FilterRequest& Other) const
    {
        return Requester == Other.Requester && Filter.Value == Other.Filter.Value &&
               Filter.MathOperation == Other.Filter.MathOperation;
    }

    TWeakObjectPtr<AActor> Requester;
    FilterDataContent Filter;
};

struct PRODUCTION_API FilterList
{
    DECLARE_STRUCT(FilterList)
    TArray<FilterRequest> Filters;
};

struct PRODUCTION_API FilterBaseVariable
{
    DECLARE_STRUCT(FilterBaseVariable)
    // Appends the request to the tag's channel (made when missing); nothing when its requester is
    // gone. ForceOverride empties the channel first; OverrideIfGreater empties it when the new
    // filter applied to 1 beats 1 run through the default channel.
    void AddFilterRequest(const FilterRequest& Request, const FGameplayTag& ChannelTag);
    // Every request of the requester leaves the tag's channel; a channel left empty goes.
    void RemoveFilterRequests(const AActor* Requester, const FGameplayTag& ChannelTag);

    TMap<FName, FilterList> FilterChannels;
    TMap<FGameplayTag, FilterList> FilterChannelMap;
};

struct PRODUCTION_API FilterIntegerVariable : public FilterBaseVariable
{
    DECLARE_STRUCT(FilterIntegerVariable, FilterBaseVariable)
    int32 Value = 0;

    // Value with the requests of the tag's channel applied in order, truncated toward zero. A
    // division by a zero filter value is skipped (the running result passes unchanged).
    int32 GetFilteredValue(const FGameplayTag& Tag) const;
};

// Holds one pointer, cleared when the record is destroyed.
struct PRODUCTION_API FilterDataReference
{
    virtual ~FilterDataReference() { Data = nullptr; }
    virtual bool IsSameData(const void* Other) const { return Data == Other; }

    void* Data = nullptr;
};
