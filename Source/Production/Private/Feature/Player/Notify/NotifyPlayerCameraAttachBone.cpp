/*
 * Attaches the player camera through its attach-bone controller for the span of a notify state and
 * adds camera decorators for the same span. NotifyBegin attaches and then calls BeginForCaster,
 * which calls back into AddCameraDecorators; NotifyEnd detaches and reaches RemoveCameraDecorators
 * through EndForCaster. CameraDecoratorHandles only carries handles between these calls, while
 * Casters keeps them for each mesh until its end.
 */
#include "Feature/Player/Notify/NotifyPlayerCameraAttachBone.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAttachBone.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecoratorRequests.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Notify/NotifyPlayerCameraDecorator.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPlayerCameraAttachBone, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Params, Edit);
    REFLECT_PROPERTY(Class, CameraDecoratorPriority, Edit);
    REFLECT_PROPERTY(Class, bClearDelayRemoves, Edit);
    REFLECT_PROPERTY(Class, bOverrideDefaultAttachBoneCameraDecorators, Edit);
    REFLECT_PROPERTY(Class, bUseCameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, CameraDecorators, Edit);
    REFLECT_PROPERTY(Class, CameraDecoratorSets, Edit);
    // The handles refer to decorators pushed at run time, so the field is transient and not
    // editable, unlike the settings above.
    REFLECT_PROPERTY(Class, CameraDecoratorHandles, CPF_BlueprintVisible | CPF_Transient);
    // Declares the interface whose Execute_ functions BeginForCaster and EndForCaster call on this
    // object.
    Class.Interface<IPlayerCameraDecoratorProviderInterface>();
}

FString UNotifyPlayerCameraAttachBone::GetNotifyName() const
{
    return TEXT("Camera Attach Bone");
}

void UNotifyPlayerCameraAttachBone::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                                float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    // FindPlayer falls back to the first player's character, so an animation on a mesh that no
    // player owns can also take the camera.
    const ACharacterPlayerBase* Player = UNotifyPlayerCameraDecorator::FindPlayer(MeshComp);
    UPlayerCameraComponent* Camera = Player ? Player->GetPlayerCameraComponent() : nullptr;
    if (!Camera)
    {
        return;
    }
    // Disabled camera updates hold back only the attachment; the decorators below are added either
    // way.
    if (!Camera->IsDisableCameraUpdate())
    {
        if (UPlayerCameraControllerAttachBone* AttachBone = Camera->GetCameraControllerAttachBone())
        {
            AttachBone->AttachCamera(Params);
        }
    }
    UNotifyPlayerCameraDecorator::BeginForCaster(*this, CameraDecoratorHandles, Casters, MeshComp, *Camera);
}

void UNotifyPlayerCameraAttachBone::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                              const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    const ACharacterPlayerBase* Player = UNotifyPlayerCameraDecorator::FindPlayer(MeshComp);
    UPlayerCameraComponent* Camera = Player ? Player->GetPlayerCameraComponent() : nullptr;
    if (!Camera)
    {
        return;
    }
    // Unlike the attachment, the detachment does not ask whether updates are disabled, so a camera
    // attached before they were switched off is still released.
    if (UPlayerCameraControllerAttachBone* AttachBone = Camera->GetCameraControllerAttachBone())
    {
        AttachBone->DetachCamera();
    }
    UNotifyPlayerCameraDecorator::EndForCaster(*this, CameraDecoratorHandles, Casters, MeshComp, *Camera);
}

void UNotifyPlayerCameraAttachBone::AddCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    if (!CameraComponent)
    {
        return;
    }
    // With the override flag off, the camera's own default decorators are used, and the false flag
    // with the empty list keeps this notify's sets out. The priority type and
    // CameraDecoratorPriority are the same in both cases.
    const TArray<PlayerCameraDecoratorData> Requests =
        bOverrideDefaultAttachBoneCameraDecorators
            ? PlayerCameraDecoratorRequests::Build(bUseCameraDecoratorSets, CameraDecorators, CameraDecoratorSets,
                                                   EPlayerCameraPriorityType::Notify, CameraDecoratorPriority)
            : PlayerCameraDecoratorRequests::Build(false, CameraComponent->GetDefaultAttachBoneCameraDecorators(), {},
                                                   EPlayerCameraPriorityType::Notify, CameraDecoratorPriority);
    // The assignment replaces whatever handles the field held, which is why BeginForCaster stores
    // them under the mesh straight after this call.
    CameraDecoratorHandles = PlayerCameraDecoratorRequests::Push(CameraComponent, Requests, bClearDelayRemoves);
}

void UNotifyPlayerCameraAttachBone::RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    if (!CameraComponent)
    {
        return;
    }
    // Works on the handles now in the field, so EndForCaster has to load those of the ending mesh
    // first. The reset afterwards keeps a second call from passing the same handles again.
    CameraComponent->RemoveCameraDecorators(CameraDecoratorHandles);
    CameraDecoratorHandles.Reset();
}
