// The saved vocabulary of the codex: the state of one entry in the character progression.
//
// Rules a caller must know:
// - The enumerator values are stored in save slots: never renumber them.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/ObjectMacros.h"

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
