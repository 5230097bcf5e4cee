// APrismatiscapeManager: gathers, once per tick, the shapes of the registered draw components
// into flat arrays of FVector4 that a content subclass hands to materials.
//
// Each tick, in order: the base actor tick (the content's tick event), SetFollowLocationThisFrame,
// UpdateAllVisibilities, FlushAllArrays, GatherAllShapesFromRegisteredComponents, PostTick
// (content only), DrawDebugShapes. Each step but PostTick is an event with a native default that
// a content class may override.
//
// Rules a caller must know:
// - It can tick but starts with ticking off: content (its defaults or a call) switches it on.
//   While it does not tick the arrays keep what the last tick left.
// - Capsule arrays of one kind are parallel: entry i of each of the four describes capsule i
//   (X, Y, Z a world position or velocity, W a radius in cm or a strength). The bubble arrays
//   likewise. Each holds the shapes of this frame, in registration order, then emission order.
// - Components register through ToggleDrawing: enabling appends (a second enable lists it twice),
//   disabling moves the last entry into the first match's place. Ending play unregisters nothing;
//   the gather skips empty, dying and unreachable entries and those whose bIsVisible is false.
// - FlushAllArrays empties the ten arrays but keeps their storage, so a steady frame allocates
//   nothing.
// - DrawDebugShapes, with "pris.DebugShapes" on, draws every deformation and wind capsule from its
//   start to its end with its start radius, coloured by its start velocity and strength:
//   each component c becomes (c x 0.002 + 1) x 0.5 (-500..500 spans the range, strength is alpha).
//   Bubbles are not drawn.
#pragma once

#include "GameFramework/Actor.h"
#include "Math/Vector4.h"

class USceneComponent;
class UPrismatiscapeDeformComponent;
class UPrismatiscapeWindComponent;
class UPrismatiscapeInteractionBubbleComponent;

class PRISMATISCAPE_API APrismatiscapeManager : public AActor
{
    DECLARE_CLASS(APrismatiscapeManager, AActor)
public:
    APrismatiscapeManager();

    void Tick(float DeltaSeconds) override;

    // ---- Events: each dispatches to a content override, else runs the native body -------------
    void SetFollowLocationThisFrame();
    void UpdateAllVisibilities();
    void FlushAllArrays();
    void GatherAllShapesFromRegisteredComponents();
    // Content only.
    void PostTick();
    void DrawDebugShapes();

    // The colour of a capsule whose start velocity and strength are VelocityAndStrength.
    static FColor DebugShapeColor(const FVector4& VelocityAndStrength);

    USceneComponent* ComponentToFollow = nullptr;
    FVector FollowLocationThisFrame = FVector::ZeroVector;

    TArray<UPrismatiscapeDeformComponent*> DeformComponents;
    TArray<FVector4> CapsuleStartLocationAndRadius;
    TArray<FVector4> CapsuleEndLocationAndRadius;
    TArray<FVector4> CapsuleStartVelocityAndStrength;
    TArray<FVector4> CapsuleEndVelocityAndStrength;

    TArray<UPrismatiscapeWindComponent*> WindComponents;
    TArray<FVector4> WindCapsuleStartLocationAndRadius;
    TArray<FVector4> WindCapsuleEndLocationAndRadius;
    TArray<FVector4> WindCapsuleStartVelocityAndStrength;
    TArray<FVector4> WindCapsuleEndVelocityAndStrength;

    TArray<UPrismatiscapeInteractionBubbleComponent*> InteractionBubbleComponents;
    TArray<FVector4> InteractionBubbleLocationAndRadius;
    TArray<FVector4> InteractionBubbleVelocityAndStrength;

protected:
    virtual void SetFollowLocationThisFrame_Implementation();
    virtual void UpdateAllVisibilities_Implementation() {}
    virtual void FlushAllArrays_Implementation();
    virtual void GatherAllShapesFromRegisteredComponents_Implementation();
    virtual void DrawDebugShapes_Implementation();
};
