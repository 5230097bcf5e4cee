// The lookup the material classes share: a parameter's value from one of their maps.
#pragma once

#include "Containers/Map.h"
#include "UObject/NameTypes.h"

template <class T> bool FindIn(const TMap<FName, T>& Map, FName Name, T& Out)
{
    if (const T* Found = Map.Find(Name))
    {
        Out = *Found;
        return true;
    }
    return false;
}
