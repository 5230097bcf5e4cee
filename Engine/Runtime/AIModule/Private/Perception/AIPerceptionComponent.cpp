/*
 * Keeps one listener's memory of the actors it has sensed. RegisterStimulus queues results,
 * ProcessStimuli merges them into PerceptualData with one slot per sense for each actor, and
 * AgeStimuli ages the slots and drops records. The query methods only read that map. SensesConfig
 * and DisabledSenses together decide which senses count, and changes to them are passed to the
 * perception system only while the component is registered with it.
 */
#include "Perception/AIPerceptionComponent.h"

#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "Perception/AIPerceptionSystem.h"
#include "Perception/AISense.h"
#include "Perception/AISenseConfig.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAIPerceptionComponent, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, SensesConfig, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, DominantSense);
    REFLECT_PROPERTY(Class, bForgetStaleActors);
    REFLECT_PROPERTY(Class, OnPerceptionUpdated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnTargetPerceptionUpdated, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnTargetPerceptionForgotten, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, GetActorsPerception, {TEXT("Actor"), TEXT("Info")});
    REFLECT_FUNCTION(Class, ForgetAll);
}

// Keeps one config per sense: a config for a sense already present replaces the old one in place,
// and a new sense is appended.
void UAIPerceptionComponent::ConfigureSense(UAISenseConfig& Config)
{
    const FAISenseID SenseID = Config.GetSenseID();
    const int32 Existing = SensesConfig.IndexOfByPredicate(
        [&](const UAISenseConfig* Other) { return Other && Other->GetSenseID() == SenseID; });
    if (Existing != INDEX_NONE)
    {
        SensesConfig[Existing] = &Config;
    }
    else
    {
        SensesConfig.Add(&Config);
    }
    // This only adds to the disabled list. A sense that is already disabled stays so even if the
    // new config starts enabled.
    if (!Config.bStartsEnabled)
    {
        DisabledSenses.AddUnique(SenseID);
    }
    // Before registration there is nothing to update; RegisterWithSystem later covers all stored
    // configs.
    if (UAIPerceptionSystem* System = bRegistered ? UAIPerceptionSystem::GetCurrent(this) : nullptr)
    {
        System->RegisterSenseClass(Config.GetSenseImplementation());
        System->UpdateListener(*this);
    }
}

UAISenseConfig* UAIPerceptionComponent::GetSenseConfig(const FAISenseID& SenseID) const
{
    for (UAISenseConfig* Config : SensesConfig)
    {
        if (Config && Config->GetSenseID() == SenseID)
        {
            return Config;
        }
    }
    return nullptr;
}

bool UAIPerceptionComponent::IsSenseEnabled(FAISenseID SenseID) const
{
    // True also for a sense that was never configured; HasSense checks for the config as well.
    return !DisabledSenses.Contains(SenseID);
}

bool UAIPerceptionComponent::HasSense(FAISenseID SenseID) const
{
    return GetSenseConfig(SenseID) != nullptr && IsSenseEnabled(SenseID);
}

// Switches a sense without touching its config or the records already held. Stimuli still queued
// for a disabled sense are dropped by ProcessStimuli.
void UAIPerceptionComponent::SetSenseEnabled(TSubclassOf<UAISense> SenseClass, bool bEnable)
{
    const FAISenseID SenseID = UAISense::GetSenseID(SenseClass.Get());
    if (bEnable)
    {
        DisabledSenses.Remove(SenseID);
    }
    else
    {
        DisabledSenses.AddUnique(SenseID);
    }
    if (UAIPerceptionSystem* System = bRegistered ? UAIPerceptionSystem::GetCurrent(this) : nullptr)
    {
        System->UpdateListener(*this);
    }
}

// For a component on a controller the body is the pawn, which is null while nothing is possessed.
// Otherwise the owner itself is the body.
AActor* UAIPerceptionComponent::GetBodyActor() const
{
    AActor* Owner = GetOwner();
    if (const auto* Controller = Cast<AController>(Owner))
    {
        return Controller->GetPawn();
    }
    return Owner;
}

