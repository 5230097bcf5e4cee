/*
 * Lets a behavior tree react to what the player or the current target does. Two of the decorators
 * subscribe to a character's event when they become relevant, count the events that match their
 * filter and happen within a distance band, and pass once the count reaches the required number.
 * They unsubscribe when they cease to be relevant, so the character, the subscription and the
 * count belong to one relevant period. The third keeps no count and compares the player's present
 * state directly.
 */
#include "Feature/EnemyBehavior/Decorator/BTDWatchingDecorators.h"

#include "Components/SceneComponent.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

#include <limits>

IMPLEMENT_CLASS(UBTDPlayerRelevantActionWatching, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ActionFlags, Edit);
    REFLECT_PROPERTY(Class, NeedActionCount, Edit);
    REFLECT_PROPERTY(Class, MinDistanceFromPlayer, Edit);
    REFLECT_PROPERTY(Class, MaxDistanceFromPlayer, Edit);
    REFLECT_FUNCTION(Class, OnPlayerRelevantAction, {"Action"});
}

IMPLEMENT_CLASS(UBTDTargetEventWatching, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, EventNames, Edit);
    REFLECT_PROPERTY(Class, NeedActionCount, Edit);
    REFLECT_PROPERTY(Class, MinDistanceFromTarget, Edit);
    REFLECT_PROPERTY(Class, MaxDistanceFromTarget, Edit);
    // A dynamic delegate calls its handler by name through reflection, so this registration is
    // what makes the binding in OnBecomeRelevantAI work.
    REFLECT_FUNCTION(Class, OnAnimNotifyTriggered, {"Notify"});
}

IMPLEMENT_CLASS(UBTDPlayerWatching, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bUseAttackingTarget, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, State, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// Falls back to the actor's own location when there is no root component.
FVector RootLocationOf(const AActor& Actor)
{
    const USceneComponent* Root = Actor.GetRootComponent();
    return Root ? Root->GetComponentLocation() : Actor.GetActorLocation();
}
} // namespace

// Both ends of the band are included. With Min 200 and Max 800 a distance of 800 passes and 801
// fails; a null actor fails regardless of the limits.
bool EnemyReaction::IsWithinDistanceBand(const AActor* A, const AActor* B, float Min, float Max)
{
    if (!A || !B)
    {
        return false;
    }
    const double Distance = FVector::Dist(RootLocationOf(*A), RootLocationOf(*B));
    // numeric_limits<float>::min() is the smallest positive normal float, not the most negative
    // one. A Max of zero or below therefore means no upper limit: Min 300 with Max 0 accepts 300
    // and 5000 alike.
    const bool bUpperBound = Max > std::numeric_limits<float>::min();
    return Distance >= Min && (!bUpperBound || Distance <= Max);
}

// ---- Player relevant actions ------------------------------------------------------------------

UBTDPlayerRelevantActionWatching::UBTDPlayerRelevantActionWatching()
{
    // The count, the watched character and the subscription are stored in members. Without an
    // instance per tree component, all AIs running the same tree asset would share them.
    bCreateNodeInstance = true;
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyProcessed = true;
}

void UBTDPlayerRelevantActionWatching::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                          APawn* ControlledPawn)
{
    // Actions from an earlier relevant period must not count towards this one.
    ActionCount = 0;
    Pawn = ControlledPawn;
    auto* Watched = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(ControlledPawn, 0));
    // A handle that is still valid means the subscription exists; adding a second one would count
    // each action twice.
    if (Watched && !RelevantActionHandle.IsValid())
    {
        Player = Watched;
        RelevantActionHandle = Watched->OnRelevantActionPerformed.AddUObject(
            this, &UBTDPlayerRelevantActionWatching::OnPlayerRelevantAction);
    }
}

void UBTDPlayerRelevantActionWatching::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                         APawn*)
{
    // If the player no longer exists there is nothing to unsubscribe from, but the handle is still
    // cleared below.
    if (ACharacterBase* Watched = Player.Get())
    {
        if (FOnRelevantActionPerformed* Event = Watched->GetRelevantActionPerformedEvent())
        {
            Event->Remove(RelevantActionHandle);
        }
    }
    // Needed for the next period: a handle left valid would make OnBecomeRelevantAI skip its
    // subscription, and the count would stay at zero.
    RelevantActionHandle.Reset();
    Player.Reset();
}

