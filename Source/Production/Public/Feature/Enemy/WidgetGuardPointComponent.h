// UWidgetGuardPointComponent: the widget component that carries an enemy's guard-point bar. In
// World space it turns toward the player's camera, at most once per
// RotateToPlayerCameraTickInterval; in the default Screen space it never turns.
#pragma once

#include "Components/WidgetComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetGuardPointComponent : public UWidgetComponent
{
    DECLARE_CLASS(UWidgetGuardPointComponent, UWidgetComponent)
public:
    UWidgetGuardPointComponent();

    // Visibility given at begin play (children too).
    bool bIsVisibleOnBeginPlay = false;
    bool bIsRotateToPlayerCamera = true;
    // Seconds between two turns.
    float RotateToPlayerCameraTickInterval = 0.1f;

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    // Seconds since the last turn.
    float RotateTimer = 0.0f;
};
