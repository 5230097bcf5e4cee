/*
 * Behaviour tree tasks through which an enemy asks for, gives up or clears tokens. Each finds the
 * token component of the controlled pawn and fails without one. Requests go either straight to a
 * steal on the component or into the queue of the manager subsystem, with the component holding
 * the id of its pending request. The tasks finish immediately, so a queued request can outlive the
 * task that made it.
 */
#include "Feature/EnemyAI/BehaviorTree/Task/BTTokenTasks.h"

#include "Engine/World.h"
#include "Feature/EnemyAI/Token/TokenComponent.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags NodeFlags = CPF_Edit | CPF_BlueprintVisible;

// Shows an unset name as a dash, so it cannot be mistaken for a token called None.
FString DescribeName(FName Name)
{
    return Name.IsNone() ? FString(TEXT("-")) : Name.ToString();
}

// Shared by the two clearing tasks so that their flags read the same in the tree. Each flag starts
// on a new line, so the result is meant to be appended to a title.
FString DescribeClearFlags(bool bClearGhostToken, bool bCancelPendingRequest)
{
    return FString::Printf(TEXT("\nClear Ghost Token: %s"), bClearGhostToken ? TEXT("Yes") : TEXT("No")) +
           FString::Printf(TEXT("\nCancel Pending Request: %s"),
                           bCancelPendingRequest ? TEXT("Yes") : TEXT("No"));
}
} // namespace

IMPLEMENT_CLASS(UBTTRequestToken, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TokenName, NodeFlags);
    REFLECT_PROPERTY(Class, bOverrideTokenCooldown, NodeFlags);
    REFLECT_PROPERTY(Class, TokenCooldown, NodeFlags);
    REFLECT_PROPERTY(Class, bTokenTimeout, NodeFlags);
    REFLECT_PROPERTY(Class, bOverrideTokenTimeoutTime, NodeFlags);
    REFLECT_PROPERTY(Class, TokenTimeoutTime, NodeFlags);
    REFLECT_PROPERTY(Class, bForcePriority, NodeFlags);
    REFLECT_PROPERTY(Class, TokenPriority, NodeFlags);
    REFLECT_PROPERTY(Class, bCanTakeInCooldownToken, NodeFlags);
    REFLECT_PROPERTY(Class, bCancelPendingRequest, NodeFlags);
    REFLECT_PROPERTY(Class, bStealToken, NodeFlags);
}

IMPLEMENT_CLASS(UBTTClearTokenAndRequest, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bClearGhostToken, NodeFlags);
    REFLECT_PROPERTY(Class, bCancelPendingRequest, NodeFlags);
}

IMPLEMENT_CLASS(UBTTClearAllTokenAndRequest, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bClearGhostToken, NodeFlags);
    REFLECT_PROPERTY(Class, bCancelPendingRequest, NodeFlags);
}

IMPLEMENT_CLASS(UBTTReleaseTokenEarly, "/Script/Production") {}

UBTTRequestToken::UBTTRequestToken()
{
    NodeName = TEXT("Request Token");
}

// Lists only the options that have an effect together. A priority level is shown when priority is
// not forced, and a timeout value only when the timeout is on and overridden. For example, with
// bTokenTimeout off, an override of 5 seconds stays out of the text.
FString UBTTRequestToken::GetStaticDescription() const
{
    FString Text = TEXT("Request Token");
    Text += FString::Printf(TEXT("\nToken Name: %s"), *DescribeName(TokenName));
    if (bOverrideTokenCooldown)
    {
        Text += FString::Printf(TEXT("\nOverride Cooldown: %f"), TokenCooldown);
    }
    if (bForcePriority)
    {
        Text += TEXT("\nForce Priority");
    }
    if (bTokenTimeout)
    {
        Text += TEXT("\nTimeout: Enable");
        if (bOverrideTokenTimeoutTime)
        {
            Text += FString::Printf(TEXT("\nOverride Timeout: %f"), TokenTimeoutTime);
        }
    }
    if (!bForcePriority)
    {
        Text += FString::Printf(TEXT("\nPriority: %s"), *GetTokenPriorityDisplayText(TokenPriority));
    }
    if (bCanTakeInCooldownToken)
    {
        Text += TEXT("\nCan Take In Cooldown Token");
    }
    if (bCancelPendingRequest)
    {
        Text += TEXT("\nCancel Pending Request");
    }
    return Text;
}

