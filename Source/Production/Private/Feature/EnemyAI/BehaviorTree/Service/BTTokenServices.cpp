/*
 * Ties the token state of the controlled pawn to the span in which a service is relevant. One
 * service releases the held token at the end of that span; the other blocks stealing throughout
 * it. Neither does anything for a pawn without a token component.
 */
#include "Feature/EnemyAI/BehaviorTree/Service/BTTokenServices.h"

#include "Feature/EnemyAI/Token/TokenComponent.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTSReleaseToken, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bKeepGhostToken, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UBTSPreventTokenSteal, "/Script/Production") {}

UBTSReleaseToken::UBTSReleaseToken()
{
    NodeName = TEXT("Release Token");
    bNotifyTick = false;
    // The release happens only on the way out, so the entry and tick notices from the base are
    // turned off.
    bNotifyBecomeRelevant = false;
}

void UBTSReleaseToken::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                         APawn* ControlledPawn)
{
    if (UTokenComponent* Component = UTokenManagerSubsystem::TokenComponentOf(ControlledPawn))
    {
        Component->ReleaseHeldToken(bKeepGhostToken);
    }
}

UBTSPreventTokenSteal::UBTSPreventTokenSteal()
{
    NodeName = TEXT("Prevent Token Steal");
    bNotifyTick = false;
}

FString UBTSPreventTokenSteal::GetStaticDescription() const
{
    return TEXT("Prevent Steal Token");
}

void UBTSPreventTokenSteal::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                               APawn* ControlledPawn)
{
    if (UTokenComponent* Component = UTokenManagerSubsystem::TokenComponentOf(ControlledPawn))
    {
        // A flag, not a count: if two of these services overlap on one pawn, the first to end
        // lifts the block for both.
        Component->bPreventSteal = true;
    }
}

void UBTSPreventTokenSteal::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                              APawn* ControlledPawn)
{
    if (UTokenComponent* Component = UTokenManagerSubsystem::TokenComponentOf(ControlledPawn))
    {
        Component->bPreventSteal = false;
    }
}
