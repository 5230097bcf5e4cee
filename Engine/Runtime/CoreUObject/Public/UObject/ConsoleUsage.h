// How the console functions (reflected functions marked FUNC_Exec) of objects are typed, for help
// listings and for the answer to a console line whose arguments do not fit.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"

class UClass;
class UFunction;

// "GodMode <bEnable:bool>": the name, then each parameter with its type, in order.
COREUOBJECT_API FString GetConsoleUsage(const UFunction& Function);
// The usage of every console function of a class and its supers, sorted by name.
COREUOBJECT_API TArray<FString> GetConsoleUsages(const UClass& Class);
// True when the function takes arguments (a return value does not count).
COREUOBJECT_API bool TakesConsoleArguments(const UFunction& Function);
