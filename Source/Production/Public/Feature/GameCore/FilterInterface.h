// FilterInterface: an owner of filtered variables (characters). Variables are registered by id;
// filters added to the owner reach them through that id. The first registration of an id stays.
// The filter operations may be overridden in script; the Execute_ calls run the script body when
// the class has one, else the native one, which every implementer shares: an id without a
// registered variable changes nothing; otherwise the variable's channel changes and the matching
// On...Event is raised on the implementing object.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/FilterTypes.h"
#include "UObject/Interface.h"

class PRODUCTION_API UFilterInterface : public UInterface
{
    DECLARE_CLASS(UFilterInterface, UInterface)
};

class PRODUCTION_API IFilterInterface
{
    DECLARE_INTERFACE(IFilterInterface, UFilterInterface)

    // The variable registered under the id, or null.
    FilterIntegerVariable* GetFilterVariable(EFilterVariableID ID) const;
    // False (and the first registration kept) when the id is taken.
    bool RegisterFilterVariable(EFilterVariableID ID, FilterIntegerVariable* Variable);
    // Removes the id's entry only while it still holds this variable.
    void UnregisterFilterVariable(EFilterVariableID ID, const FilterIntegerVariable* Variable);

    virtual void AddFilter(AActor* Requester, EFilterVariableID FilterID, FilterDataContent Filter,
                           FGameplayTag FilterChannelTag);
    // Every request of the requester in that channel goes.
    virtual void RemoveFilter(AActor* Requester, EFilterVariableID FilterID, FGameplayTag FilterChannelTag);
    // Every channel of the variable goes.
    virtual void RemoveAllFilter(EFilterVariableID FilterID);
    // Whether the variable's default channel holds a request (other channels are not asked).
    virtual bool HasFilter(EFilterVariableID FilterID);
    // Raised after an add, a removal and a removal of all.
    virtual void OnAddFilterEvent(AActor* Requester, EFilterVariableID FilterID,
                                  FGameplayTag FilterChannelTag, FilterDataContent Filter)
    {
        (void)Requester, (void)FilterID, (void)FilterChannelTag, (void)Filter;
    }
    virtual void OnRemoveFilterEvent(AActor* Requester, EFilterVariableID FilterID)
    {
        (void)Requester, (void)FilterID;
    }
    virtual void OnRemoveAllFilterEvent(EFilterVariableID FilterID) { (void)FilterID; }

    static void Execute_AddFilter(UObject* Object, AActor* Requester, EFilterVariableID FilterID,
                                  FilterDataContent Filter, FGameplayTag FilterChannelTag)
    {
        ExecuteInterfaceFunction(Object, TEXT("AddFilter"), &IFilterInterface::AddFilter, Requester, FilterID,
                                 Filter, FilterChannelTag);
    }
    static void Execute_RemoveFilter(UObject* Object, AActor* Requester, EFilterVariableID FilterID,
                                     FGameplayTag FilterChannelTag)
    {
        ExecuteInterfaceFunction(Object, TEXT("RemoveFilter"), &IFilterInterface::RemoveFilter, Requester,
                                 FilterID, FilterChannelTag);
    }
    static void Execute_RemoveAllFilter(UObject* Object, EFilterVariableID FilterID)
    {
        ExecuteInterfaceFunction(Object, TEXT("RemoveAllFilter"), &IFilterInterface::RemoveAllFilter,
                                 FilterID);
    }
    static bool Execute_HasFilter(UObject* Object, EFilterVariableID FilterID)
    {
        return ExecuteInterfaceFunction(Object, TEXT("HasFilter"), &IFilterInterface::HasFilter, FilterID);
    }

private:
    TMap<EFilterVariableID, FilterIntegerVariable*> FilterVariables;
};
