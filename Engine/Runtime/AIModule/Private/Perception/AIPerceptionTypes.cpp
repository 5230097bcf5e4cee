#include "Perception/AIPerceptionTypes.h"

#include "GameFramework/Actor.h"
#include "Perception/AISense.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FAISenseID, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, Index);
}

IMPLEMENT_STRUCT(FAIStimulus, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, Age);
    REFLECT_PROPERTY(Struct, ExpirationAge);
    REFLECT_PROPERTY(Struct, Strength);
    REFLECT_PROPERTY(Struct, StimulusLocation);
    REFLECT_PROPERTY(Struct, ReceiverLocation);
    REFLECT_PROPERTY(Struct, Tag);
    REFLECT_PROPERTY(Struct, Type);
    REFLECT_PROPERTY(Struct, bSuccessfullySensed);
    REFLECT_PROPERTY(Struct, bExpired);
}

IMPLEMENT_STRUCT(FActorPerceptionBlueprintInfo, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, Target);
    REFLECT_PROPERTY(Struct, LastSensedStimuli);
    REFLECT_PROPERTY(Struct, bIsHostile);
    REFLECT_PROPERTY(Struct, bIsFriendly);
}

IMPLEMENT_STRUCT(FAISenseAffiliationFilter, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, bDetectEnemies);
    REFLECT_PROPERTY(Struct, bDetectNeutrals);
    REFLECT_PROPERTY(Struct, bDetectFriendlies);
}

FAIStimulus::FAIStimulus(const UAISense& Sense, float StimulusStrength, const FVector& InStimulusLocation,
                         const FVector& InReceiverLocation, FResult Result, FName InStimulusTag)
    : Age(0.0f), ExpirationAge(Sense.GetDefaultExpirationAge()),
      Strength(Result == SensingSucceeded ? StimulusStrength : -1.0f), StimulusLocation(InStimulusLocation),
      ReceiverLocation(InReceiverLocation), Tag(InStimulusTag), Type(Sense.GetSenseID()),
      bSuccessfullySensed(Result == SensingSucceeded)
{
}

bool FAIStimulus::AgeStimulus(float DeltaSeconds)
{
    if (bExpired || Strength <= 0.0f)
    {
        return !bExpired;
    }
    Age += DeltaSeconds;
    if (!bSuccessfullySensed && ExpirationAge > 0.0f && Age > ExpirationAge)
    {
        MarkExpired();
        return false;
    }
    return true;
}

bool FActorPerceptionInfo::HasAnyKnownStimulus() const
{
    return LastSensedStimuli.ContainsByPredicate(
        [](const FAIStimulus& Stimulus)
        { return Stimulus.IsValid() && Stimulus.Strength > 0.0f && !Stimulus.IsExpired(); });
}

bool FActorPerceptionInfo::HasAnyCurrentStimulus() const
{
    return LastSensedStimuli.ContainsByPredicate([](const FAIStimulus& Stimulus)
                                                 { return Stimulus.IsActive(); });
}