// Both outputs are always written: the body's eye view point, or zeros when there is no body.
void UAIPerceptionComponent::GetLocationAndDirection(FVector& Location, FRotator& Rotation) const
{
    if (const AActor* Body = GetBodyActor())
    {
        Body->GetActorEyesViewPoint(Location, Rotation);
        return;
    }
    Location = FVector::ZeroVector;
    Rotation = FRotator::ZeroRotator;
}

FGenericTeamId UAIPerceptionComponent::GetTeamIdentifier() const
{
    // Uses the owner rather than the body, so a controller that implements the team interface
    // answers even without a pawn.
    return FGenericTeamId::GetTeamIdentifier(GetOwner());
}

// A positive age in the config wins; otherwise the sense's own default is used, and 0 if the sense
// can't be found. A config age of 5 gives 5, and one of 0 gives the default.
float UAIPerceptionComponent::ExpirationAgeFor(FAISenseID SenseID) const
{
    const UAISenseConfig* Config = GetSenseConfig(SenseID);
    if (Config && Config->GetMaxAge() > 0.0f)
    {
        return Config->GetMaxAge();
    }
    const UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(this);
    const UAISense* Sense = System ? System->GetSense(SenseID) : nullptr;
    return Sense ? Sense->GetDefaultExpirationAge() : 0.0f;
}

// Only queues the stimulus; nothing is stored or broadcast until ProcessStimuli runs.
void UAIPerceptionComponent::RegisterStimulus(AActor* Source, const FAIStimulus& Stimulus)
{
    if (Source && Stimulus.IsValid())
    {
        StimuliToProcess.Add(FStimulusToProcess{Source, Stimulus});
    }
}

// Merges the queued stimuli into the records in arrival order. The per-target event fires for each
// change as it is met, the summary event once at the end.
void UAIPerceptionComponent::ProcessStimuli()
{
    if (StimuliToProcess.IsEmpty())
    {
        return;
    }
    // The queue is emptied before any event fires, so a stimulus registered by a listener waits
    // for the next pass and can't disturb this loop.
    const TArray<FStimulusToProcess> Pending = MoveTemp(StimuliToProcess);
    StimuliToProcess.Reset();
    const UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(this);
    const FGenericTeamId MyTeam = GetTeamIdentifier();
    TArray<AActor*> UpdatedActors;
    for (const FStimulusToProcess& Item : Pending)
    {
        AActor* Source = Item.Source.Get();
        const FAISenseID SenseID = Item.Stimulus.Type;
        // The source may have been destroyed, or the sense disabled, since the stimulus was
        // queued.
        if (!Source || !HasSense(SenseID))
        {
            continue;
        }
        FActorPerceptionInfo* Record = PerceptualData.Find(Source);
        if (!Record)
        {
            if (!Item.Stimulus.WasSuccessfullySensed())
            {
                continue; // losing what was never known changes nothing
            }
            Record = &PerceptualData.Add(Source, FActorPerceptionInfo());
            // Later code checks Target for validity, because the map key alone can't show whether
            // the actor still exists.
            Record->Target = Source;
        }
        const ETeamAttitude::Type Attitude =
            FGenericTeamId::GetAttitude(MyTeam, FGenericTeamId::GetTeamIdentifier(Source));
        // Attitude is worked out again for each stimulus, so a team change shows up only when the
        // next one is processed.
        Record->bIsHostile = Attitude == ETeamAttitude::Hostile;
        Record->bIsFriendly = Attitude == ETeamAttitude::Friendly;
        if (Record->LastSensedStimuli.Num() <= SenseID.Index)
        {
            // Slots are indexed by sense: a sense with index 3 needs four slots, and the ones
            // before it are filled with defaults.
            Record->LastSensedStimuli.SetNum(SenseID.Index + 1);
        }
        // Taken after the resize, which may move the array's elements and leave an earlier
        // reference dangling.
        FAIStimulus& Stored = Record->LastSensedStimuli[SenseID.Index];
        bool bChanged = false;
        if (Item.Stimulus.WasSuccessfullySensed())
        {
            // Sensing an active target again at equal strength refreshes the slot below but does
            // not count as a change.
            bChanged = !Stored.IsActive() || Stored.Strength != Item.Stimulus.Strength;
            Stored = Item.Stimulus;
            Stored.ExpirationAge = ExpirationAgeFor(SenseID);
        }
        else if (Stored.WasSuccessfullySensed())
        {
            // A loss keeps the last successful stimulus and only marks it, so what was known
            // remains until it expires or the record is dropped.
            Stored.MarkNoLongerSensed();
            Stored.ExpirationAge = ExpirationAgeFor(SenseID);
            bChanged = true;
        }
        const UAISense* Sense = System ? System->GetSense(SenseID) : nullptr;
        // Senses of this type also report stimuli that change nothing, such as a repeat at the
        // same strength.
        const bool bNotifyAll = Sense && Sense->GetNotifyType() == EAISenseNotifyType::OnEveryPerception;
        if (bChanged || bNotifyAll)
        {
            // Without a change the incoming stimulus is sent instead, since the stored one may not
            // reflect it.
            OnTargetPerceptionUpdated.Broadcast(Source, bChanged ? Stored : Item.Stimulus);
            // An actor noticed by two senses in one pass appears once in the summary.
            UpdatedActors.AddUnique(Source);
        }
    }
    if (!UpdatedActors.IsEmpty())
    {
        OnPerceptionUpdated.Broadcast(UpdatedActors);
    }
}

