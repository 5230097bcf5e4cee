/*
 * Runs one list of tagged events on the controlled pawn when the service becomes relevant and
 * another when it ceases to be. Both lists are set in the editor and appear in the node's
 * description.
 */
#include "Feature/EnemyAI/BehaviorTree/Service/BTSExecuteTaggedEvents.h"

#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTSExecuteTaggedEvents, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnActivateEvents, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OnDeactivateEvents, CPF_Edit | CPF_BlueprintVisible);
}

UBTSExecuteTaggedEvents::UBTSExecuteTaggedEvents()
{
    NodeName = TEXT("Execute Tagged Events");
    // All work happens on entry and exit, so the tick that the base constructor switched on is
    // turned off.
    bNotifyTick = false;
}

FString UBTSExecuteTaggedEvents::GetStaticDescription() const
{
    return TEXT("Activate:\n") + DescribeTaggedEventTags(OnActivateEvents) + TEXT("Deactivate:\n") +
           DescribeTaggedEventTags(OnDeactivateEvents);
}

void UBTSExecuteTaggedEvents::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                 APawn* ControlledPawn)
{
    if (ControlledPawn)
    {
        FGameCoreLibrary::ExecuteTaggedEvents(ControlledPawn, OnActivateEvents);
    }
}

void UBTSExecuteTaggedEvents::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                APawn* ControlledPawn)
{
    // If the pawn is gone by now, the deactivation events are skipped even though the activation
    // events ran.
    if (ControlledPawn)
    {
        FGameCoreLibrary::ExecuteTaggedEvents(ControlledPawn, OnDeactivateEvents);
    }
}
