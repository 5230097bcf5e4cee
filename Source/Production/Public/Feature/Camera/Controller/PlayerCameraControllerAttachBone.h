// UPlayerCameraControllerAttachBone: lets an animation carry the camera on a bone of the player's
// mesh for a cinematic move; active while the camera rides the bone.
//
// Rules a caller must know:
// - AttachCamera is refused (false) while the camera update is disabled or without a player
//   controller. While attached the camera has no parent: each update aims its relative (now world)
//   targets at the bone with the request's offsets, asks for the look input to be ignored and makes
//   the control rotation follow the camera (roll 0, pitch within the hard limit). A bone the mesh
//   does not have leaves both targets at zero.
// - DetachCamera gives the camera back to the spring arm's end keeping its world transform, points
//   the owner's movement forward and, when the request asks for it, rotates the view back to the
//   control rotation saved at attaching through the rotate-toward controller.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Math/Rotator.h"

class PRODUCTION_API UPlayerCameraControllerAttachBone : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerAttachBone, UPlayerCameraControllerBase)
public:
    // The camera rides the bone.
    bool bAttached = false;
    // The control rotation at the moment of attaching.
    FRotator SavedControlRotation = FRotator::ZeroRotator;
    // The request being served.
    PlayerCameraAttachBoneParams Params;

    // Starts riding the bone of InParams; false when refused.
    bool AttachCamera(const PlayerCameraAttachBoneParams& InParams);
    // Gives the camera back to the spring arm; nothing while it does not ride a bone.
    void DetachCamera();

    void Update(float DeltaTime) override;
    bool IsActive() const override;
};
