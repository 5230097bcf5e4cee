/*
 * Base actor for spawners that allows ticking and reflects two properties: CharacterClasses,
 * editable by designers, and Characters, transient runtime state that is not saved.
 */
#include "Feature/Encounter/Pool/CharacterSpawnerBase.h"

#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterSpawnerBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterClasses, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Characters, CPF_BlueprintVisible | CPF_Transient);
}

ACharacterSpawnerBase::ACharacterSpawnerBase() : ACharacterSpawnerBase(FObjectInitializer::Get()) {}

ACharacterSpawnerBase::ACharacterSpawnerBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
}
