#include "Perception/AIPerceptionSystem.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AISense.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UAIPerceptionSystem, "/Script/AIModule") {}

UAIPerceptionSystem* UAIPerceptionSystem::GetCurrent(const UObject* WorldContextObject)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->GetSubsystem<UAIPerceptionSystem>() : nullptr;
}

bool UAIPerceptionSystem::RegisterPerceptionStimuliSource(UObject* WorldContextObject,
                                                          TSubclassOf<UAISense> Sense, AActor* Target)
{
    UAIPerceptionSystem* System = GetCurrent(WorldContextObject);
    if (!System || !Sense.Get() || !Target)
    {
        return false;
    }
    UAISense* SenseObject = System->GetSense(System->RegisterSenseClass(Sense));
    if (!SenseObject)
    {
        return false;
    }
    SenseObject->RegisterSource(*Target);
    return true;
}

void UAIPerceptionSystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    if (UWorld* World = GetWorld())
    {
        SpawnedHandle = World->AddOnActorSpawnedHandler(
            FOnActorSpawned::FDelegate::CreateUObject(this, &UAIPerceptionSystem::HandleActorSpawned));
        DestroyedHandle = World->AddOnActorDestroyedHandler(
            FOnActorDestroyed::FDelegate::CreateUObject(this, &UAIPerceptionSystem::HandleActorDestroyed));
    }
}

void UAIPerceptionSystem::Deinitialize()
{
    if (UWorld* World = GetWorld())
    {
        World->RemoveOnActorSpawnedHandler(SpawnedHandle);
        World->RemoveOnActorDestroyedHandler(DestroyedHandle);
    }
    Listeners.Reset();
    Senses.Reset();
    Super::Deinitialize();
}

FAISenseID UAIPerceptionSystem::RegisterSenseClass(TSubclassOf<UAISense> SenseClass)
{
    UClass* Class = SenseClass.Get();
    if (!Class || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        return FAISenseID();
    }
    const FAISenseID SenseID = UAISense::GetSenseID(Class);
    if (Senses.Num() <= SenseID.Index)
    {
        Senses.SetNum(SenseID.Index + 1);
    }
    if (Senses[SenseID.Index])
    {
        return SenseID;
    }
    UAISense* Sense = NewObject<UAISense>(this, Class);
    Senses[SenseID.Index] = Sense;
    if (Sense->WantsNewPawnNotification())
    {
        if (UWorld* World = GetWorld())
        {
            for (TActorIterator<APawn> It(World); It; ++It)
            {
                Sense->RegisterSource(**It);
            }
        }
    }
    for (UAIPerceptionComponent* Listener : TArray<UAIPerceptionComponent*>(Listeners))
    {
        if (Listener->HasSense(SenseID))
        {
            Sense->OnNewListenerDelegate.ExecuteIfBound(FPerceptionListener{Listener});
        }
    }
    return SenseID;
}

UAISense* UAIPerceptionSystem::GetSense(FAISenseID SenseID) const
{
    return Senses.IsValidIndex(SenseID.Index) ? Senses[SenseID.Index] : nullptr;
}

void UAIPerceptionSystem::RegisterListener(UAIPerceptionComponent& Listener)
{
    if (Listeners.Contains(&Listener))
    {
        UpdateListener(Listener);
        return;
    }
    Listeners.Add(&Listener);
    for (UAISense* Sense : TArray<UAISense*>(Senses))
    {
        if (Sense && Listener.HasSense(Sense->GetSenseID()))
        {
            Sense->OnNewListenerDelegate.ExecuteIfBound(FPerceptionListener{&Listener});
        }
    }
}

void UAIPerceptionSystem::UpdateListener(UAIPerceptionComponent& Listener)
{
    for (UAISense* Sense : TArray<UAISense*>(Senses))
    {
        if (Sense)
        {
            Sense->OnListenerUpdateDelegate.ExecuteIfBound(FPerceptionListener{&Listener});
        }
    }
}

void UAIPerceptionSystem::UnregisterListener(UAIPerceptionComponent& Listener)
{
    if (!Listeners.Contains(&Listener))
    {
        return;
    }
    for (UAISense* Sense : TArray<UAISense*>(Senses))
    {
        if (Sense)
        {
            Sense->OnListenerRemovedDelegate.ExecuteIfBound(FPerceptionListener{&Listener});
        }
    }
    Listeners.Remove(&Listener);
}

void UAIPerceptionSystem::HandleActorSpawned(AActor* Actor)
{
    if (!Cast<APawn>(Actor))
    {
        return;
    }
    for (UAISense* Sense : Senses)
    {
        if (Sense && Sense->WantsNewPawnNotification())
        {
            Sense->RegisterSource(*Actor);
        }
    }
}

void UAIPerceptionSystem::HandleActorDestroyed(AActor* Actor)
{
    if (!Actor)
    {
        return;
    }
    for (UAISense* Sense : Senses)
    {
        if (Sense)
        {
            Sense->UnregisterSource(*Actor);
        }
    }
}

void UAIPerceptionSystem::Tick(float DeltaTime)
{
    for (UAIPerceptionComponent* Listener : TArray<UAIPerceptionComponent*>(Listeners))
    {
        Listener->AgeStimuli(DeltaTime);
    }
    for (UAISense* Sense : TArray<UAISense*>(Senses))
    {
        if (Sense)
        {
            Sense->Tick(DeltaTime);
        }
    }
    for (UAIPerceptionComponent* Listener : TArray<UAIPerceptionComponent*>(Listeners))
    {
        if (Listeners.Contains(Listener))
        {
            Listener->ProcessStimuli();
        }
    }
}
