/*
 * Finds the characters whose collision overlaps a sphere or an upright capsule, and can narrow
 * that list to the AI characters that report they can be qi-drained at that moment. The public
 * functions only build the shape; one shared helper runs the overlap and turns its results into
 * characters, and the drain variants pass that list through a second filter. Nothing is cached, so
 * each call queries the world again and returns a new array.
 */
#include "Feature/Enemy/GameLibraryCharacters.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameLibraryCharacters, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_STATIC_FUNCTION(Class, GetAllCharactersInSphere, {"World", "ActorsToIgnore", "Center", "Radius"},
                            Callable);
    REFLECT_STATIC_FUNCTION(Class, GetAllCharactersInCapsule,
                            {"World", "ActorsToIgnore", "Center", "Radius", "HalfHeight"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, FindAllQiDrainableCharactersInSphere,
                            {"World", "ActorsToIgnore", "Center", "Radius"}, Callable);
    REFLECT_STATIC_FUNCTION(Class, FindAllQiDrainableCharactersInCapsule,
                            {"World", "ActorsToIgnore", "Center", "Radius", "HalfHeight"}, Callable);
}

namespace
{
// Every object type but the static ones: the world's static geometry and the fall-proof walls
// (the project's own channels, the character capsules' among them, are dynamic).
FCollisionObjectQueryParams DynamicObjectTypes()
{
    FCollisionObjectQueryParams Types(FCollisionObjectQueryParams::AllObjects);
    Types.RemoveObjectTypesToQuery(ECC_WorldStatic);
    Types.RemoveObjectTypesToQuery(ECC_GameTraceChannel3);
    return Types;
}

// Gathers characters for both shapes. A null world gives an empty array, which the callers can
// loop over or filter without a check of their own.
TArray<ACharacterBase*> CharactersInShape(const UWorld* World, const TArray<AActor*>& ActorsToIgnore,
                                          const FVector& Center, const FCollisionShape& Shape)
{
    TArray<ACharacterBase*> Characters;
    if (!World)
    {
        return Characters;
    }
    FCollisionQueryParams Params;
    Params.AddIgnoredActors(ActorsToIgnore);
    TArray<FOverlapResult> Overlaps;
    // The identity rotation keeps a capsule standing along the world Z axis. The return value is
    // not needed: with no overlap the array stays empty and the loop below does not run.
    World->OverlapMultiByObjectType(Overlaps, Center, FQuat::Identity, DynamicObjectTypes(), Shape, Params);
    for (const FOverlapResult& Overlap : Overlaps)
    {
        if (ACharacterBase* Character = Cast<ACharacterBase>(Overlap.GetActor()))
        {
            // The engine reports overlaps per component, so a character whose capsule and mesh
            // both touch the shape appears twice. AddUnique keeps it once, at the place of its
            // first result.
            Characters.AddUnique(Character);
        }
    }
    return Characters;
}

TArray<ACharacterAIBase*> QiDrainable(const TArray<ACharacterBase*>& Characters)
{
    TArray<ACharacterAIBase*> Drainable;
    for (ACharacterBase* Character : Characters)
    {
        ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Character);
        // CanTakeQiDrain is asked at the time of the query, so the result holds only for that
        // moment. Characters that are not AI fail the cast and drop out.
        if (Enemy && Enemy->CanTakeQiDrain())
        {
            Drainable.AddUnique(Enemy);
        }
    }
    return Drainable;
}
} // namespace

TArray<ACharacterBase*>
UGameLibraryCharacters::GetAllCharactersInSphere(UWorld* World, const TArray<AActor*>& ActorsToIgnore,
                                                 FVector Center, float Radius)
{
    return CharactersInShape(World, ActorsToIgnore, Center, FCollisionShape::MakeSphere(Radius));
}

TArray<ACharacterBase*>
UGameLibraryCharacters::GetAllCharactersInCapsule(UWorld* World, const TArray<AActor*>& ActorsToIgnore,
                                                  FVector Center, float Radius, float HalfHeight)
{
    // HalfHeight runs from the centre to the tip and includes the round cap: radius 40 and half
    // height 90 cover 90 units above and below Center.
    return CharactersInShape(World, ActorsToIgnore, Center, FCollisionShape::MakeCapsule(Radius, HalfHeight));
}

TArray<ACharacterAIBase*> UGameLibraryCharacters::FindAllQiDrainableCharactersInSphere(
    UWorld* World, const TArray<AActor*>& ActorsToIgnore, FVector Center, float Radius)
{
    return QiDrainable(GetAllCharactersInSphere(World, ActorsToIgnore, Center, Radius));
}

TArray<ACharacterAIBase*> UGameLibraryCharacters::FindAllQiDrainableCharactersInCapsule(
    UWorld* World, const TArray<AActor*>& ActorsToIgnore, FVector Center, float Radius, float HalfHeight)
{
    return QiDrainable(GetAllCharactersInCapsule(World, ActorsToIgnore, Center, Radius, HalfHeight));
}
