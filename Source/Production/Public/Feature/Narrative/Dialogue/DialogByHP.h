// DialogByHP: a line a character speaks once its hit points fall to a share of their maximum. The
// record only names the line (a narrative table and a row) and keeps whether it was shown; content
// decides when to read the list and what to show.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UDataTable;

struct PRODUCTION_API DialogByHP
{
    DECLARE_STRUCT(DialogByHP)
    UDataTable* NarrativeDataTable = nullptr;
    FName DialogueByHPID;
    float TriggerHPPercentage = 0.0f;
    bool bIsDisplayed = false;
};
