// UNotifyHideMeshStateComponent: made on its owner by a hide-mesh window. It hides the owner and
// keeps its mesh ticking pose and bones while hidden; when the window ends before the montage,
// it waits for the montage's end on the mesh's anim instance, then restores the mesh's tick
// option and destroys itself. It never ticks.
#pragma once

#include "Components/ActorComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UAnimInstance;
class UAnimMontage;

class PRODUCTION_API UNotifyHideMeshStateComponent : public UActorComponent
{
    DECLARE_CLASS(UNotifyHideMeshStateComponent, UActorComponent)
public:
    UNotifyHideMeshStateComponent();
    explicit UNotifyHideMeshStateComponent(const FObjectInitializer& ObjectInitializer);

    // Hides the owner; the mesh's tick option is saved the first time only.
    void Hide(USkeletalMeshComponent* MeshComp);
    // Waits for the next montage end on the anim instance before restoring.
    void WaitForMontageEnd(UAnimInstance* AnimInstance);
    // Gives the mesh its tick option back and destroys the component.
    void Restore();

    // Any montage end on the watched anim instance.
    void OnMontageEnded(UAnimMontage* Montage, bool bInterrupted);

private:
    TWeakObjectPtr<USkeletalMeshComponent> Mesh;
    TWeakObjectPtr<UAnimInstance> WatchedAnimInstance;
    EVisibilityBasedAnimTickOption SavedTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPose;
    bool bSaved = false;
};
