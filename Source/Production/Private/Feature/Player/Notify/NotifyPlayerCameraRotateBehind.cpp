/*
 * Triggers the camera's rotate-behind controller when a notify state begins and cancels it when
 * the state ends. FindActingPlayer decides at both ends whose camera is meant: that of the player
 * who owns the mesh, or of the player whom the owning enemy is attacking. The notify stores
 * nothing between the two calls, and each step does nothing if the player, camera or controller is
 * absent.
 */
#include "Feature/Player/Notify/NotifyPlayerCameraRotateBehind.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPlayerCameraRotateBehind, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Params, Edit);
    REFLECT_PROPERTY(Class, bIgnoreAutoRotateSetting, Edit);
}

UNotifyPlayerCameraRotateBehind::UNotifyPlayerCameraRotateBehind()
{
    // Starting values for the editable Params. The speed of 2.0 and the threshold of 10.0 are
    // filled in although the override flags beside them start as false.
    Params.bOverrideRotateSpeed = false;
    Params.RotateSpeed = 2.0f;
    Params.bRotatePitch = false;
    Params.bDisableMovementInput = true;
    Params.bOverrideInputInterruptMagnitude = false;
    Params.InputInterruptMagnitudeThreshold = 10.0f;
    Params.RotatePercentage = 0.0f;
}

ACharacterPlayerBase* UNotifyPlayerCameraRotateBehind::FindActingPlayer(const USkeletalMeshComponent* MeshComp) const
{
    // The game setting is tested before any owner: with automatic rotation off, the result is null
    // for players and enemies alike. Without a game instance there is no setting to respect and
    // the search goes on. bIgnoreAutoRotateSetting skips the test altogether.
    if (!bIgnoreAutoRotateSetting)
    {
        const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
        if (GameInstance && !GameInstance->IsAutoRotateCamera())
        {
            return nullptr;
        }
    }
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Owner))
    {
        return Player;
    }
    // An enemy's animation acts on the player it is attacking. No target, or a target that is not
    // a player, gives null, and so does an owner of any other kind.
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Owner);
    return Enemy ? Cast<ACharacterPlayerBase>(Enemy->AttackingTargetActor.Get()) : nullptr;
}

void UNotifyPlayerCameraRotateBehind::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                                  float TotalDuration,
                                                  const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    const ACharacterPlayerBase* Player = FindActingPlayer(MeshComp);
    const UPlayerCameraComponent* Camera = Player ? Player->GetPlayerCameraComponent() : nullptr;
    // The chain of null checks lets a refusal by FindActingPlayer, a missing camera and a missing
    // controller all end the same way, with no rotation started.
    if (UPlayerCameraControllerRotateBehind* RotateBehind = Camera ? Camera->GetCameraControllerRotateBehind() : nullptr)
    {
        RotateBehind->TriggerRotateBehind(Params, false);
    }
}

void UNotifyPlayerCameraRotateBehind::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // No player is kept from the begin: the cancellation goes to whomever FindActingPlayer names
    // at this moment, under the same settings check.
    const ACharacterPlayerBase* Player = FindActingPlayer(MeshComp);
    const UPlayerCameraComponent* Camera = Player ? Player->GetPlayerCameraComponent() : nullptr;
    if (UPlayerCameraControllerRotateBehind* RotateBehind = Camera ? Camera->GetCameraControllerRotateBehind() : nullptr)
    {
        RotateBehind->CancelRotateBehind();
    }
}
