/*
 * Forms the abstract base for objects that spawn one character, either from a pool or directly
 * into a world. Both spawn methods return null here, and the configuration hook does nothing, so a
 * subclass has to supply the behaviour.
 */
#include "Feature/Encounter/Pool/SpawnInstanceCharacter.h"

#include "Engine/World.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USpawnInstanceCharacter, "/Script/Production", CLASS_Abstract)
{
    REFLECT_FUNCTION(Class, SpawnCharacter, {"Pool", "Transform"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SpawnCharacterWithoutPool, {"World", "Transform"}, FUNC_BlueprintCallable);
}

ACharacter* USpawnInstanceCharacter::SpawnCharacter(ACharacterPoolActor* Pool, const FTransform& Transform)
{
    (void)Pool;
    (void)Transform;
    // Null means that no character was spawned.
    return nullptr;
}

ACharacter* USpawnInstanceCharacter::SpawnCharacterWithoutPool(UWorld* World, const FTransform& Transform)
{
    (void)World;
    (void)Transform;
    return nullptr;
}

void USpawnInstanceCharacter::OnCharacterSpawning(ACharacter* InCharacter)
{
    (void)InCharacter;
}
