#include "Perception/AISense.h"

#include "Containers/Map.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AIPerceptionSystem.h"
#include "UObject/Reflection.h"

#include <mutex>

IMPLEMENT_CLASS(UAISense, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, DefaultExpirationAge);
}

FAISenseID UAISense::GetSenseID(const UClass* SenseClass)
{
    // Ids are handed out once per class for the whole process, in order of first use.
    static std::mutex Lock;
    static TMap<const UClass*, int32> Ids;
    if (!SenseClass)
    {
        return FAISenseID();
    }
    std::lock_guard<std::mutex> Guard(Lock);
    if (const int32* Found = Ids.Find(SenseClass))
    {
        return FAISenseID(*Found);
    }
    const int32 Index = Ids.Num();
    Ids.Add(SenseClass, Index);
    return FAISenseID(Index);
}

FAISenseID UAISense::GetSenseID() const
{
    return GetSenseID(GetClass());
}

UAIPerceptionSystem* UAISense::GetPerceptionSystem() const
{
    return Cast<UAIPerceptionSystem>(GetOuter());
}

UWorld* UAISense::GetWorld() const
{
    const UAIPerceptionSystem* System = GetPerceptionSystem();
    return System ? System->GetWorld() : nullptr;
}

void UAISense::Tick(float DeltaSeconds)
{
    TimeUntilNextUpdate -= DeltaSeconds;
    if (TimeUntilNextUpdate <= 0.0f)
    {
        TimeUntilNextUpdate = Update();
    }
}

bool FPerceptionListener::HasSense(FAISenseID SenseID) const
{
    return Listener && Listener->HasSense(SenseID);
}

AActor* FPerceptionListener::GetBodyActor() const
{
    return Listener ? Listener->GetBodyActor() : nullptr;
}

FVector FPerceptionListener::GetListenerLocation() const
{
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    if (Listener)
    {
        Listener->GetLocationAndDirection(Location, Rotation);
    }
    return Location;
}

FRotator FPerceptionListener::GetListenerRotation() const
{
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    if (Listener)
    {
        Listener->GetLocationAndDirection(Location, Rotation);
    }
    return Rotation;
}