// Submits one request for the pawn. Success on the queue path means the request was queued, not
// that a token was granted; a tree that needs the token has to check for it separately.
EBTNodeResult::Type UBTTRequestToken::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                    APawn* ControlledPawn)
{
    UTokenComponent* Component = UTokenManagerSubsystem::TokenComponentOf(ControlledPawn);
    if (!Component)
    {
        return EBTNodeResult::Failed;
    }
    // A component has at most one request outstanding through this task: a second one either fails
    // here or replaces the first, depending on bCancelPendingRequest.
    if (Component->IsRequestingToken())
    {
        if (!bCancelPendingRequest)
        {
            return EBTNodeResult::Failed;
        }
        Component->CancelTokenRequest();
    }
    // These parameters serve the steal path only. They carry the override flags along with the raw
    // values, whereas the queue item further down stores values already resolved.
    FRequestTokenParams Params;
    Params.TokenName = TokenName;
    Params.bForcePriority = bForcePriority;
    Params.TokenPriority = TokenPriority;
    Params.bTokenTimeout = bTokenTimeout;
    Params.bOverrideTokenCooldown = bOverrideTokenCooldown;
    Params.TokenCooldown = TokenCooldown;
    Params.bOverrideTokenTimeoutTime = bOverrideTokenTimeoutTime;
    Params.TokenTimeoutTime = TokenTimeoutTime;
    Params.bCanTakeInCooldownToken = bCanTakeInCooldownToken;
    Params.Requester = ControlledPawn;

    UTokenManagerSubsystem* Manager = UTokenManagerSubsystem::Get(Component);
    // Stealing is tried only while tokens are active and the manager agrees that the oldest one
    // can be taken at this priority. Otherwise the request falls through to the queue, so
    // bStealToken is a preference and not a demand.
    if (bStealToken && Manager && Manager->HasActiveTokens() &&
        Manager->CanStealOldestToken(ControlledPawn, bForcePriority, TokenPriority))
    {
        Component->StealToken(Params);
        // Returns before anything is queued, so a steal leaves no queue entry behind from this
        // task.
        return EBTNodeResult::Succeeded;
    }
    if (!Manager)
    {
        return EBTNodeResult::Succeeded;
    }
    // Starts from an empty handle so that nothing of a previous request remains; the new id is
    // filled in once the item is in the queue.
    Component->PendingRequest = FTokenRequestHandle();
    FTokenQueueItem Item;
    // A fresh id ties the queue entry to the component's handle, which tells this request apart
    // from others with the same token name or requester.
    Item.RequestID = FGuid::NewGuid();
    Item.TokenName = TokenName;
    // The manager's default is read now, at request time, and stored in the item. With a manager
    // value of 3 and the override off the item gets 3; with the override on and TokenCooldown at
    // 1.5 it gets 1.5.
    Item.TokenCooldown = bOverrideTokenCooldown ? TokenCooldown : Manager->GetCurrentTokenCooldown();
    Item.bTokenTimeout = bTokenTimeout;
    // Resolved the same way as the cooldown, and filled in even when bTokenTimeout is off; the
    // flag travels separately in the item.
    Item.TokenTimeoutTime = bOverrideTokenTimeoutTime
                                ? TokenTimeoutTime
                                : static_cast<float>(Manager->GetCurrentTokenTimeoutTime());
    Item.bForcePriority = bForcePriority;
    Item.TokenPriority = TokenPriority;
    Item.bCanTakeInCooldownToken = bCanTakeInCooldownToken;
    Item.Requester = ControlledPawn;
    const UWorld* World = ControlledPawn->GetWorld();
    // World time in seconds, which stands still while the game is paused. Without a world the
    // stamp is zero.
    Item.RequestTime = World ? static_cast<float>(World->GetTimeSeconds()) : 0.0f;
    Manager->TokensInQueue.Add(Item);
    // The id has to be on the component before the queue is processed, so that a grant made during
    // that call meets a component that already knows its request.
    Component->PendingRequest.RequestID = Item.RequestID;
    // The grant may land before the task returns.
    Manager->GrantQueuedTokens();
    return EBTNodeResult::Succeeded;
}

