/*
 * Behaviour tree task that fires its configured tagged events on the controlled pawn and finishes
 * within the same call, so it never stays in progress.
 */
#include "Feature/EnemyAI/BehaviorTree/Task/BTTExecuteTaggedEvents.h"

#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTExecuteTaggedEvents, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Events, CPF_Edit | CPF_BlueprintVisible);
}

UBTTExecuteTaggedEvents::UBTTExecuteTaggedEvents()
{
    NodeName = TEXT("Execute Tagged Events");
}

FString UBTTExecuteTaggedEvents::GetStaticDescription() const
{
    return TEXT("Events:\n") + DescribeTaggedEventTags(Events);
}

EBTNodeResult::Type UBTTExecuteTaggedEvents::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                           APawn* ControlledPawn)
{
    if (!ControlledPawn)
    {
        return EBTNodeResult::Failed;
    }
    // The result reflects only that a pawn was present. Nothing the events do feeds back into it,
    // and an empty Events list also succeeds.
    FGameCoreLibrary::ExecuteTaggedEvents(ControlledPawn, Events);
    return EBTNodeResult::Succeeded;
}