void UAIPerceptionComponent::AgeStimuli(float DeltaSeconds)
{
    // Keys are gathered first because removing entries would upset the loop over the map.
    TArray<const AActor*> Forgotten;
    for (auto& Pair : PerceptualData)
    {
        FActorPerceptionInfo& Record = Pair.Value;
        for (FAIStimulus& Stimulus : Record.LastSensedStimuli)
        {
            Stimulus.AgeStimulus(DeltaSeconds);
        }
        // Records of destroyed actors always go. Those of living actors go only if
        // bForgetStaleActors is set and no known stimulus is left.
        if (!Record.Target.IsValid() || (bForgetStaleActors && !Record.HasAnyKnownStimulus()))
        {
            Forgotten.Add(Pair.Key);
        }
    }
    for (const AActor* Key : Forgotten)
    {
        // The target has to be read before the record is removed. It is null for a destroyed
        // actor, which then gets no event.
        AActor* Actor = PerceptualData.Find(Key)->Target.Get();
        PerceptualData.Remove(Key);
        if (Actor)
        {
            OnTargetPerceptionForgotten.Broadcast(Actor);
        }
    }
}

bool UAIPerceptionComponent::GetActorsPerception(AActor* Actor, FActorPerceptionBlueprintInfo& Info) const
{
    const FActorPerceptionInfo* Record = Actor ? GetActorInfo(*Actor) : nullptr;
    // Info is cleared first, so a false result leaves a blank structure and not the caller's old
    // data.
    Info = FActorPerceptionBlueprintInfo();
    if (!Record)
    {
        return false;
    }
    Info.Target = Record->Target.Get();
    Info.LastSensedStimuli = Record->LastSensedStimuli;
    Info.bIsHostile = Record->bIsHostile;
    Info.bIsFriendly = Record->bIsFriendly;
    return true;
}

const FActorPerceptionInfo* UAIPerceptionComponent::GetActorInfo(const AActor& Actor) const
{
    // The pointer leads into the map, so it must not be kept across calls that add or remove
    // records. It is null for an unknown actor.
    return PerceptualData.Find(&Actor);
}

// Lists the actors being sensed right now. A valid sense limits the test to its slot, while an
// invalid id accepts any current stimulus.
void UAIPerceptionComponent::GetCurrentlyPerceivedActors(TSubclassOf<UAISense> SenseToUse,
                                                         TArray<AActor*>& OutActors) const
{
    OutActors.Reset();
    const FAISenseID SenseID = UAISense::GetSenseID(SenseToUse.Get());
    for (const auto& Pair : PerceptualData)
    {
        const FActorPerceptionInfo& Record = Pair.Value;
        const bool bPerceived = SenseID.IsValid() ? Record.LastSensedStimuli.IsValidIndex(SenseID.Index) &&
                                                        Record.LastSensedStimuli[SenseID.Index].IsActive()
                                                  : Record.HasAnyCurrentStimulus();
        if (bPerceived && Record.Target.IsValid())
        {
            OutActors.Add(Record.Target.Get());
        }
    }
}

