#include "Perception/AISense_Sight.h"

#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AIPerceptionSystem.h"
#include "Perception/AISenseConfig_Sight.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAISense_Sight, "/Script/AIModule") {}

namespace
{
bool IsOwnedBy(const AActor* Actor, const AActor* Owner)
{
    for (const AActor* Current = Actor; Current; Current = Current->GetOwner())
    {
        if (Current == Owner)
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
    return false;
}
} // namespace

UAISense_Sight::UAISense_Sight()
{
    NotifyType = EAISenseNotifyType::OnPerceptionChange;
    bAutoRegisterAllPawnsAsSources = true;
}

void UAISense_Sight::RegisterSource(AActor& SourceActor)
{
    if (!Sources.Contains(&SourceActor))
    {
        Sources.Add(&SourceActor);
    }
}

void UAISense_Sight::UnregisterSource(AActor& SourceActor)
{
    Sources.Remove(&SourceActor);
}

float UAISense_Sight::Update()
{
    UWorld* World = GetWorld();
    UAIPerceptionSystem* System = GetPerceptionSystem();
    if (!World || !System)
    {
        return FAIStimulus::NeverHappenedAge;
    }
    const FAISenseID SenseID = GetSenseID();
    Sources.RemoveAll([](const TWeakObjectPtr<AActor>& Source) { return !Source.IsValid(); });
    for (UAIPerceptionComponent* Listener : System->GetListeners())
    {
        const auto* Config = Cast<UAISenseConfig_Sight>(Listener->GetSenseConfig(SenseID));
        AActor* Body = Listener->GetBodyActor();
        if (!Config || !Body || !Listener->HasSense(SenseID))
        {
            continue;
        }
        FVector Eyes;
        FRotator ViewRotation;
        Listener->GetLocationAndDirection(Eyes, ViewRotation);
        const FVector Forward = ViewRotation.Vector();
        const float CosHalfAngle = FMath::Cos(FMath::DegreesToRadians(Config->PeripheralVisionAngleDegrees));
        for (const TWeakObjectPtr<AActor>& Weak : Sources)
        {
            AActor* Target = Weak.Get();
            if (!Target || Target == Body)
            {
                continue;
            }
            if (!Config->DetectionByAffiliation.ShouldDetectAll() &&
                !AcceptsAttitude(Config->DetectionByAffiliation,
                                 FGenericTeamId::GetAttitude(Listener->GetTeamIdentifier(),
                                                             FGenericTeamId::GetTeamIdentifier(Target))))
            {
                continue;
            }
            const FActorPerceptionInfo* Known = Listener->GetActorInfo(*Target);
            const bool bWasSeen = Known && Known->LastSensedStimuli.IsValidIndex(SenseID.Index) &&
                                  Known->LastSensedStimuli[SenseID.Index].IsActive();
            const FVector TargetLocation = Target->GetActorLocation();
            const FVector ToTarget = TargetLocation - Eyes;
            const double Radius = bWasSeen ? Config->LoseSightRadius : Config->SightRadius;
            bool bSeen = ToTarget.SizeSquared() <= Radius * Radius;
            if (bSeen && !ToTarget.IsNearlyZero())
            {
                bSeen = FVector::DotProduct(ToTarget.GetSafeNormal(), Forward) >= CosHalfAngle;
            }
            if (bSeen)
            {
                FCollisionQueryParams Params(FName(TEXT("AILineOfSight")), true, Body);
                FHitResult Hit;
                if (World->LineTraceSingleByChannel(Hit, Eyes, TargetLocation, SightCollisionChannel, Params))
                {
                    bSeen = IsOwnedBy(Hit.GetActor(), Target);
                }
            }
            if (bSeen)
            {
                Listener->RegisterStimulus(Target, FAIStimulus(*this, 1.0f, TargetLocation, Eyes));
            }
            else if (bWasSeen)
            {
                Listener->RegisterStimulus(
                    Target, FAIStimulus(*this, 0.0f, TargetLocation, Eyes, FAIStimulus::SensingFailed));
            }
        }
    }
    return 0.0f;
}
