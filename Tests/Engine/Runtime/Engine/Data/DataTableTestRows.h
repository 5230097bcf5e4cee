// Row structures of the data-table tests: a character row, a player row derived from it, and an
// unrelated row.
#pragma once

#include "Data/DataTable.h"

struct FTestCharacterRow : public FTableRowBase
{
    DECLARE_STRUCT(FTestCharacterRow, FTableRowBase)

    int32 BaseHitPoint = 100;
    float PullDistance = 0.0f;
};

struct FTestPlayerRow : public FTestCharacterRow
{
    DECLARE_STRUCT(FTestPlayerRow, FTestCharacterRow)

    float DodgeDuration = 0.3f;
    TArray<FName> Moves;
};

struct FTestOtherRow : public FTableRowBase
{
    DECLARE_STRUCT(FTestOtherRow, FTableRowBase)

    FString Label;
};
