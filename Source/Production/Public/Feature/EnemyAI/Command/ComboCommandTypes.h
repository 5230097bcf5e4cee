// The records of combo commands: one step (the subtree its receiver runs and the filters that
// narrow who may receive it), one combo (its starter, its steps in order and when it goes on after
// a step), and the rule that decides it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class AActor;
class UBehaviorTree;
class UCommandTargetFilterBase;

enum class ESequenceComboResultCondition : uint8
{
    // The combo goes on unless a step's branch failed.
    AbortOnFail = 0,
    // The combo goes on only after a step's branch succeeded.
    ContinueOnSuccessOnly = 1,
};
DECLARE_ENUM(ESequenceComboResultCondition)

struct PRODUCTION_API SequenceComboCommandInfo
{
    DECLARE_STRUCT(SequenceComboCommandInfo)
    UBehaviorTree* ComboSubTree = nullptr;
    TArray<UCommandTargetFilterBase*> TargetFilters;
};

struct PRODUCTION_API ComboCommandParams
{
    DECLARE_STRUCT(ComboCommandParams)
    AActor* CommandSender = nullptr;
    TArray<SequenceComboCommandInfo> CommandSenders;
    ESequenceComboResultCondition ResultCondition = ESequenceComboResultCondition::AbortOnFail;
};
