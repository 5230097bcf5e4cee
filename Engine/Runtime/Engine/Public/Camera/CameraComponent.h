// UCameraComponent: a point of view on a scene component: its world location and rotation, a
// horizontal field of view and an aspect ratio. A view target's CalcCamera uses the first active
// camera component of the actor.
#pragma once

#include "Camera/CameraTypes.h"
#include "Components/SceneComponent.h"

template <class T> class TClassBuilder;

class ENGINE_API UCameraComponent : public USceneComponent
{
    DECLARE_CLASS(UCameraComponent, USceneComponent)
public:
    UCameraComponent();
    explicit UCameraComponent(const FObjectInitializer& ObjectInitializer);

    // Degrees, horizontal.
    float FieldOfView = 90.0f;
    float AspectRatio = 1.777778f;
    bool bConstrainAspectRatio = false;
    // Takes the owning pawn's control rotation as its world rotation each view.
    bool bUsePawnControlRotation = false;

    void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
    void SetAspectRatio(float InAspectRatio) { AspectRatio = InAspectRatio; }
    virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);

    static void RegisterReflection(TClassBuilder<UCameraComponent>& Class);
};
