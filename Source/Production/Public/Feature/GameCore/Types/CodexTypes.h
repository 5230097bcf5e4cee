// The vocabulary of the codex: the state of one entry in the character progression (saved), and
// the authored entries of the codex table (EDataTableConfigType::CodexInfoDataTable).
//
// Rules a caller must know:
// - The enumerator values are stored in save slots and tables: never renumber them.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"

class UTexture2D;

enum class ECodexState : uint8
{
    Veiled = 0,
    Traced = 1,
    Unveiled = 2,
};
DECLARE_ENUM(ECodexState)

struct PRODUCTION_API CodexSaveDataItem
{
    DECLARE_STRUCT(CodexSaveDataItem)
    FGameplayTag CodexTag;
    ECodexState State = ECodexState::Veiled;
    bool bShouldNotify = false;
};

enum class ECodexCategory : uint8
{
    Narrative = 0,
    Character = 1,
    Location = 2,
    Skill = 3,
};
DECLARE_ENUM(ECodexCategory)

// One authored entry; CodexTag is its key (the row name plays no part).
struct PRODUCTION_API CodexInfo : public FTableRowBase
{
    DECLARE_STRUCT(CodexInfo, FTableRowBase)
    FGameplayTag CodexTag;
    ECodexCategory CodexCategory = ECodexCategory::Narrative;
    FText CodexName;
    // Shown when Unveiled.
    FText CodexDescription;
    // Shown when Traced.
    FText CodexDescriptionTraced;
    UTexture2D* CodexImage = nullptr;
    UTexture2D* CodexImageTraced = nullptr;
    // The tooltip's icon for the entry.
    TSoftObjectPtr<UTexture2D> CodexBanner;
};
