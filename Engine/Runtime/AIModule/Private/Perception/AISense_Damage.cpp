#include "Perception/AISense_Damage.h"

#include "GameFramework/Actor.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AIPerceptionSystem.h"
#include "Perception/AISenseConfig_Damage.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAISense_Damage, "/Script/AIModule")
{
    REFLECT_STATIC_FUNCTION(Class, ReportDamageEvent,
                            {TEXT("WorldContextObject"), TEXT("DamagedActor"), TEXT("Instigator"),
                             TEXT("DamageAmount"), TEXT("EventLocation"), TEXT("HitLocation"), TEXT("Tag")});
}

UAISense_Damage::UAISense_Damage()
{
    NotifyType = EAISenseNotifyType::OnEveryPerception;
}

void UAISense_Damage::ReportDamageEvent(UObject* WorldContextObject, AActor* DamagedActor, AActor* Instigator,
                                        float DamageAmount, FVector EventLocation, FVector HitLocation,
                                        FName Tag)
{
    UAIPerceptionSystem* System = UAIPerceptionSystem::GetCurrent(WorldContextObject);
    auto* Sense =
        System ? Cast<UAISense_Damage>(System->GetSense(System->RegisterSenseClass(StaticClass()))) : nullptr;
    if (!Sense || !DamagedActor)
    {
        return;
    }
    Sense->Events.Add(FDamageEvent{DamagedActor, Instigator, DamageAmount, EventLocation, HitLocation, Tag});
    Sense->RequestImmediateUpdate();
}

float UAISense_Damage::Update()
{
    UAIPerceptionSystem* System = GetPerceptionSystem();
    const TArray<FDamageEvent> Pending = MoveTemp(Events);
    Events.Reset();
    if (!System)
    {
        return FAIStimulus::NeverHappenedAge;
    }
    const FAISenseID SenseID = GetSenseID();
    for (const FDamageEvent& Event : Pending)
    {
        for (UAIPerceptionComponent* Listener : System->GetListeners())
        {
            AActor* Instigator = Event.Instigator.Get();
            if (Instigator && Listener->HasSense(SenseID) &&
                Listener->GetBodyActor() == Event.DamagedActor.Get())
            {
                Listener->RegisterStimulus(Instigator, FAIStimulus(*this, Event.Amount, Event.EventLocation,
                                                                   Event.HitLocation,
                                                                   FAIStimulus::SensingSucceeded, Event.Tag));
            }
        }
    }
    return FAIStimulus::NeverHappenedAge;
}
