// The shape sources' component classes. UPrismatiscapeDrawComponent is their common base; the
// deform, wind and bubble bases register with their world's manager (APrismatiscapeManager) in
// the list of their kind. None of them ticks.
//
// Rules a caller must know:
// - Begin play calls ToggleDrawing(bDrawByDefault) (a content override runs instead of the native
//   body), then caches ActorScale: the Z of the owner's root component's world scale, 1.0
//   without a root.
// - ToggleDrawing(true) appends the component to its manager's list without checking; (false)
//   moves the list's last entry into the first entry that is this component. Nothing without a
//   manager. The base class's native body does nothing.
// - A fresh component is not visible (bIsVisible false) and contributes nothing until content
//   sets the flag, directly or in the manager's UpdateAllVisibilities.
// - GetDeformCapsules, GetWindCapsules and GetInteractionBubbles append to the arrays they are
//   given. For a content class they run its BP_Get... event with empty arrays and append each
//   array it returns; the native bases add nothing else.
#pragma once

#include "Components/ActorComponent.h"
#include "Math/Vector4.h"

class PRISMATISCAPE_API UPrismatiscapeDrawComponent : public UActorComponent
{
    DECLARE_CLASS(UPrismatiscapeDrawComponent, UActorComponent)
public:
    UPrismatiscapeDrawComponent();

    void BeginPlay() override;

    // Registers (true) or unregisters (false) with the manager of the component's world.
    void ToggleDrawing(bool bEnabled);

    bool bDrawByDefault = true;
    bool bIsVisible = false;
    float ActorScale = 1.0f;

protected:
    virtual void ToggleDrawing_Implementation(bool bEnabled) { (void)bEnabled; }

    // Appends the results of a content class's capsule event (none for a native class).
    void AppendContentCapsules(const TCHAR* EventName, TArray<FVector4>& StartLocationAndRadius,
                               TArray<FVector4>& EndLocationAndRadius,
                               TArray<FVector4>& StartVelocityAndStrength,
                               TArray<FVector4>& EndVelocityAndStrength);
};

class PRISMATISCAPE_API UPrismatiscapeDeformComponent : public UPrismatiscapeDrawComponent
{
    DECLARE_CLASS(UPrismatiscapeDeformComponent, UPrismatiscapeDrawComponent)
public:
    virtual void GetDeformCapsules(TArray<FVector4>& StartLocationAndRadius,
                                   TArray<FVector4>& EndLocationAndRadius,
                                   TArray<FVector4>& StartVelocityAndStrength,
                                   TArray<FVector4>& EndVelocityAndStrength);
    // Content only.
    void BP_GetDeformCapsules(TArray<FVector4>& StartLocationAndRadius,
                              TArray<FVector4>& EndLocationAndRadius,
                              TArray<FVector4>& StartVelocityAndStrength,
                              TArray<FVector4>& EndVelocityAndStrength)
    {
        (void)StartLocationAndRadius, (void)EndLocationAndRadius, (void)StartVelocityAndStrength,
            (void)EndVelocityAndStrength;
    }

protected:
    void ToggleDrawing_Implementation(bool bEnabled) override;
};

class PRISMATISCAPE_API UPrismatiscapeWindComponent : public UPrismatiscapeDrawComponent
{
    DECLARE_CLASS(UPrismatiscapeWindComponent, UPrismatiscapeDrawComponent)
public:
    virtual void GetWindCapsules(TArray<FVector4>& StartLocationAndRadius,
                                 TArray<FVector4>& EndLocationAndRadius,
                                 TArray<FVector4>& StartVelocityAndStrength,
                                 TArray<FVector4>& EndVelocityAndStrength);
    // Content only.
    void BP_GetWindCapsules(TArray<FVector4>& StartLocationAndRadius, TArray<FVector4>& EndLocationAndRadius,
                            TArray<FVector4>& StartVelocityAndStrength,
                            TArray<FVector4>& EndVelocityAndStrength)
    {
        (void)StartLocationAndRadius, (void)EndLocationAndRadius, (void)StartVelocityAndStrength,
            (void)EndVelocityAndStrength;
    }

protected:
    void ToggleDrawing_Implementation(bool bEnabled) override;
};

// A bubble at the bottom of its owner: centre the owner's root location lowered by
// ActorScale x HeightOffset, radius ActorScale x Radius, velocity the owner's, strength 1.0.
// Begin play takes HeightOffset from the owner's first capsule component (its unscaled half
// height) when it has one.
class PRISMATISCAPE_API UPrismatiscapeInteractionBubbleComponent : public UPrismatiscapeDrawComponent
{
    DECLARE_CLASS(UPrismatiscapeInteractionBubbleComponent, UPrismatiscapeDrawComponent)
public:
    void BeginPlay() override;

    virtual void GetInteractionBubbles(TArray<FVector4>& LocationAndRadius,
                                       TArray<FVector4>& VelocityAndStrength);
    // Content only.
    void BP_GetInteractionBubbles(TArray<FVector4>& LocationAndRadius, TArray<FVector4>& VelocityAndStrength)
    {
        (void)LocationAndRadius, (void)VelocityAndStrength;
    }

    float Radius = 100.0f;
    float HeightOffset = 0.0f;

protected:
    void ToggleDrawing_Implementation(bool bEnabled) override;
};
