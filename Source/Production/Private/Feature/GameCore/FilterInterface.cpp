#include "Feature/GameCore/FilterInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFilterInterface, "/Script/Production") {}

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
