// UAnimInstanceChasingCharacter: the anim instance of a chasing character. The chase logic feeds it
// the runner's velocity and lean every frame; the animation graph reads the values below.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Math/Vector.h"

class PRODUCTION_API UAnimInstanceChasingCharacter : public UAnimInstanceCharacterBase
{
    DECLARE_CLASS(UAnimInstanceChasingCharacter, UAnimInstanceCharacterBase)
public:
    // Squared lengths below this give no direction.
    static constexpr double MinDirectionSizeSquared = 1e-8;

    FVector CharacterChasingVelocity = FVector::ZeroVector;
    FVector CharacterChasingDirection = FVector::ZeroVector;
    float CharacterChasingSpeed = 0.0f;
    float CharacterChasingLeanAngle = 0.0f;

    // Stores the velocity, its length as the speed and its unit vector as the direction (zero for
    // a velocity too short to have one). Returns the speed.
    float SetCharacterChasingVelocity(const FVector& Velocity);
    void SetCharacterCharacterChasingLeanAngle(float Angle);
};
