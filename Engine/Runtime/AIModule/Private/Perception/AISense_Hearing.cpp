#include "Perception/AISense_Hearing.h"

#include "GameFramework/Actor.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AIPerceptionSystem.h"
#include "Perception/AISenseConfig_Hearing.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAISense_Hearing, "/Script/AIModule")
{
    REFLECT_STATIC_FUNCTION(Class, ReportNoiseEvent,
                            {TEXT("WorldContextObject"), TEXT("NoiseLocation"), TEXT("Loudness"),
                             TEXT("Instigator"), TEXT("MaxRange"), TEXT("Tag")});
}

UAISense_Hearing::UAISense_Hearing()
{
    NotifyType = EAISenseNotifyType::OnEveryPerception;
}

void UAISense_Hearing::ReportNoiseEvent(UObject* WorldContextObject, FVector NoiseLocation, float Loudness,
                                        AActor* Instigator, float MaxRange, FName Tag)
{
    UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(WorldContextObject);
    auto* Sense = System ? Cast<UAISense_Hearing>(System->GetSense(System->RegisterSenseClass(StaticClass())))
                         : nullptr;
    if (!Sense)
    {
        return;
    }
    Sense->Noises.Add(FNoise{NoiseLocation, Loudness, Instigator, MaxRange, Tag});
    Sense->RequestImmediateUpdate();
}

float UAISense_Hearing::Update()
{
    UAIPerceptionSystem* System = GetPerceptionSystem();
    const TArray<FNoise> Pending = MoveTemp(Noises);
    Noises.Reset();
    if (!System)
    {
        return FAIStimulus::NeverHappenedAge;
    }
    const FAISenseID SenseID = GetSenseID();
    for (UAIPerceptionComponent* Listener : System->GetListeners())
    {
        const auto* Config = Cast<UAISenseConfig_Hearing>(Listener->GetSenseConfig(SenseID));
        if (!Config || !Listener->HasSense(SenseID))
        {
            continue;
        }
        FVector Ears;
        FRotator Rotation;
        Listener->GetLocationAndDirection(Ears, Rotation);
        for (const FNoise& Noise : Pending)
        {
            AActor* Instigator = Noise.Instigator.Get();
            if (!Instigator || Instigator == Listener->GetBodyActor())
            {
                continue;
            }
            const ETeamAttitude::Type Attitude = FGenericTeamId::GetAttitude(
                Listener->GetTeamIdentifier(), FGenericTeamId::GetTeamIdentifier(Instigator));
            const FAISenseAffiliationFilter& Filter = Config->DetectionByAffiliation;
            const bool bAccepted = Filter.ShouldDetectAll() ||
                                   (Attitude == ETeamAttitude::Hostile && Filter.bDetectEnemies) ||
                                   (Attitude == ETeamAttitude::Neutral && Filter.bDetectNeutrals) ||
                                   (Attitude == ETeamAttitude::Friendly && Filter.bDetectFriendlies);
            double Range = Config->HearingRange * Noise.Loudness;
            if (Noise.MaxRange > 0.0f)
            {
                Range = FMath::Min(Range, double(Noise.MaxRange));
            }
            if (bAccepted && FVector::DistSquared(Noise.Location, Ears) <= Range * Range)
            {
                Listener->RegisterStimulus(Instigator,
                                           FAIStimulus(*this, Noise.Loudness, Noise.Location, Ears,
                                                       FAIStimulus::SensingSucceeded, Noise.Tag));
            }
        }
    }
    return FAIStimulus::NeverHappenedAge;
}
