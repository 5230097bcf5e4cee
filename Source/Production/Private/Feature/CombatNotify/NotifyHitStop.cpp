/*
 * Registers this notify state with a character when its window in the animation begins and removes
 * it when the window ends. NotifyBegin and NotifyEnd each find the character through TargetOf, so
 * the pair balances only if both reach the same one. Nothing here reads the config fields; the
 * character is given the whole object.
 */
#include "Feature/CombatNotify/NotifyHitStop.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyHitStop, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bUseCustomConfig, Edit);
    REFLECT_PROPERTY(Class, ConfigTag, Edit);
    REFLECT_PROPERTY(Class, CustomConfig, Edit);
    REFLECT_PROPERTY(Class, bOwnedByPlayer, Edit);
}

FString UNotifyHitStop::GetNotifyName() const
{
    return TEXT("Hit Stop");
}

ACharacterBase* UNotifyHitStop::TargetOf(const USkeletalMeshComponent* MeshComp) const
{
    if (!MeshComp)
    {
        return nullptr;
    }
    if (bOwnedByPlayer)
    {
        // Picks the first local player whatever mesh plays the animation; the lookup goes through
        // the mesh's world, hence the check.
        return MeshComp->GetWorld() ? Cast<ACharacterBase>(UGameplayStatics::GetPlayerCharacter(MeshComp, 0))
                                    : nullptr;
    }
    return Cast<ACharacterBase>(MeshComp->GetOwner());
}

void UNotifyHitStop::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                 float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterBase* Target = TargetOf(MeshComp))
    {
        Target->AddNotifyState(this);
    }
}

void UNotifyHitStop::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                               const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterBase* Target = TargetOf(MeshComp))
    {
        // The target is looked up afresh, as NotifyBegin stores none.
        Target->RemoveNotifyState(this);
    }
}
