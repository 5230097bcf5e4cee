// UNotifyPlayerCameraAttachBone ("Camera Attach Bone"): a window of a montage in which the player's
// camera rides a bone of the player's mesh, with camera decorators (priority type Notify) on.
//
// Rules a caller must know:
// - The player is found as for the camera-decorator notify. Begin attaches unless the camera's
//   update is off; a refused attach still pushes the decorators. End detaches, then removes.
// - Without the override the camera component's DefaultAttachBoneCameraDecorators are pushed, with
//   this notify's priority; with it, the notify's own sets or list.
// - Each caster's entries are kept apart, as for the camera-decorator notify.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Feature/Player/Notify/NotifyCameraDecoratorCasters.h"

class UPlayerCameraComponent;

class PRODUCTION_API UNotifyPlayerCameraAttachBone : public UAnimNotifyState,
                                                     public IPlayerCameraDecoratorProviderInterface
{
    DECLARE_CLASS(UNotifyPlayerCameraAttachBone, UAnimNotifyState)
public:
    PlayerCameraAttachBoneParams Params;
    int32 CameraDecoratorPriority = 0;
    bool bClearDelayRemoves = false;
    bool bOverrideDefaultAttachBoneCameraDecorators = false;
    bool bUseCameraDecoratorSets = false;
    TArray<PlayerCameraDecoratorParams> CameraDecorators;
    TArray<PlayerCameraDecoratorParamsSet> CameraDecoratorSets;
    TArray<PlayerCameraDecoratorHandle> CameraDecoratorHandles;

    FString GetNotifyName() const override;
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    void AddCameraDecorators(UPlayerCameraComponent* CameraComponent) override;
    void RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent) override;

    FNotifyCameraDecoratorCasters Casters;
};
