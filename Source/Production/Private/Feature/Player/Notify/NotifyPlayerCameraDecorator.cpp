/*
 * Adds camera decorators to the player's camera for the span of a notify state and removes them at
 * its end. A notify object can be shared by several meshes, so the static BeginForCaster and
 * EndForCaster keep the handles of each mesh apart in Casters. Between them and the interface
 * methods, CameraDecoratorHandles serves as a hand-over slot: adding fills it, and removing reads
 * it. The attach-bone camera notify uses the same static functions with its own fields.
 */
#include "Feature/Player/Notify/NotifyPlayerCameraDecorator.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecoratorRequests.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPlayerCameraDecorator, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CameraDecoratorPriority, Edit);
    REFLECT_PROPERTY(Class, bClearDelayRemoves, Edit);
    REFLECT_PROPERTY(Class, bUseCameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, CameraDecorators, Edit);
    REFLECT_PROPERTY(Class, CameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, CameraDecoratorHandles, CPF_BlueprintVisible | CPF_Transient);
    Class.Interface<IPlayerCameraDecoratorProviderInterface>();
}

FString UNotifyPlayerCameraDecorator::GetNotifyName() const
{
    return TEXT("Camera Decorator");
}

// The mesh's owner is preferred; any other owner leads to the character of player index 0, so an
// enemy's animation can affect that player's camera. The result is null if neither is an
// ACharacterPlayerBase.
ACharacterPlayerBase* UNotifyPlayerCameraDecorator::FindPlayer(const USkeletalMeshComponent* MeshComp)
{
    if (!MeshComp)
    {
        return nullptr;
    }
    if (ACharacterPlayerBase* Owner = Cast<ACharacterPlayerBase>(MeshComp->GetOwner()))
    {
        return Owner;
    }
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(MeshComp, 0));
}

void UNotifyPlayerCameraDecorator::BeginForCaster(UObject& Notify, TArray<PlayerCameraDecoratorHandle>& Handles,
                                                  FNotifyCameraDecoratorCasters& Casters,
                                                  USkeletalMeshComponent* MeshComp, UPlayerCameraComponent& Camera)
{
    // Handles still stored for this mesh mean that an earlier begin had no matching end. Its
    // decorators are removed now, because storing the new handles would lose the last reference to
    // them.
    const TArray<PlayerCameraDecoratorHandle> Earlier = Casters.Take(MeshComp);
    if (!Earlier.IsEmpty())
    {
        Camera.RemoveCameraDecorators(Earlier);
    }
    // The interface call lets one helper serve different notify classes. Handles must be the very
    // array that the notify's AddCameraDecorators fills, since it is read right after this call.
    IPlayerCameraDecoratorProviderInterface::Execute_AddCameraDecorators(&Notify, &Camera);
    // The next mesh to begin overwrites the notify's field. If two meshes begin in turn, the field
    // holds the second one's handles and the first one's remain only in Casters.
    Casters.Store(MeshComp, Handles);
}

void UNotifyPlayerCameraDecorator::EndForCaster(UObject& Notify, TArray<PlayerCameraDecoratorHandle>& Handles,
                                                FNotifyCameraDecoratorCasters& Casters,
                                                USkeletalMeshComponent* MeshComp, UPlayerCameraComponent& Camera)
{
    // RemoveCameraDecorators takes no handles and reads the notify's field, so this mesh's handles
    // go there first. Without this step, the end of one mesh would remove the decorators of
    // whichever mesh began last.
    Handles = Casters.Take(MeshComp);
    IPlayerCameraDecoratorProviderInterface::Execute_RemoveCameraDecorators(&Notify, &Camera);
}

void UNotifyPlayerCameraDecorator::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                               float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    const ACharacterPlayerBase* Player = FindPlayer(MeshComp);
    // Without a player or a camera nothing is pushed and nothing is stored for the mesh.
    if (UPlayerCameraComponent* Camera = Player ? Player->GetPlayerCameraComponent() : nullptr)
    {
        BeginForCaster(*this, CameraDecoratorHandles, Casters, MeshComp, *Camera);
    }
}

void UNotifyPlayerCameraDecorator::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                             const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // The player is looked up afresh, since a notify shared by several meshes cannot keep a single
    // one from the begin.
    const ACharacterPlayerBase* Player = FindPlayer(MeshComp);
    if (UPlayerCameraComponent* Camera = Player ? Player->GetPlayerCameraComponent() : nullptr)
    {
        EndForCaster(*this, CameraDecoratorHandles, Casters, MeshComp, *Camera);
    }
}

void UNotifyPlayerCameraDecorator::AddCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    if (!CameraComponent)
    {
        return;
    }
    // Push returns the handles that RemoveCameraDecorators needs later. They replace the field's
    // contents, so earlier handles must already be stored elsewhere.
    CameraDecoratorHandles = PlayerCameraDecoratorRequests::Push(
        CameraComponent,
        PlayerCameraDecoratorRequests::Build(bUseCameraDecoratorSets, CameraDecorators, CameraDecoratorSets,
                                             EPlayerCameraPriorityType::Notify, CameraDecoratorPriority),
        bClearDelayRemoves);
}

void UNotifyPlayerCameraDecorator::RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    if (!CameraComponent)
    {
        return;
    }
    // Expects the field to hold the handles of the mesh that is ending, as EndForCaster arranges;
    // the reset leaves nothing behind for the next caller.
    CameraComponent->RemoveCameraDecorators(CameraDecoratorHandles);
    CameraDecoratorHandles.Reset();
}
