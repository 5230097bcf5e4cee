/*
 * Drives a ghost that attacks on behalf of a player. It moves itself by the root motion of its
 * mesh and opens attack windows on its own trace components, but passes hits and damage results on
 * to GhostOwner and takes its team from there. InitGhost sets up that link. Once the owner is
 * gone, hits are dropped and the ghost has no team.
 */
#include "Feature/Combat/ShadowFlurryGhost.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/HitModel/AttackManagerComponent.h"
#include "Feature/HitModel/AttackTraceComponent.h"
#include "GameFramework/RootMotionSource.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_STRUCT(ShadowFlurrySkillData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ShadowSpawnDelay, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ShadowOffset, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AttackMontage, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(AShadowFlurryGhost, "/Script/Production")
{
    Class.Interface<IAttackableInterface>();
    Class.Interface<IGenericTeamAgentInterface>();
    REFLECT_PROPERTY(Class, AttackManagerComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, GetAttackMontage, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetSkeletonMesh, {},
                     FUNC_BlueprintEvent | FUNC_Event | FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

AShadowFlurryGhost::AShadowFlurryGhost()
{
    PrimaryActorTick.bCanEverTick = true;
    AttackManagerComp = CreateDefaultSubobject<UAttackManagerComponent>(FName(TEXT("AttackManagerComp")));
}

void AShadowFlurryGhost::InitGhost(ACharacterBase* InPlayer, const ShadowFlurrySkillData& InSkillData)
{
    GhostOwner = InPlayer;
    SkillData = InSkillData;
}

USkeletalMeshComponent* AShadowFlurryGhost::GetSkeletonMesh() const
{
    USkeletalMeshComponent* Result = nullptr;
    // A script version takes precedence. When the dispatch succeeds its result is returned even if
    // it is null, without falling back to the native implementation.
    if (DispatchScriptEventWithResult(this, TEXT("GetSkeletonMesh"), Result))
    {
        return Result;
    }
    return GetSkeletonMesh_Implementation();
}

void AShadowFlurryGhost::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    USkeletalMeshComponent* Mesh = GetSkeletonMesh();
    if (!Mesh || !Mesh->GetAnimInstance())
    {
        return;
    }
    // Consuming takes the root motion gathered so far, so each piece of it is applied once.
    const FRootMotionMovementParams RootMotion = Mesh->ConsumeRootMotion();
    if (!RootMotion.bHasRootMotion)
    {
        return;
    }
    // Mesh space is turned a quarter from actor space; the ghost covers half its montage's ground.
    const FVector MeshStep = FRotator(0.0, -90.0, 0.0).RotateVector(RootMotion.GetTranslation());
    // A mesh-space step of (0, 10, 0) turns into (10, 0, 0), and the ghost moves 5 units along its
    // facing. The offset uses the rotation from before this tick's turn, so it has to come before
    // SetActorRotation. Unlike the distance, the turn is applied in full.
    AddActorWorldOffset(GetActorQuat().RotateVector(MeshStep) * 0.5);
    SetActorRotation(GetActorQuat() * RootMotion.RootMotionTransform.GetRotation());
}

void AShadowFlurryGhost::EnableAttackCollision(FName SlotName, int32 WindowId,
                                               const DamageCalculation& Calculation,
                                               const FGameplayTagContainer& ShapeTags)
{
    // A slot without a trace component is ignored, here as well as when the window is closed.
    if (UAttackTraceComponent* Trace =
            AttackManagerComp ? AttackManagerComp->GetAttackComponent(SlotName) : nullptr)
    {
        Trace->OpenAttackWindow(WindowId, Calculation, ShapeTags);
    }
}

void AShadowFlurryGhost::DisableAttackCollision(FName SlotName, int32 WindowId)
{
    UAttackTraceComponent* Trace =
        AttackManagerComp ? AttackManagerComp->GetAttackComponent(SlotName) : nullptr;
    if (!Trace)
    {
        return;
    }
    // When closing reports false, the player gets a default-constructed DamageResult, so it still
    // hears about this window.
    if (!Trace->CloseAttackWindow(WindowId))
    {
        if (ACharacterBase* Player = GhostOwner.Get())
        {
            Player->OnDamageResult(DamageResult());
        }
    }
}

void AShadowFlurryGhost::OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation)
{
    if (ACharacterBase* Player = GhostOwner.Get())
    {
        // The player handles the hit as its own, with the calculation given when the window was
        // opened.
        Player->OnAttackTraceHit(HitResult, Calculation);
    }
}

FGenericTeamId AShadowFlurryGhost::GetGenericTeamId() const
{
    const ACharacterBase* Player = GhostOwner.Get();
    // Sharing the player's team makes team checks treat the ghost like its owner.
    return Player ? Player->GetGenericTeamId() : FGenericTeamId::NoTeam;
}
