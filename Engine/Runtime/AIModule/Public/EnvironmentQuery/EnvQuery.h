// UEnvQuery: a query asset: options tried in order until one yields an item.
#pragma once

#include "Containers/Array.h"
#include "UObject/Object.h"

class UEnvQueryOption;

class AIMODULE_API UEnvQuery : public UObject
{
    DECLARE_CLASS(UEnvQuery, UObject)
public:
    TArray<UEnvQueryOption*> Options;
};
