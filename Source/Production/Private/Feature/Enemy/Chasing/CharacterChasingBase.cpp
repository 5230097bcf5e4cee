/*
 * Caches the mesh's animation instance when play begins, so Blueprints can read it without
 * repeating the cast.
 */
#include "Feature/Enemy/Chasing/CharacterChasingBase.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/Chasing/AnimInstanceChasingCharacter.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterChasingBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AnimInstanceChasing, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_FUNCTION(Class, GetAnimInstanceChasing, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

void ACharacterChasingBase::BeginPlay()
{
    Super::BeginPlay();
    const USkeletalMeshComponent* MeshComponent = GetMesh();
    // The result is null when there is no mesh or its instance is of another class, so readers
    // must check it.
    AnimInstanceChasing =
        MeshComponent ? Cast<UAnimInstanceChasingCharacter>(MeshComponent->GetAnimInstance()) : nullptr;
}
