/*
 * Registers the reflected data of combo commands: how a sequence reacts to results, what one step
 * runs and against which targets, and who sent the command.
 */
#include "Feature/EnemyAI/Command/ComboCommandTypes.h"

#include "BehaviorTree/BehaviorTree.h"
#include "Feature/EnemyAI/Command/CommandTargetFilterBase.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ESequenceComboResultCondition, "/Script/Production")
{
    Enum.Value(ESequenceComboResultCondition::AbortOnFail, "AbortOnFail");
    Enum.Value(ESequenceComboResultCondition::ContinueOnSuccessOnly, "ContinueOnSuccessOnly");
}

IMPLEMENT_STRUCT(SequenceComboCommandInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ComboSubTree, CPF_Edit | CPF_BlueprintVisible);
    // Instanced, so each step owns its filter objects and they are edited in place.
    REFLECT_PROPERTY(Struct, TargetFilters, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
}

IMPLEMENT_STRUCT(ComboCommandParams, "/Script/Production")
{
    // Visible to Blueprint but not editable in the details panel, unlike the step data above.
    REFLECT_PROPERTY(Struct, CommandSender, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CommandSenders, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ResultCondition, CPF_BlueprintVisible);
}
