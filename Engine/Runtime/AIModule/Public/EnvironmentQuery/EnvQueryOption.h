// One way of answering a query: a generator and the tests run on its items, in order.
#pragma once

#include "Containers/Array.h"
#include "UObject/Object.h"

class UEnvQueryGenerator;
class UEnvQueryTest;

class AIMODULE_API UEnvQueryOption : public UObject
{
    DECLARE_CLASS(UEnvQueryOption, UObject)
public:
    UEnvQueryGenerator* Generator = nullptr;
    TArray<UEnvQueryTest*> Tests;
};
