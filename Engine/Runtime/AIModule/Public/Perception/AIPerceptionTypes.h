// The perception system's records: sense ids, stimuli and what a listener knows of an actor.
//
// Rules a caller must know:
// - A stimulus ages from 0 each perception tick. One that is no longer sensed expires once its age
//   passes its expiration age (0 or less: never). Strength 0 or below means "never happened", and
//   then its age reads NeverHappenedAge.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Math/Vector.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UAISense;

// A sense class's index in the perception system (-1: none).
struct AIMODULE_API FAISenseID
{
    DECLARE_STRUCT(FAISenseID)

    FAISenseID() = default;
    explicit FAISenseID(int32 InIndex) : Index(InIndex) {}
    int32 Index = -1;

    bool IsValid() const { return Index >= 0; }
    bool operator==(const FAISenseID& Other) const { return Index == Other.Index; }
    bool operator!=(const FAISenseID& Other) const { return Index != Other.Index; }
};

namespace EAISenseNotifyType
{
enum Type : uint8
{
    // Every stimulus is reported.
    OnEveryPerception,
    // Only stimuli that change what the listener knows are reported.
    OnPerceptionChange,
};
}

struct AIMODULE_API FAIStimulus
{
    DECLARE_STRUCT(FAIStimulus)

    enum FResult : uint8
    {
        SensingSucceeded,
        SensingFailed,
    };

    static constexpr float NeverHappenedAge = 3.402823466e+38f;

    FAIStimulus() = default;
    FAIStimulus(const UAISense& Sense, float StimulusStrength, const FVector& InStimulusLocation,
                const FVector& InReceiverLocation, FResult Result = SensingSucceeded,
                FName InStimulusTag = NAME_None);

    float Age = NeverHappenedAge;
    float ExpirationAge = 0.0f;
    float Strength = -1.0f;
    FVector StimulusLocation = FVector::ZeroVector;
    FVector ReceiverLocation = FVector::ZeroVector;
    FName Tag;
    FAISenseID Type;
    bool bSuccessfullySensed = false;
    bool bExpired = false;

    float GetAge() const { return Strength > 0.0f ? Age : NeverHappenedAge; }
    bool WasSuccessfullySensed() const { return bSuccessfullySensed; }
    bool IsExpired() const { return bExpired; }
    bool IsActive() const { return bSuccessfullySensed && !bExpired && Strength > 0.0f; }
    bool IsValid() const { return Type.IsValid(); }
    // Ages the stimulus; answers false once it has expired.
    bool AgeStimulus(float DeltaSeconds);
    void MarkNoLongerSensed() { bSuccessfullySensed = false; }
    void MarkExpired()
    {
        bExpired = true;
        bSuccessfullySensed = false;
    }
};

// What a listener knows of one actor: its last stimulus per sense and its attitude.
struct AIMODULE_API FActorPerceptionInfo
{
    TWeakObjectPtr<AActor> Target;
    TArray<FAIStimulus> LastSensedStimuli;
    bool bIsHostile = false;
    bool bIsFriendly = false;

    bool HasAnyKnownStimulus() const;
    bool HasAnyCurrentStimulus() const;
};

// The script-facing copy of FActorPerceptionInfo.
struct AIMODULE_API FActorPerceptionBlueprintInfo
{
    DECLARE_STRUCT(FActorPerceptionBlueprintInfo)

    AActor* Target = nullptr;
    TArray<FAIStimulus> LastSensedStimuli;
    bool bIsHostile = false;
    bool bIsFriendly = false;
};

// Which team attitudes a sense perceives.
struct AIMODULE_API FAISenseAffiliationFilter
{
    DECLARE_STRUCT(FAISenseAffiliationFilter)

    bool bDetectEnemies = false;
    bool bDetectNeutrals = false;
    bool bDetectFriendlies = false;

    bool ShouldDetectAll() const { return bDetectEnemies && bDetectNeutrals && bDetectFriendlies; }
};
