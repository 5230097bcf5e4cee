/*
 * Lets AI listeners perceive actors within a radius in any direction, provided nothing blocks the
 * line between them. Sources register into Targets, and Update pairs each listener that uses this
 * sense with each target. A pair goes through the affiliation filter, then the visibility and
 * distance test, then a line trace, and the outcome is reported as a successful or failed
 * stimulus. Registration changes and new listeners request an immediate update, while listener
 * updates and removals prune the target list.
 */
#include "Feature/EnemyAI/Perception/AISense_Beside.h"

#include "AISystem.h"
#include "Components/SceneComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/EnemyAI/Perception/AISenseConfig_Beside.h"
#include "GameFramework/Actor.h"
#include "GenericTeamAgentInterface.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AIPerceptionSystem.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

#include <cfloat>

IMPLEMENT_STRUCT(AIBesideTarget, "/Script/Production") {}

IMPLEMENT_CLASS(UAISense_Beside, "/Script/Production") {}

namespace
{
// True when Blocker is Target or has Target somewhere up its chain of owners.
bool IsTargetOrOwnedByIt(const AActor* Blocker, const AActor* Target)
{
    // Walking up the owners lets something the target carries, such as a weapon it owns, count as
    // the target. A null Blocker returns false.
    for (const AActor* Current = Blocker; Current; Current = Current->GetOwner())
    {
        if (Current == Target)
        {
            return true;
        }
    }
    return false;
}

bool AcceptsAttitude(const FAISenseAffiliationFilter& Filter, ETeamAttitude::Type Attitude)
{
    switch (Attitude)
    {
    case ETeamAttitude::Hostile:
        return Filter.bDetectEnemies;
    case ETeamAttitude::Neutral:
        return Filter.bDetectNeutrals;
    case ETeamAttitude::Friendly:
        return Filter.bDetectFriendlies;
    }
    // Reached only by a value outside the three attitudes, which is rejected.
    return false;
}

// The listener's team agent: the perception component's owner (its controller), else its body.
const IGenericTeamAgentInterface* TeamAgentOf(const UAIPerceptionComponent& Listener)
{
    if (const auto* Agent = Cast<IGenericTeamAgentInterface>(Listener.GetOwner()))
    {
        return Agent;
    }
    return Cast<IGenericTeamAgentInterface>(Listener.GetBodyActor());
}
} // namespace

UAISense_Beside::UAISense_Beside()
{
    NotifyType = EAISenseNotifyType::OnPerceptionChange;
    bAutoRegisterAllPawnsAsSources = true;
    TraceChannel = UAISystem::GetDefaultSightCollisionChannel();
    // The class default object only supplies defaults, so it neither binds listener callbacks nor
    // touches the config.
    if (!HasAnyFlags(RF_ClassDefaultObject))
    {
        // The comparison is for the exact class, so a default config set to a subclass is also put
        // back to UAISense_Beside.
        if (UAISenseConfig_Beside* DefaultConfig = GetMutableDefault<UAISenseConfig_Beside>();
            DefaultConfig && DefaultConfig->Implementation.Get() != UAISense_Beside::StaticClass())
        {
            DefaultConfig->Implementation = UAISense_Beside::StaticClass();
        }
        OnNewListenerDelegate.BindUObject(this, &UAISense_Beside::HandleNewListener);
        OnListenerUpdateDelegate.BindUObject(this, &UAISense_Beside::HandleListenerUpdated);
        OnListenerRemovedDelegate.BindUObject(this, &UAISense_Beside::HandleListenerRemoved);
    }
}

void UAISense_Beside::RegisterSource(AActor& SourceActor)
{
    const bool bKnown = Targets.ContainsByPredicate(
        [&SourceActor](const AIBesideTarget& Entry) { return Entry.Actor.Get() == &SourceActor; });
    // Each actor is held once, which lets UnregisterSource stop at its first match. The update is
    // requested even for a known actor.
    if (!bKnown)
    {
        AIBesideTarget Entry;
        Entry.Actor = &SourceActor;
        Targets.Add(Entry);
    }
    RequestImmediateUpdate();
}

void UAISense_Beside::UnregisterSource(AActor& SourceActor)
{
    for (int32 Index = 0; Index < Targets.Num(); ++Index)
    {
        if (Targets[Index].Actor.Get() == &SourceActor)
        {
            Targets.RemoveAt(Index);
            // Leaving at once also matters because RemoveAt shifts the later entries, which would
            // make the loop skip one.
            break;
        }
    }
    RequestImmediateUpdate();
}

