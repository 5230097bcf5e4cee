// FilterInterface: an owner of filtered variables (characters). Variables are registered by id;
// filters added to the owner reach them through that id. The first registration of an id stays.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/FilterTypes.h"
#include "UObject/Interface.h"

class UFilterInterface : public UInterface
{
    DECLARE_CLASS(UFilterInterface, UInterface)
};

class IFilterInterface
{
    DECLARE_INTERFACE(IFilterInterface, UFilterInterface)

    // The variable registered under the id, or null.
    FilterIntegerVariable* GetFilterVariable(EFilterVariableID ID) const;
    // False (and the first registration kept) when the id is taken.
    bool RegisterFilterVariable(EFilterVariableID ID, FilterIntegerVariable* Variable);
    // Removes the id's entry only while it still holds this variable.
    void UnregisterFilterVariable(EFilterVariableID ID, const FilterIntegerVariable* Variable);

private:
    TMap<EFilterVariableID, FilterIntegerVariable*> FilterVariables;
};
