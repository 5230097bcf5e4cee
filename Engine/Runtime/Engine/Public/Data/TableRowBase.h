// FTableRowBase: the base of every data-table row structure. A row structure derives from it,
// declares itself with DECLARE_STRUCT(FMyRow, FTableRowBase) and registers its fields with
// IMPLEMENT_STRUCT; UDataTable then holds rows of it by name.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UDataTable;

struct ENGINE_API FTableRowBase
{
    DECLARE_STRUCT(FTableRowBase)

    FTableRowBase() = default;
    FTableRowBase(const FTableRowBase&) = default;
    FTableRowBase& operator=(const FTableRowBase&) = default;
    virtual ~FTableRowBase() = default;

    // After the row was read from data: a row may fix up derived values or report problems,
    // which the loader logs.
    virtual void OnPostDataImport(const UDataTable* /*InDataTable*/, const FName /*InRowName*/,
                                  TArray<FString>& /*OutCollectedImportProblems*/)
    {
    }
};
