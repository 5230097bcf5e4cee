/*
 * Keeps lists of arithmetic filters per gameplay tag and applies them to a base integer on demand.
 * AddFilterRequest and RemoveFilterRequests edit FilterChannelMap, and GetFilteredValue folds the
 * list of one channel over Value without changing the stored number. Combine is the single step
 * shared by that fold and by the override test in AddFilterRequest. Since filters run in insertion
 * order, the order of the add calls affects the result.
 */
#include "Feature/GameCore/Types/FilterTypes.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EMathOperation, "/Script/Production")
{
    Enum.Value(EMathOperation::Additive, "Additive");
    Enum.Value(EMathOperation::Subtractive, "Subtractive");
    Enum.Value(EMathOperation::Multiplicative, "Multiplicative");
    Enum.Value(EMathOperation::Divisive, "Divisive");
}

IMPLEMENT_ENUM(EFilterOverrideMode, "/Script/Production")
{
    Enum.Value(EFilterOverrideMode::None, "None");
    Enum.Value(EFilterOverrideMode::OverrideIfGreater, "OverrideIfGreater");
    Enum.Value(EFilterOverrideMode::ForceOverride, "ForceOverride");
}

IMPLEMENT_ENUM(EFilterVariableID, "/Script/Production")
{
    Enum.Value(EFilterVariableID::Damage, "Damage");
    Enum.Value(EFilterVariableID::CombatPower, "CombatPower");
}

IMPLEMENT_STRUCT(FilterDataContent, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Value, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MathOperation, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, OverrideMode, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(FilterContainer, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, FilterVariableID, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FilterData, CPF_Edit | CPF_BlueprintVisible);
}

// Requester lacks CPF_Edit, unlike Filter: it identifies a live actor, supplied at run time rather
// than typed into a property panel.
IMPLEMENT_STRUCT(FilterRequest, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Requester, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Filter, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(FilterList, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Filters, CPF_Edit | CPF_BlueprintVisible);
}

// The channels are run-time state, so they are visible to Blueprint but not marked as editable.
IMPLEMENT_STRUCT(FilterBaseVariable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, FilterChannels, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, FilterChannelMap, CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(FilterIntegerVariable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Value, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// Applies one filter to a running value. OverrideMode plays no part here, as it is settled when
// the request is added. An operation outside the four cases leaves the value unchanged.
float Combine(float Result, const FilterDataContent& Filter)
{
    switch (Filter.MathOperation)
    {
    case EMathOperation::Additive:
        return Result + Filter.Value;
    case EMathOperation::Subtractive:
        return Result - Filter.Value;
    case EMathOperation::Multiplicative:
        return Result * Filter.Value;
    case EMathOperation::Divisive:
        // A zero divisor would make the value infinite (and its int conversion undefined).
        return Filter.Value == 0.0f ? Result : Result / Filter.Value;
    }
    return Result;
}
} // namespace

// Appends a request to a channel, first emptying that channel if the override mode calls for it. A
// request without a valid requester is dropped before the map is touched, so it leaves no empty
// channel behind.
void FilterBaseVariable::AddFilterRequest(const FilterRequest& Request, const FGameplayTag& ChannelTag)
{
    if (!Request.Requester.IsValid())
    {
        return;
    }
    // The reference stays usable below because the later Find does not add to the map and so
    // cannot move its entries.
    FilterList& List = FilterChannelMap.FindOrAdd(ChannelTag);
    bool bEmptyFirst = Request.Filter.OverrideMode == EFilterOverrideMode::ForceOverride;
    // Compares the new filter with the combined default channel, which is keyed by the empty tag,
    // both starting from 1. With Additive 0.5 in the default channel the threshold is 1.5:
    // Multiplicative 2 gives 2 and clears the list, while Multiplicative 1.2 gives 1.2 and is
    // simply appended. A missing or empty default channel gives a threshold of 1, and a tie does
    // not clear.
    if (Request.Filter.OverrideMode == EFilterOverrideMode::OverrideIfGreater)
    {
        float DefaultChannel = 1.0f;
        if (const FilterList* Default = FilterChannelMap.Find(FGameplayTag()))
        {
            for (const FilterRequest& Existing : Default->Filters)
            {
                DefaultChannel = Combine(DefaultChannel, Existing.Filter);
            }
        }
        bEmptyFirst = Combine(1.0f, Request.Filter) > DefaultChannel;
    }
    if (bEmptyFirst)
    {
        List.Filters.Reset();
    }
    List.Filters.Add(Request);
}

// Takes out every request this actor made in one channel; its requests in other channels stay. A
// null requester or an unknown channel is a no-op.
void FilterBaseVariable::RemoveFilterRequests(const AActor* Requester, const FGameplayTag& ChannelTag)
{
    FilterList* List = Requester ? FilterChannelMap.Find(ChannelTag) : nullptr;
    if (!List)
    {
        return;
    }
    List->Filters.RemoveAll([Requester](const FilterRequest& Entry) { return Entry.Requester.Get() == Requester; });
    if (List->Filters.IsEmpty())
    {
        // Dropping the empty channel lets GetFilteredValue take its early return. List points into
        // the map, so it must not be used after this call.
        FilterChannelMap.Remove(ChannelTag);
    }
}

// Folds the channel's filters over Value in insertion order. With Value 10, Additive 5 then
// Multiplicative 2 gives 30, while the reverse order gives 25.
int32 FilterIntegerVariable::GetFilteredValue(const FGameplayTag& Tag) const
{
    const FilterList* List = FilterChannelMap.Find(Tag);
    if (!List)
    {
        return Value;
    }
    float Result = static_cast<float>(Value);
    for (const FilterRequest& Request : List->Filters)
    {
        Result = Combine(Result, Request.Filter);
    }
    // The cast truncates toward zero, so 7 divided by 2 yields 3 and -7 divided by 2 yields -3.
    return static_cast<int32>(Result);
}
