// UActorSmoothRotationComponent: turns its actor smoothly toward a wanted rotation at an
// interpolation speed until it is within a tenth of a degree on every axis.
// Characters create it in their constructor; it ticks only while a rotation runs.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Math/Rotator.h"

class PRODUCTION_API UActorSmoothRotationComponent : public UActorComponent
{
    DECLARE_CLASS(UActorSmoothRotationComponent, UActorComponent)
public:
    UActorSmoothRotationComponent();
    explicit UActorSmoothRotationComponent(const FObjectInitializer& ObjectInitializer);

    // The speed of a request that gives none (a speed not above 1.1920929e-7).
    float DefaultSmoothRotationSpeed = 5.0f;

    void SmoothRotateTo(const FRotator& Rotation, float Speed);
    void StopSmoothRotation();
    bool IsRotating() const { return IsComponentTickEnabled(); }
    float GetCurrentSpeed() const { return CurrentSpeed; }
    const FRotator& GetTargetRotation() const { return TargetRotation; }

    void InitializeComponent() override;
    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    float CurrentSpeed = 0.0f;
    FRotator TargetRotation = FRotator::ZeroRotator;
};
