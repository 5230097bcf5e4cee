/*
 * Holds the chase movement values that an animation Blueprint reads: velocity, speed, unit
 * direction and lean angle. One velocity call refreshes the first three together, so they agree
 * with each other, while the lean angle is stored on its own.
 */
#include "Feature/Enemy/Chasing/AnimInstanceChasingCharacter.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimInstanceChasingCharacter, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterChasingVelocity, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, CharacterChasingDirection, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, CharacterChasingSpeed, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, CharacterChasingLeanAngle, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_FUNCTION(Class, SetCharacterChasingVelocity, {"Velocity"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetCharacterCharacterChasingLeanAngle, {"Angle"}, FUNC_BlueprintCallable);
}

float UAnimInstanceChasingCharacter::SetCharacterChasingVelocity(const FVector& Velocity)
{
    // The raw velocity is kept as given; (3, 4, 0) has squared size 25, so speed becomes 5 and
    // direction (0.6, 0.8, 0).
    CharacterChasingVelocity = Velocity;
    const double SizeSquared = Velocity.SizeSquared();
    const double Size = FMath::Sqrt(SizeSquared);
    CharacterChasingSpeed = float(Size);
    if (SizeSquared == 1.0)
    {
        CharacterChasingDirection = Velocity;
    }
    else if (SizeSquared < MinDirectionSizeSquared)
    {
        // Dividing by a size near zero would blow up the direction, so it becomes zero here while
        // the speed keeps its tiny real value.
        CharacterChasingDirection = FVector::ZeroVector;
    }
    else
    {
        CharacterChasingDirection = Velocity / Size;
    }
    return CharacterChasingSpeed;
}

void UAnimInstanceChasingCharacter::SetCharacterCharacterChasingLeanAngle(float Angle)
{
    CharacterChasingLeanAngle = Angle;
}
