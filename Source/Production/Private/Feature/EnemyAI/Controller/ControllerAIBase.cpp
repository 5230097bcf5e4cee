// AControllerAIBase's members that need no enemy: construction, the crowd agent, perception and
// the team. Possession, the tree and the registration are with the enemy's behaviour.
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"

#include "Feature/HitModel/DamageableInterface.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AIPerceptionTypes.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UObjectGlobals.h"

// Default subobjects are matched by name when saved Blueprint data is loaded, so changing this
// text would detach existing overrides of the component.
const FName AControllerAIBase::PerceptionComponentName(TEXT("AIPerceptionComponent"));

// Delegates to the constructor below, so both ways of building the controller share one setup.
AControllerAIBase::AControllerAIBase() : AControllerAIBase(FObjectInitializer::Get()) {}

// The parent constructor creates the path following component, so its class has to be swapped in
// the initializer handed to Super; in the body it would be too late. GetCrowdFollowingComponent
// relies on this swap.
AControllerAIBase::AControllerAIBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer.SetDefaultSubobjectClass<UCrowdFollowingComponent>(PathFollowingComponentName))
{
    bAttachToPawn = true;
    bStartAILogicOnPossess = true;
    bStopAILogicOnUnposses = true;
    UAIPerceptionComponent* Perception =
        CreateDefaultSubobject<UAIPerceptionComponent>(PerceptionComponentName);
    SetPerceptionComponent(*Perception);
}

void AControllerAIBase::BeginPlay()
{
    Super::BeginPlay();
    ApplyCrowdAvoidance();
    if (UAIPerceptionComponent* Perception = GetPerceptionComponent())
    {
        // Bound at play time rather than in the constructor, so that the class default object
        // never carries the binding. Destroyed removes it.
        Perception->OnPerceptionUpdated.AddDynamic(this, &AControllerAIBase::OnAIPerceptionUpdated);
    }
}

void AControllerAIBase::Destroyed()
{
    if (UAIPerceptionComponent* Perception = GetPerceptionComponent())
    {
        Perception->OnPerceptionUpdated.RemoveDynamic(this, &AControllerAIBase::OnAIPerceptionUpdated);
    }
    Super::Destroyed();
}

// Does nothing when the path following component is not a crowd one, for instance if a subclass
// replaced it.
void AControllerAIBase::ApplyCrowdAvoidance()
{
    UCrowdFollowingComponent* Crowd = GetCrowdFollowingComponent();
    if (!Crowd)
    {
        return;
    }
    // Each setting without its own push, then the agent's parameters pushed once.
    Crowd->SetCrowdAvoidanceQuality(ECrowdAvoidanceQuality::Low, false);
    Crowd->SetAvoidanceGroup(AvoidanceGroups.Packed, false);
    Crowd->SetGroupsToAvoid(AvoidanceGroupsToAvoid.Packed, false);
    Crowd->SetGroupsToIgnore(AvoidanceGroupsToIgnore.Packed, false);
    // The setters above were told not to update the agent, so without this call the new values
    // would stay in the component and not reach the crowd simulation.
    Crowd->UpdateCrowdAgentParams();
}

UCrowdFollowingComponent* AControllerAIBase::GetCrowdFollowingComponent() const
{
    return Cast<UCrowdFollowingComponent>(GetPathFollowingComponent());
}

// ---- Team -----------------------------------------------------------------------------------------

void AControllerAIBase::SetGenericTeamId(const FGenericTeamId& NewTeamID)
{
    Super::SetGenericTeamId(NewTeamID);
    // GetGenericTeamId reads Faction and not the parent's value, so this line is what makes a new
    // team visible to its callers. The id makes the round trip as one byte.
    Faction = static_cast<EFaction>(NewTeamID.GetId());
}

FGenericTeamId AControllerAIBase::GetGenericTeamId() const
{
    return FGenericTeamId(static_cast<uint8>(Faction));
}

// ---- Perception -----------------------------------------------------------------------------------