UBTTClearTokenAndRequest::UBTTClearTokenAndRequest()
{
    NodeName = TEXT("Clear Token And Request");
}

FString UBTTClearTokenAndRequest::GetStaticDescription() const
{
    return TEXT("Clear Token And Request") + DescribeClearFlags(bClearGhostToken, bCancelPendingRequest);
}

// Clears the state of this pawn alone. A pending request is dropped only if the flag asks for it,
// while the held token is released either way.
EBTNodeResult::Type UBTTClearTokenAndRequest::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                            APawn* ControlledPawn)
{
    UTokenComponent* Component = UTokenManagerSubsystem::TokenComponentOf(ControlledPawn);
    if (!Component)
    {
        return EBTNodeResult::Failed;
    }
    if (Component->IsRequestingToken() && bCancelPendingRequest)
    {
        Component->CancelTokenRequest();
    }
    // The argument is the inverse of the node's flag: bClearGhostToken set to true passes false.
    Component->ReleaseHeldToken(!bClearGhostToken);
    // Cleared on every successful run, so a past theft does not carry over into the enemy's next
    // attempt.
    Component->bHasBeenStolen = false;
    return EBTNodeResult::Succeeded;
}

UBTTClearAllTokenAndRequest::UBTTClearAllTokenAndRequest()
{
    NodeName = TEXT("Clear All Token And Request");
}

FString UBTTClearAllTokenAndRequest::GetStaticDescription() const
{
    return TEXT("Clear All Token And Request") + DescribeClearFlags(bClearGhostToken, bCancelPendingRequest);
}

// Works on the manager, so it reaches the tokens and requests of every enemy registered there, not
// just this pawn's. The pawn's component serves only to find the manager, and the task fails if
// either is absent.
EBTNodeResult::Type UBTTClearAllTokenAndRequest::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*,
                                                               AAIController*, APawn* ControlledPawn)
{
    const UTokenComponent* Component = UTokenManagerSubsystem::TokenComponentOf(ControlledPawn);
    UTokenManagerSubsystem* Manager = Component ? UTokenManagerSubsystem::Get(Component) : nullptr;
    if (!Manager)
    {
        return EBTNodeResult::Failed;
    }
    // Inverted in the same way as in the single-pawn task.
    Manager->ReleaseAllTokens(!bClearGhostToken);
    if (bCancelPendingRequest)
    {
        Manager->ClearAllPendingRequests();
    }
    return EBTNodeResult::Succeeded;
}

UBTTReleaseTokenEarly::UBTTReleaseTokenEarly()
{
    NodeName = TEXT("Release Token Early");
}

EBTNodeResult::Type UBTTReleaseTokenEarly::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                         APawn* ControlledPawn)
{
    UTokenComponent* Component = UTokenManagerSubsystem::TokenComponentOf(ControlledPawn);
    if (!Component)
    {
        return EBTNodeResult::Failed;
    }
    // Same release as the clearing task makes with bClearGhostToken off, but a pending request and
    // the stolen flag are left as they are.
    Component->ReleaseHeldToken(true);
    return EBTNodeResult::Succeeded;
}
