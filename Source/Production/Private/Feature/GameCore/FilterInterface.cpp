#include "Feature/GameCore/FilterInterface.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFilterInterface, "/Script/Production")
{
    constexpr EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent | FUNC_BlueprintCallable;
    Class.Function(TEXT("AddFilter"), &IFilterInterface::AddFilter,
                   {TEXT("Requester"), TEXT("FilterID"), TEXT("Filter"), TEXT("FilterChannelTag")}, Event);
    Class.Function(TEXT("RemoveFilter"), &IFilterInterface::RemoveFilter,
                   {TEXT("Requester"), TEXT("FilterID"), TEXT("FilterChannelTag")}, Event);
    Class.Function(TEXT("RemoveAllFilter"), &IFilterInterface::RemoveAllFilter, {TEXT("FilterID")}, Event);
    Class.Function(TEXT("HasFilter"), &IFilterInterface::HasFilter, {TEXT("FilterID")}, Event);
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
    if (GetFilterVariable(ID) == Variable)
    {
        FilterVariables.Remove(ID);
    }
}