void AControllerAIBase::OnEventAIPerceptionActorUpdated(const TArray<AActor*>& Actors)
{
    DispatchScriptEvent(this, TEXT("OnEventAIPerceptionActorUpdated"), Actors);
}

// Runs in a fixed order: script event, broadcast, then the new pick. Handlers of the first two
// therefore still read the previous LatestTargetPerceptionActor. An update with no suitable actor
// sets it to null, even if an earlier target is still perceived.
void AControllerAIBase::OnAIPerceptionUpdated(const TArray<AActor*>& UpdatedActors)
{
    OnEventAIPerceptionActorUpdated(UpdatedActors);
    // A copy: handlers may change what perception holds while the broadcast runs.
    const TArray<AActor*> Actors = UpdatedActors;
    OnAIPerceptionTargetUpdated.Broadcast(Actors);
    LatestTargetPerceptionActor = PickLatestTarget(Actors);
}

// Chooses among the updated actors only, keeping the hostile, living one with the strongest
// current stimulus. With A at 0.5, B at 0.5 and C at 0.8, A is picked first, B does not replace it
// and C does. Returns null without a perception component or a match.
AActor* AControllerAIBase::PickLatestTarget(const TArray<AActor*>& UpdatedActors) const
{
    const UAIPerceptionComponent* Perception = GetPerceptionComponent();
    if (!Perception)
    {
        return nullptr;
    }
    AActor* Picked = nullptr;
    float PickedStrength = 0.0f;
    for (AActor* Actor : UpdatedActors)
    {
        FActorPerceptionBlueprintInfo Info;
        if (!Perception->GetActorsPerception(Actor, Info) || !Info.Target || !Info.bIsHostile)
        {
            continue;
        }
        // An actor that does not implement the interface cannot report death and stays eligible.
        const auto* Damageable = Cast<IDamageableInterface>(Actor);
        if (Damageable && Damageable->IsDeadInterface())
        {
            continue;
        }
        for (const FAIStimulus& Stimulus : Info.LastSensedStimuli)
        {
            if (!Stimulus.WasSuccessfullySensed() || Stimulus.IsExpired())
            {
                continue;
            }
            // Equal strength never replaces an earlier pick.
            if (!Picked || Stimulus.Strength > PickedStrength)
            {
                // The first usable stimulus is accepted whatever its strength, even 0, because
                // nothing is picked yet; later ones must beat PickedStrength.
                Picked = Info.Target;
                PickedStrength = Stimulus.Strength;
                break;
            }
        }
    }
    return Picked;
}

// A script implementation takes precedence: if the dispatch reports success its answer is
// returned, otherwise the native version decides.
bool AControllerAIBase::CheckTargetActorInPerception(AActor* TargetActor)
{
    bool bInPerception = false;
    if (DispatchScriptEventWithResult(this, TEXT("CheckTargetActorInPerception"), bInPerception, TargetActor))
    {
        return bInPerception;
    }
    return CheckTargetActorInPerception_Implementation(TargetActor);
}

// Accepts more than PickLatestTarget does: it has no death check, and a stimulus that is no longer
// sensed still counts until it expires. A target lost from sight with strength 0.6 and an
// unexpired age gives true here, but would be skipped there.
bool AControllerAIBase::CheckTargetActorInPerception_Implementation(AActor* TargetActor)
{
    const UAIPerceptionComponent* Perception = GetPerceptionComponent();
    FActorPerceptionBlueprintInfo Info;
    if (!Perception || !Perception->GetActorsPerception(TargetActor, Info) || !Info.Target ||
        !Info.bIsHostile)
    {
        return false;
    }
    for (const FAIStimulus& Stimulus : Info.LastSensedStimuli)
    {
        // A strength of 0 or below never happened: its age is not a real age.
        const bool bHappened = Stimulus.Strength > 0.0f;
        if (Stimulus.IsValid() && bHappened && (Stimulus.WasSuccessfullySensed() || !Stimulus.IsExpired()))
        {
            return true;
        }
    }
    return false;
}
