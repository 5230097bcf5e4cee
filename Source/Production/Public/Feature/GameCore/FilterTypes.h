// Filter records: the shared vocabulary of temporary modifiers that an actor (the requester) puts
// on a numeric variable of a character and takes off again. Characters evaluate the filtered value;
// these records only describe what one filter is and how requests are listed by channel.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

// Which variable a filter modifies.
enum class EFilterVariableID : uint8
{
    Damage = 0,
    CombatPower = 1,
};
DECLARE_ENUM(EFilterVariableID)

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

struct FilterDataContent
{
    DECLARE_STRUCT(FilterDataContent)
    float Value = 0.f;
    EMathOperation MathOperation = EMathOperation::Additive;
    EFilterOverrideMode OverrideMode = EFilterOverrideMode::ForceOverride;
};

// How content names a filter for one variable.
struct FilterContainer
{
    DECLARE_STRUCT(FilterContainer)
    EFilterVariableID FilterVariableID = EFilterVariableID::Damage;
    FilterDataContent FilterData;
};

// One requester's filter. Two requests are equal when requester, value and operation match; the
// override mode is not compared.
struct FilterRequest
{
    DECLARE_STRUCT(FilterRequest)
    virtual ~FilterRequest() = default;
    virtual bool operator==(const FilterRequest& Other) const
    {
        return Requester == Other.Requester && Filter.Value == Other.Filter.Value &&
               Filter.MathOperation == Other.Filter.MathOperation;
    }

    TWeakObjectPtr<AActor> Requester;
    FilterDataContent Filter;
};

struct FilterList
{
    DECLARE_STRUCT(FilterList)
    TArray<FilterRequest> Filters;
};

// The request lists of one variable, by channel name and by channel tag.
struct FilterBaseVariable
{
    DECLARE_STRUCT(FilterBaseVariable)
    TMap<FName, FilterList> FilterChannels;
    TMap<FGameplayTag, FilterList> FilterChannelMap;
};

struct FilterIntegerVariable : public FilterBaseVariable
{
    DECLARE_STRUCT(FilterIntegerVariable, FilterBaseVariable)
    // The unfiltered value.
    int32 Value = 0;
};

// Holds one pointer, cleared when the record is destroyed.
struct FilterDataReference
{
    virtual ~FilterDataReference() { Data = nullptr; }
    virtual bool IsSameData(const void* Other) const { return Data == Other; }

    void* Data = nullptr;
};