void UBTDPlayerRelevantActionWatching::OnNodeActivationAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                          APawn*, FBehaviorTreeSearchData&)
{
    ActionCount = 0;
}

void UBTDPlayerRelevantActionWatching::OnPlayerRelevantAction(EPlayerRelevantAction Action)
{
    // ActionFlags is a mask with the action's value as bit position; values from 32 up are
    // rejected before the shift, which would be undefined for them. The distance is taken at the
    // moment of the action, so moving away later does not undo a counted one.
    if (uint8(Action) < 32 && (uint32(ActionFlags) & (1u << uint32(Action))) != 0 &&
        EnemyReaction::IsWithinDistanceBand(Pawn.Get(), Player.Get(), MinDistanceFromPlayer,
                                            MaxDistanceFromPlayer))
    {
        ++ActionCount;
    }
}

bool UBTDPlayerRelevantActionWatching::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*,
                                                                 AAIController*, APawn*) const
{
    // Stays true once the number is reached, until the count is reset. With NeedActionCount at 2
    // the second matching action makes it pass; at 0 it passes without any.
    return ActionCount >= NeedActionCount;
}

// ---- Target events ----------------------------------------------------------------------------

UBTDTargetEventWatching::UBTDTargetEventWatching()
{
    bCreateNodeInstance = true;
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyProcessed = true;
}

void UBTDTargetEventWatching::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                 APawn* ControlledPawn)
{
    EventCount = 0;
    Pawn = ControlledPawn;
    const auto* Owner = Cast<ACharacterBase>(ControlledPawn);
    // The target is chosen once, here. If the pawn switches to another target while the node is
    // relevant, the first one goes on being watched until relevance starts anew.
    if (auto* Watched = Owner ? Cast<ACharacterBase>(Owner->GetAttackingTarget()) : nullptr)
    {
        Target = Watched;
        // The unique form ignores a binding that already exists, so no notify is counted twice; it
        // does the work that the handle test does for player actions.
        Watched->OnAnimNotifyTriggered.AddUniqueDynamic(this,
                                                        &UBTDTargetEventWatching::OnAnimNotifyTriggered);
    }
}

void UBTDTargetEventWatching::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*)
{
    if (ACharacterBase* Watched = Target.Get())
    {
        // Unbinds from the stored character and not from the pawn's present target, which may have
        // changed since the binding was made.
        Watched->OnAnimNotifyTriggered.RemoveDynamic(this, &UBTDTargetEventWatching::OnAnimNotifyTriggered);
    }
    Target.Reset();
}

void UBTDTargetEventWatching::OnNodeActivationAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                                 FBehaviorTreeSearchData&)
{
    EventCount = 0;
}

void UBTDTargetEventWatching::OnAnimNotifyTriggered(UAnimNotify* Notify)
{
    // Only notifies that carry an event name can match; for other kinds the cast gives null and
    // they are ignored.
    const auto* Named = Cast<UNotifyEventName>(Notify);
    if (Named && EventNames.Contains(Named->GetEventName()) &&
        EnemyReaction::IsWithinDistanceBand(Pawn.Get(), Target.Get(), MinDistanceFromTarget,
                                            MaxDistanceFromTarget))
    {
        ++EventCount;
    }
}

bool UBTDTargetEventWatching::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                        APawn*) const
{
    return EventCount >= NeedActionCount;
}

// ---- Player state -----------------------------------------------------------------------------

bool UBTDPlayerWatching::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                   APawn* ControlledPawn) const
{
    // As content has it: the flag set watches the player of index 0, cleared the attacking target.
    const auto* Owner = Cast<ACharacterBase>(ControlledPawn);
    const AActor* Watched = bUseAttackingTarget ? UGameplayStatics::GetPlayerCharacter(ControlledPawn, 0)
                                                : (Owner ? Owner->GetAttackingTarget() : nullptr);
    // An attacking target that is not a player, like a missing one, gives null here, and the
    // condition fails.
    const auto* Player = Cast<ACharacterPlayerBase>(Watched);
    return Player && Player->GetCurrentStateType() == State;
}

FString UBTDPlayerWatching::GetStaticDescription() const
{
    return GetBaseStaticDescription() + FString::Printf(TEXT("Watching State: %s") TEXT("\n")
                                                            TEXT("Use Attacking Target: %s"),
                                                        *UEnum::GetDisplayValueAsString(State),
                                                        bUseAttackingTarget ? TEXT("True") : TEXT("False"));
}
