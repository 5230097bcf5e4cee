/*
 * Hosts the guard bar widget above an enemy, sets its initial visibility at the start of play and,
 * if asked, turns it to face the player's camera at intervals.
 */
#include "Feature/Enemy/WidgetGuardPointComponent.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetGuardPointComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsVisibleOnBeginPlay, Edit);
    REFLECT_PROPERTY(Class, bIsRotateToPlayerCamera, Edit);
    REFLECT_PROPERTY(Class, RotateToPlayerCameraTickInterval, Edit);
}

UWidgetGuardPointComponent::UWidgetGuardPointComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Screen space is the default, and the tick rotates the component only in world space, so
    // turning to the camera also needs the space changed.
    Space = EWidgetSpace::Screen;
    DrawSize = FIntPoint(256, 32);
    Pivot = FVector2D(0.5, 1.0);
}

void UWidgetGuardPointComponent::BeginPlay()
{
    Super::BeginPlay();
    SetVisibility(bIsVisibleOnBeginPlay, true);
}

void UWidgetGuardPointComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                               FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    const APlayerCameraManager* Camera =
        GetWorld() ? UGameplayStatics::GetPlayerCameraManager(this, 0) : nullptr;
    if (!Camera || GetWidgetSpace() != EWidgetSpace::World || !bIsRotateToPlayerCamera)
    {
        return;
    }
    // The tick that reaches the interval only adds time; the next one turns. With an interval of
    // 0.25 and ticks of 0.125, every third tick rotates.
    if (RotateTimer < RotateToPlayerCameraTickInterval)
    {
        RotateTimer += DeltaTime;
        return;
    }
    SetWorldRotation((Camera->GetCameraLocation() - GetComponentLocation()).Rotation());
    RotateTimer = 0.0f;
}
