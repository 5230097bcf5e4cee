/*
 * Hides the owning actor while its skeletal mesh keeps animating, then puts the mesh's tick option
 * back. Hide saves the option and forces full pose updates, WaitForMontageEnd subscribes to the
 * anim instance, and the end event leads to Restore. Restore finishes by destroying the component,
 * so each instance serves one hide.
 */
#include "Feature/CombatNotify/Motion/NotifyHideMeshStateComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyHideMeshStateComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnMontageEnded, {"Montage", "bInterrupted"});
}

UNotifyHideMeshStateComponent::UNotifyHideMeshStateComponent()
    : UNotifyHideMeshStateComponent(FObjectInitializer::Get())
{
}

UNotifyHideMeshStateComponent::UNotifyHideMeshStateComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = false;
}

void UNotifyHideMeshStateComponent::Hide(USkeletalMeshComponent* MeshComp)
{
    if (AActor* Owner = GetOwner())
    {
        Owner->SetActorHiddenInGame(true);
    }
    if (!MeshComp)
    {
        return;
    }
    // Only the first call saves; a second Hide would otherwise record the forced option as the one
    // to restore.
    if (!bSaved)
    {
        Mesh = MeshComp;
        SavedTickOption = MeshComp->VisibilityBasedAnimTickOption;
        bSaved = true;
    }
    MeshComp->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
}

void UNotifyHideMeshStateComponent::WaitForMontageEnd(UAnimInstance* AnimInstance)
{
    if (!AnimInstance)
    {
        // With nothing to wait for, the cleanup runs at once instead of leaving the component
        // waiting.
        Restore();
        return;
    }
    WatchedAnimInstance = AnimInstance;
    AnimInstance->OnMontageEnded.AddUniqueDynamic(this, &UNotifyHideMeshStateComponent::OnMontageEnded);
}

void UNotifyHideMeshStateComponent::OnMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    // The montage is not compared, so the first one to end on this anim instance triggers the
    // restore.
    Restore();
}

void UNotifyHideMeshStateComponent::Restore()
{
    if (UAnimInstance* AnimInstance = WatchedAnimInstance.Get())
    {
        AnimInstance->OnMontageEnded.RemoveDynamic(this, &UNotifyHideMeshStateComponent::OnMontageEnded);
    }
    WatchedAnimInstance.Reset();
    if (USkeletalMeshComponent* MeshComp = Mesh.Get(); MeshComp && bSaved)
    {
        MeshComp->VisibilityBasedAnimTickOption = SavedTickOption;
    }
    bSaved = false;
    DestroyComponent();
}
