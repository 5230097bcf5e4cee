/*
 * Fills in a view description from a camera component's transform and lens settings. The settings
 * are read each time GetCameraView runs, so a change shows in the next view asked for. Asking for
 * a view can also turn the component itself, when it follows its pawn's control rotation.
 */
#include "Camera/CameraComponent.h"

#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCameraComponent, "/Script/Engine")
{
    UCameraComponent::RegisterReflection(Class);
}

void UCameraComponent::RegisterReflection(TClassBuilder<UCameraComponent>& Class)
{
    REFLECT_PROPERTY(Class, FieldOfView, CPF_Edit);
    REFLECT_PROPERTY(Class, AspectRatio, CPF_Edit);
    REFLECT_PROPERTY(Class, bConstrainAspectRatio, CPF_Edit);
    REFLECT_PROPERTY(Class, bUsePawnControlRotation, CPF_Edit);
    REFLECT_FUNCTION(Class, SetFieldOfView, {"InFieldOfView"});
    REFLECT_FUNCTION(Class, SetAspectRatio, {"InAspectRatio"});
}

UCameraComponent::UCameraComponent()
{
    bAutoActivate = true;
}

UCameraComponent::UCameraComponent(const FObjectInitializer& ObjectInitializer)
    : USceneComponent(ObjectInitializer)
{
    bAutoActivate = true;
}

void UCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
    (void)DeltaTime;
    if (bUsePawnControlRotation)
    {
        if (const APawn* Pawn = Cast<APawn>(GetOwner()))
        {
            if (Pawn->GetController())
            {
                // Done before the transform is read below, so the returned view already has the
                // control rotation; without a controller the component keeps its own.
                SetWorldRotation(Pawn->GetControlRotation());
            }
        }
    }
    DesiredView.Location = GetComponentLocation();
    DesiredView.Rotation = GetComponentRotation();
    DesiredView.FOV = FieldOfView;
    DesiredView.AspectRatio = AspectRatio;
    DesiredView.bConstrainAspectRatio = bConstrainAspectRatio;
}
