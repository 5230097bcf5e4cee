// UNotifyPlayerCameraDecorator ("Camera Decorator"): a window of a montage in which camera
// decorators (priority type Notify) sit on the player's camera.
//
// Rules a caller must know:
// - The player is the mesh's owner when that is the player, else the first local player (so an
//   enemy's montage can shape the player's camera); without a player or camera nothing happens.
// - Begin pushes through the provider interface (content's body first), end removes through it. The
//   entries of each caster are kept apart: two casters with overlapping windows each take back their
//   own entries at their end.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "Feature/Player/Notify/NotifyCameraDecoratorCasters.h"

class ACharacterPlayerBase;
class UPlayerCameraComponent;

class PRODUCTION_API UNotifyPlayerCameraDecorator : public UAnimNotifyState,
                                                    public IPlayerCameraDecoratorProviderInterface
{
    DECLARE_CLASS(UNotifyPlayerCameraDecorator, UAnimNotifyState)
public:
    int32 CameraDecoratorPriority = 0;
    // Before pushing, drop every entry whose delayed removal runs on the camera.
    bool bClearDelayRemoves = false;
    bool bUseCameraDecoratorSets = false;
    TArray<PlayerCameraDecoratorParams> CameraDecorators;
    TArray<PlayerCameraDecoratorParamsSet> CameraDecoratorSets;
    // The handles of the push being served (the last push, or the ones the end takes back).
    TArray<PlayerCameraDecoratorHandle> CameraDecoratorHandles;

    FString GetNotifyName() const override;
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    void AddCameraDecorators(UPlayerCameraComponent* CameraComponent) override;
    void RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent) override;

    // The player a camera notify on MeshComp acts on: the mesh's owner when it is the player, else
    // the first local player.
    static ACharacterPlayerBase* FindPlayer(const USkeletalMeshComponent* MeshComp);
    // Pushes through the provider interface and keeps the handles under MeshComp; a caster that
    // still had entries gives them back first.
    static void BeginForCaster(UObject& Notify, TArray<PlayerCameraDecoratorHandle>& Handles,
                               FNotifyCameraDecoratorCasters& Casters, USkeletalMeshComponent* MeshComp,
                               UPlayerCameraComponent& Camera);
    // Removes MeshComp's entries through the provider interface.
    static void EndForCaster(UObject& Notify, TArray<PlayerCameraDecoratorHandle>& Handles,
                             FNotifyCameraDecoratorCasters& Casters, USkeletalMeshComponent* MeshComp,
                             UPlayerCameraComponent& Camera);

    // The entries kept per caster.
    FNotifyCameraDecoratorCasters Casters;
};