void UAISense_Beside::HandleNewListener(const FPerceptionListener&)
{
    RequestImmediateUpdate();
}

void UAISense_Beside::HandleListenerUpdated(const FPerceptionListener&)
{
    Targets.RemoveAll([](const AIBesideTarget& Entry) { return !Entry.Actor.IsValid(); });
}

void UAISense_Beside::HandleListenerRemoved(const FPerceptionListener& Listener)
{
    const AActor* Body = Listener.GetBodyActor();
    // A removed listener's body also stops being a target for the others. Entries whose actor is
    // gone are dropped in the same pass.
    Targets.RemoveAll([Body](const AIBesideTarget& Entry)
                      { return !Entry.Actor.IsValid() || (Body && Entry.Actor.Get() == Body); });
}

float UAISense_Beside::Update()
{
    UWorld* World = GetWorld();
    UAIPerceptionSystem* System = GetPerceptionSystem();
    if (!World || !System)
    {
        // The return value is the delay until the next update, so this effectively puts the sense
        // to sleep until an update is requested.
        return FLT_MAX;
    }
    const FAISenseID SenseID = GetSenseID();
    // Iterates over a copy, so listeners may be added or removed during reporting without
    // disturbing the loop.
    for (UAIPerceptionComponent* Listener : TArray<UAIPerceptionComponent*>(System->GetListeners()))
    {
        if (!::IsValid(Listener) || !Listener->HasSense(SenseID))
        {
            continue;
        }
        const auto* Config = Cast<UAISenseConfig_Beside>(Listener->GetSenseConfig(SenseID));
        if (!Config)
        {
            continue;
        }
        const FPerceptionListener View{Listener};
        AActor* Body = View.GetBodyActor();
        const FVector ListenerLocation = View.GetListenerLocation();
        const IGenericTeamAgentInterface* TeamAgent = TeamAgentOf(*Listener);
        const FAISenseAffiliationFilter& Filter = Config->DetectionByAffiliation;
        const double RadiusSquared = double(Config->Radius) * double(Config->Radius);
        // Reporting never changes the list, but a copy keeps the walk safe whatever the listener does.
        for (const AIBesideTarget& Entry : TArray<AIBesideTarget>(Targets))
        {
            AActor* Target = Entry.Actor.Get();
            // Skips actors that no longer exist and keeps a listener from perceiving its own body.
            if (!Target || Target == Body)
            {
                continue;
            }
            if (!Filter.ShouldDetectAll())
            {
                // A listener without a team agent treats everyone as neutral, so bDetectNeutrals
                // alone decides for it. The lookup is skipped when the filter accepts all.
                const ETeamAttitude::Type Attitude =
                    TeamAgent ? TeamAgent->GetTeamAttitudeTowards(*Target) : ETeamAttitude::Neutral;
                if (!AcceptsAttitude(Filter, Attitude))
                {
                    // A target filtered out here gets no stimulus at all, not even a failed one.
                    continue;
                }
            }
            const USceneComponent* Root = Target->GetRootComponent();
            // A target without a root component is measured as if it stood at the world origin.
            const FVector TargetLocation = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
            // Hiding alone does not conceal a target; its collision must be off as well. Squared
            // distances avoid a square root, and the limit is exclusive: with Radius 500, a target
            // exactly 500 away gives 250000 < 250000 and is not perceived.
            bool bPerceived = !(Target->IsHidden() && !Target->GetActorEnableCollision()) &&
                              FVector::DistSquared(TargetLocation, ListenerLocation) < RadiusSquared;
            if (bPerceived)
            {
                // The listener's own body is ignored; otherwise a trace that starts inside it
                // could be blocked at once.
                FCollisionQueryParams Params(FName(TEXT("AILineOfSight")), true, Body);
                FHitResult Hit;
                // The trace runs only for targets that passed the cheaper tests. No hit means a
                // clear line, so bPerceived stays true.
                if (World->LineTraceSingleByChannel(Hit, ListenerLocation, TargetLocation, TraceChannel, Params))
                {
                    bPerceived = IsTargetOrOwnedByIt(Hit.GetActor(), Target);
                }
            }
            // Failures are reported too, with strength 0, so the listener learns that a target it
            // perceived before is no longer sensed.
            Listener->RegisterStimulus(
                Target, bPerceived ? FAIStimulus(*this, 1.0f, TargetLocation, ListenerLocation)
                                   : FAIStimulus(*this, 0.0f, TargetLocation, ListenerLocation,
                                                 FAIStimulus::SensingFailed));
        }
    }
    // A delay of zero asks to run again on the next tick, so moving actors are tested
    // continuously.
    return 0.0f;
}