// Wider than GetCurrentlyPerceivedActors: the stimulus need not be active, only of positive
// strength and not expired, so an actor recently lost is still listed.
void UAIPerceptionComponent::GetKnownPerceivedActors(TSubclassOf<UAISense> SenseToUse,
                                                     TArray<AActor*>& OutActors) const
{
    OutActors.Reset();
    const FAISenseID SenseID = UAISense::GetSenseID(SenseToUse.Get());
    for (const auto& Pair : PerceptualData)
    {
        const FActorPerceptionInfo& Record = Pair.Value;
        bool bKnown = Record.HasAnyKnownStimulus();
        if (SenseID.IsValid())
        {
            bKnown = Record.LastSensedStimuli.IsValidIndex(SenseID.Index) &&
                     Record.LastSensedStimuli[SenseID.Index].Strength > 0.0f &&
                     !Record.LastSensedStimuli[SenseID.Index].IsExpired();
        }
        if (bKnown && Record.Target.IsValid())
        {
            OutActors.Add(Record.Target.Get());
        }
    }
}

// Relies on the hostility stored with the last processed stimulus; teams are not compared again
// here.
void UAIPerceptionComponent::GetPerceivedHostileActors(TArray<AActor*>& OutActors) const
{
    OutActors.Reset();
    for (const auto& Pair : PerceptualData)
    {
        if (Pair.Value.bIsHostile && Pair.Value.HasAnyKnownStimulus() && Pair.Value.Target.IsValid())
        {
            OutActors.Add(Pair.Value.Target.Get());
        }
    }
}

// Removes the record without firing OnTargetPerceptionForgotten, unlike the removal in AgeStimuli.
void UAIPerceptionComponent::ForgetActor(AActor* ActorToForget)
{
    PerceptualData.Remove(ActorToForget);
}

void UAIPerceptionComponent::ForgetAll()
{
    // Queued stimuli are not cleared, so a forgotten actor can return in the next ProcessStimuli.
    PerceptualData.Reset();
}

// Called from both OnRegister and BeginPlay, so the flag makes the second call harmless. If no
// system exists yet the flag stays false and a later call can try again.
void UAIPerceptionComponent::RegisterWithSystem()
{
    if (bRegistered)
    {
        return;
    }
    if (UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(this))
    {
        for (UAISenseConfig* Config : SensesConfig)
        {
            if (Config)
            {
                System->RegisterSenseClass(Config->GetSenseImplementation());
                if (!Config->bStartsEnabled)
                {
                    DisabledSenses.AddUnique(Config->GetSenseID());
                }
            }
        }
        // Comes after the loop, so the sense classes are registered and DisabledSenses is filled
        // before the system takes on the listener.
        System->RegisterListener(*this);
        bRegistered = true;
    }
}

void UAIPerceptionComponent::OnRegister()
{
    Super::OnRegister();
    // A component added to a running world registers at once; during loading, BeginPlay does it
    // instead.
    if (GetWorld() && GetWorld()->HasBegunPlay())
    {
        RegisterWithSystem();
    }
}

void UAIPerceptionComponent::BeginPlay()
{
    Super::BeginPlay();
    RegisterWithSystem();
}

// Whichever of OnUnregister and EndPlay runs first removes the listener, and the cleared flag
// makes the other skip it.
void UAIPerceptionComponent::OnUnregister()
{
    if (bRegistered)
    {
        if (UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(this))
        {
            System->UnregisterListener(*this);
        }
        bRegistered = false;
    }
    Super::OnUnregister();
}

void UAIPerceptionComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (bRegistered)
    {
        if (UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(this))
        {
            System->UnregisterListener(*this);
        }
        // Cleared even when the system is already gone, since there is then nothing to unregister
        // from.
        bRegistered = false;
    }
    Super::EndPlay(EndPlayReason);
}
