/*
 * Lands a hit on the first player at a moment of an animation, without any trace. It builds a hit
 * result at the player's capsule and hands it, with the damage data, either to the player or to an
 * attacker found by actor tag. The damage comes from the notify itself unless DamageTag selects an
 * entry of the attacker.
 */
#include "Feature/NarrativeBehavior/Cutscene/NotifyCutsceneAttack.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/NotifyMontage.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyCutsceneAttack, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, OwnerTag, Edit);
    REFLECT_PROPERTY(Class, DamageTag, Edit);
    REFLECT_PROPERTY(Class, DamageCalculationOverrideContext, Edit);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
    REFLECT_FUNCTION(Class, HasValidDamageTag, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

FString UNotifyCutsceneAttack::GetNotifyName() const
{
    return TEXT("Notify Event Attack");
}

void UNotifyCutsceneAttack::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                   const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    const AActor* MeshOwner = MeshComp ? MeshComp->GetOwner() : nullptr;
    UWorld* World = MeshOwner ? MeshOwner->GetWorld() : nullptr;
    ACharacterPlayerBase* Player =
        World ? Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0)) : nullptr;
    if (!Player)
    {
        return;
    }
    const FHitResult Hit(Player, Player->GetCapsuleComponent(), Player->GetActorLocation(),
                         FVector::ZeroVector);
    ::DamageCalculation Damage = DamageCalculation;
    // Works on the local copy, so the data stored in the notify stays unchanged between uses.
    Damage.HitTags.AddTag(TAG_Developer_Attack_CutsceneDamageEvent);
    if (!OwnerTag.IsValid())
    {
        Player->OnAttackTraceHit(Hit, Damage);
        return;
    }
    TArray<AActor*> Owners;
    UGameplayStatics::GetAllActorsWithTag(World, OwnerTag.GetTagName(), Owners);
    // Only the first actor found attacks, and the search promises no order, so the tag identifies
    // an attacker clearly only when a single actor carries it.
    IAttackableInterface* Attacker = Owners.Num() > 0 ? Cast<IAttackableInterface>(Owners[0]) : nullptr;
    if (!Attacker)
    {
        return;
    }
    if (HasValidDamageTag())
    {
        Damage = Attacker->GetDamageCalculation(DamageTag, DamageCalculationOverrideContext);
    }
    // Set after the damage may have been replaced as a whole; any earlier, the assignment above
    // would overwrite it.
    Damage.SourceAnimation = GetNotifyMontage(MeshComp, Animation, EventReference);
    Attacker->OnAttackTraceHit(Hit, Damage);
}
