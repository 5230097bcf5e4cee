// UAIPerceptionSystem: a world's perception. It holds the listeners (perception components), one
// object per sense class, and the stimulus sources; each tick it ages what listeners know, runs
// the senses that are due, then lets every listener apply the stimuli it was given.
#pragma once

#include "Containers/Array.h"
#include "Delegates/DelegateHandle.h"
#include "Perception/AIPerceptionTypes.h"
#include "Perception/AISense.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/SubclassOf.h"

class AActor;
class UAIPerceptionComponent;
class UAISense;

class AIMODULE_API UAIPerceptionSystem : public UTickableWorldSubsystem
{
    DECLARE_CLASS(UAIPerceptionSystem, UTickableWorldSubsystem)
public:
    static UAIPerceptionSystem* GetCurrent(const UObject* WorldContextObject);
    // Makes Target a source of the sense (pawns are sources of senses that ask for them anyway).
    static bool RegisterPerceptionStimuliSource(UObject* WorldContextObject, TSubclassOf<UAISense> Sense,
                                                AActor* Target);

    FAISenseID RegisterSenseClass(TSubclassOf<UAISense> SenseClass);
    UAISense* GetSense(FAISenseID SenseID) const;
    template <class T> T* GetSense() const
    {
        return static_cast<T*>(GetSense(UAISense::GetSenseID(T::StaticClass())));
    }

    void RegisterListener(UAIPerceptionComponent& Listener);
    void UpdateListener(UAIPerceptionComponent& Listener);
    void UnregisterListener(UAIPerceptionComponent& Listener);
    const TArray<UAIPerceptionComponent*>& GetListeners() const { return Listeners; }

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;
    void Tick(float DeltaTime) override;

private:
    void HandleActorSpawned(AActor* Actor);
    void HandleActorDestroyed(AActor* Actor);

    NOT_OWNED TArray<UAISense*> Senses; // by sense id; null where the world has no such sense
    NOT_OWNED TArray<UAIPerceptionComponent*> Listeners;
    FDelegateHandle SpawnedHandle;
    FDelegateHandle DestroyedHandle;
};
