/*
 * Lets an object offer integer variables that others can change through filters, looked up by
 * EFilterVariableID. A variable must be registered first; adding or removing filters then finds
 * it, changes its stored requests and afterwards raises the matching event on the object. For an
 * ID that isn't registered these calls do nothing and raise no event. Requests are grouped by
 * channel tag, and HasFilter looks only at the channel of the default, empty tag.
 */
#include "Feature/GameCore/FilterInterface.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFilterInterface, "/Script/Production")
{
    // FUNC_BlueprintEvent lets a Blueprint implement these functions. The names given here are the
    // ones passed to ExecuteInterfaceFunction further down, so both places have to agree.
    constexpr EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent | FUNC_BlueprintCallable;
    Class.Function(TEXT("AddFilter"), &IFilterInterface::AddFilter,
                   {TEXT("Requester"), TEXT("FilterID"), TEXT("Filter"), TEXT("FilterChannelTag")}, Event);
    Class.Function(TEXT("RemoveFilter"), &IFilterInterface::RemoveFilter,
                   {TEXT("Requester"), TEXT("FilterID"), TEXT("FilterChannelTag")}, Event);
    Class.Function(TEXT("RemoveAllFilter"), &IFilterInterface::RemoveAllFilter, {TEXT("FilterID")}, Event);
    Class.Function(TEXT("HasFilter"), &IFilterInterface::HasFilter, {TEXT("FilterID")}, Event);
    // The order differs from AddFilter: here the channel tag comes before the filter.
    Class.Function(TEXT("OnAddFilterEvent"), &IFilterInterface::OnAddFilterEvent,
                   {TEXT("Requester"), TEXT("FilterID"), TEXT("FilterChannelTag"), TEXT("Filter")}, Event);
    Class.Function(TEXT("OnRemoveFilterEvent"), &IFilterInterface::OnRemoveFilterEvent,
                   {TEXT("Requester"), TEXT("FilterID")}, Event);
    Class.Function(TEXT("OnRemoveAllFilterEvent"), &IFilterInterface::OnRemoveAllFilterEvent,
                   {TEXT("FilterID")}, Event);
}

FilterIntegerVariable* IFilterInterface::GetFilterVariable(EFilterVariableID ID) const
{
    FilterIntegerVariable* const* Found = FilterVariables.Find(ID);
    return Found ? *Found : nullptr;
}

// Stores the pointer without taking ownership, so the variable must be unregistered before it is
// destroyed. Null is refused, and so is an ID already in use, which keeps its first variable.
bool IFilterInterface::RegisterFilterVariable(EFilterVariableID ID, FilterIntegerVariable* Variable)
{
    if (!Variable || FilterVariables.Contains(ID))
    {
        return false;
    }
    FilterVariables.Add(ID, Variable);
    return true;
}

void IFilterInterface::UnregisterFilterVariable(EFilterVariableID ID, const FilterIntegerVariable* Variable)
{
    // Removes the entry only if it still holds this same variable, so one owner can't drop what
    // another has registered under the ID.
    if (GetFilterVariable(ID) == Variable)
    {
        FilterVariables.Remove(ID);
    }
}

void IFilterInterface::AddFilter(AActor* Requester, EFilterVariableID FilterID, FilterDataContent Filter,
                                 FGameplayTag FilterChannelTag)
{
    FilterIntegerVariable* Variable = GetFilterVariable(FilterID);
    if (!Variable)
    {
        return;
    }
    FilterRequest Request;
    Request.Requester = Requester;
    Request.Filter = Filter;
    Variable->AddFilterRequest(Request, FilterChannelTag);
    // The cast crosses from the interface to the object that implements it. It gives null when
    // that object isn't a UObject, in which case the request is stored but no event is raised.
    if (UObject* Self = dynamic_cast<UObject*>(this))
    {
        ExecuteInterfaceFunction(Self, TEXT("OnAddFilterEvent"), &IFilterInterface::OnAddFilterEvent, Requester,
                                 FilterID, FilterChannelTag, Filter);
    }
}

void IFilterInterface::RemoveFilter(AActor* Requester, EFilterVariableID FilterID, FGameplayTag FilterChannelTag)
{
    FilterIntegerVariable* Variable = GetFilterVariable(FilterID);
    if (!Variable)
    {
        return;
    }
    // The event below is raised whether or not a request of this requester was found.
    Variable->RemoveFilterRequests(Requester, FilterChannelTag);
    if (UObject* Self = dynamic_cast<UObject*>(this))
    {
        ExecuteInterfaceFunction(Self, TEXT("OnRemoveFilterEvent"), &IFilterInterface::OnRemoveFilterEvent,
                                 Requester, FilterID);
    }
}

void IFilterInterface::RemoveAllFilter(EFilterVariableID FilterID)
{
    FilterIntegerVariable* Variable = GetFilterVariable(FilterID);
    if (!Variable)
    {
        return;
    }
    // Empties the channels of this variable for all requesters at once, while the variable itself
    // stays registered.
    Variable->FilterChannelMap.Reset();
    if (UObject* Self = dynamic_cast<UObject*>(this))
    {
        ExecuteInterfaceFunction(Self, TEXT("OnRemoveAllFilterEvent"), &IFilterInterface::OnRemoveAllFilterEvent,
                                 FilterID);
    }
}

bool IFilterInterface::HasFilter(EFilterVariableID FilterID)
{
    const FilterIntegerVariable* Variable = GetFilterVariable(FilterID);
    const FilterList* Default = Variable ? Variable->FilterChannelMap.Find(FGameplayTag()) : nullptr;
    return Default && !Default->Filters.IsEmpty();
}
