// UAIPerceptionComponent: what an AI perceives. It is a listener of its world's perception
// system for the senses its configurations name, keeps one record per perceived actor (the last
// stimulus of each sense, hostility) and reports changes.
//
// Rules a caller must know:
// - The body is the owner controller's pawn (or the owner itself); its eyes give the listener's
//   location and direction.
// - Stimuli reported by senses are applied after the senses' update, in order: a success replaces
//   the record's stimulus of that sense; a failure marks a sensed stimulus as no longer sensed (it
//   then ages towards its expiry: MaxAge of the configuration, else the sense's default, 0 never).
//   OnTargetPerceptionUpdated follows each change (each stimulus for senses that notify on every
//   perception); OnPerceptionUpdated then lists the actors that changed.
// - With bForgetStaleActors, an actor whose every stimulus has expired is forgotten
//   (OnTargetPerceptionForgotten). ForgetActor / ForgetAll drop records at once, with no event.
#pragma once

#include "Components/ActorComponent.h"
#include "Containers/Map.h"
#include "GenericTeamAgentInterface.h"
#include "Perception/AIPerceptionTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"

class UAISense;
class UAISenseConfig;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPerceptionUpdatedDelegate, const TArray<AActor*>&,
                                            UpdatedActors);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorPerceptionUpdatedDelegate, AActor*, Actor, FAIStimulus,
                                             Stimulus);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorPerceptionForgetUpdatedDelegate, AActor*, Actor);

class AIMODULE_API UAIPerceptionComponent : public UActorComponent
{
    DECLARE_CLASS(UAIPerceptionComponent, UActorComponent)
public:
    TArray<UAISenseConfig*> SensesConfig;
    TSubclassOf<UAISense> DominantSense;
    bool bForgetStaleActors = false;

    FPerceptionUpdatedDelegate OnPerceptionUpdated;
    FActorPerceptionUpdatedDelegate OnTargetPerceptionUpdated;
    FActorPerceptionForgetUpdatedDelegate OnTargetPerceptionForgotten;

    // Adds (or replaces, for the same sense) a configuration.
    void ConfigureSense(UAISenseConfig& Config);
    UAISenseConfig* GetSenseConfig(const FAISenseID& SenseID) const;
    template <class T> T* GetSenseConfig() const;
    bool HasSense(FAISenseID SenseID) const;
    void SetSenseEnabled(TSubclassOf<UAISense> SenseClass, bool bEnable);

    AActor* GetBodyActor() const;
    void GetLocationAndDirection(FVector& Location, FRotator& Rotation) const;
    FGenericTeamId GetTeamIdentifier() const;

    // Called by senses: applied at the end of the perception tick.
    void RegisterStimulus(AActor* Source, const FAIStimulus& Stimulus);
    void ProcessStimuli();
    void AgeStimuli(float DeltaSeconds);

    bool GetActorsPerception(AActor* Actor, FActorPerceptionBlueprintInfo& Info) const;
    const FActorPerceptionInfo* GetActorInfo(const AActor& Actor) const;
    // Actors with a stimulus of the sense (any sense when none) that is sensed now.
    void GetCurrentlyPerceivedActors(TSubclassOf<UAISense> SenseToUse, TArray<AActor*>& OutActors) const;
    // Actors with a stimulus of the sense (any sense when none) that has not expired.
    void GetKnownPerceivedActors(TSubclassOf<UAISense> SenseToUse, TArray<AActor*>& OutActors) const;
    void GetPerceivedHostileActors(TArray<AActor*>& OutActors) const;
    void ForgetActor(AActor* ActorToForget);
    void ForgetAll();

    void OnRegister() override;
    void OnUnregister() override;
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    struct FStimulusToProcess
    {
        TWeakObjectPtr<AActor> Source;
        FAIStimulus Stimulus;
    };
    void RegisterWithSystem();
    float ExpirationAgeFor(FAISenseID SenseID) const;
    bool IsSenseEnabled(FAISenseID SenseID) const;

    NOT_OWNED TMap<const AActor*, FActorPerceptionInfo> PerceptualData;
    TArray<FStimulusToProcess> StimuliToProcess;
    TArray<FAISenseID> DisabledSenses;
    bool bRegistered = false;
};

template <class T> T* UAIPerceptionComponent::GetSenseConfig() const
{
    for (UAISenseConfig* Config : SensesConfig)
    {
        if (T* Typed = Cast<T>(Config))
        {
            return Typed;
        }
    }
    return nullptr;
}
