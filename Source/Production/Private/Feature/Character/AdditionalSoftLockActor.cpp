/*
 * Registers the soft-lock actor's callable functions and gives the actor a plain scene component
 * as root, so that it has a transform to attach by.
 */
#include "Feature/Character/AdditionalSoftLockActor.h"

#include "Components/SceneComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AAdditionalSoftLockActor, "/Script/Production")
{
    REFLECT_FUNCTION(Class, SetOwnerCharacter, {"InOwnerCharacter"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetOwnerCharacter, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetIsActive, {"bInActive"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetShowDebug, {"bInShowDebug"}, FUNC_BlueprintCallable);
}

AAdditionalSoftLockActor::AAdditionalSoftLockActor()
{
    // A root to attach to the owner's mesh socket.
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

// Delegates to the default constructor, so the root is created the same way whichever constructor
// is used.
AAdditionalSoftLockActor::AAdditionalSoftLockActor(const FObjectInitializer& ObjectInitializer)
    : AAdditionalSoftLockActor()
{
    (void)ObjectInitializer;
}
