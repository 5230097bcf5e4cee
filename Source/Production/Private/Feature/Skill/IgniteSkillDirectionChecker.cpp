/*
 * Decides a skill condition by tracing two lines from the character's root, one turned to each
 * side of its facing. The condition holds when the line at the negative angle finds an actor and
 * the one at the positive angle finds none.
 */
#include "Feature/Skill/IgniteSkillDirectionChecker.h"

#include "Components/SceneComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(ForwardTraceParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, PitchAngle, CPF_Edit);
    REFLECT_PROPERTY(Struct, TraceDistance, CPF_Edit);
    REFLECT_PROPERTY(Struct, CollisionChannels, CPF_Edit);
}

IMPLEMENT_CLASS(UIgniteSkillDirectionChecker, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TraceParams, CPF_Edit);
}

bool UIgniteSkillDirectionChecker::CheckCondition(ACharacterBase* Character) const
{
    // A null character, or an empty channel list, also yields no actor here, so the condition then
    // fails.
    if (!ForwardPitchTrace(Character, -TraceParams.PitchAngle))
    {
        return false;
    }
    return ForwardPitchTrace(Character, TraceParams.PitchAngle) == nullptr;
}

AActor* UIgniteSkillDirectionChecker::ForwardPitchTrace(ACharacterBase* Character, float Angle) const
{
    const USceneComponent* Root = Character ? Character->GetRootComponent() : nullptr;
    UWorld* World = Character ? Character->GetWorld() : nullptr;
    if (!Root || !World || TraceParams.CollisionChannels.IsEmpty())
    {
        return nullptr;
    }
    FRotator Rotation = Root->GetComponentRotation();
    // The angle turns the line sideways, as it is added to yaw. With PitchAngle 30 and a facing of
    // 90, the two lines run at 60 and 120.
    Rotation.Yaw += Angle;
    const FVector Start = Root->GetComponentLocation();
    const FVector End = Start + Rotation.Vector().GetSafeNormal() * TraceParams.TraceDistance;
    TArray<ECollisionChannel> Channels;
    for (const ECollisionChannel Channel : TraceParams.CollisionChannels)
    {
        Channels.Add(Channel);
    }
    // Traces against simple collision and ignores the character itself, which the line starts
    // inside.
    FCollisionQueryParams Params(FName(TEXT("ForwardPitchTrace")), false, Character);
    FHitResult Hit;
    if (!World->LineTraceSingleByObjectType(Hit, Start, End, FCollisionObjectQueryParams(Channels), Params))
    {
        return nullptr;
    }
    return Hit.GetActor();
}
