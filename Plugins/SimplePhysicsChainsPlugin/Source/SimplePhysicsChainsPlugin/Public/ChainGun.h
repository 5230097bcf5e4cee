// AChainGun: shoots a chain. Fire lays one AChainLink per fireTimer call along the gun's aim,
// testing each place for contact first; on contact the links are joined (the fixed link profile),
// the last one is anchored to what was touched (or to the world) by a constraint 1.5 times as hard
// to break, and the chain simulates, its first link held by the gun's owner. Retract takes the
// chain back from its far end, one link (and one constraint) per retractTimer call.
//
// Rules a caller must know:
// - The timers call GenerateALink and RemoveALink by name (bound at begin play) every
//   linkFiringTime / linkRetractingTime seconds of world time, catching up on missed periods.
// - The contact test is a sphere trace on the visibility channel (TraceTypeQuery1), radius
//   linkSpacing x linkScale.X, ignoring the gun; a blocking hit is contact.
// - Fire is refused only while retracting; during a shot it takes the gun's new aim and goes on
//   from the current count. Without linkMesh it records the aim and lays nothing.
// - A shot that reaches maxNumOfLinks without contact is taken back at once, never simulating.
// - A shot starts from no links and no contact: begin play and the end of a retraction put the
//   count and the contact back (ResetChain and the preview do too).
// - The preview (construction) shows the shot from where the gun stands, ending at the first
//   blocking hit that is not a physics body.
#pragma once

#include "Engine/HitResult.h"
#include "Engine/TimerHandle.h"
#include "GameFramework/Actor.h"
#include "TimerManager.h"

class AChainLink;
class UInstancedStaticMeshComponent;
class UPhysicsConstraintComponent;
class USceneComponent;
class USkeletalMesh;
class UStaticMesh;
template <class T> class TClassBuilder;

class SIMPLEPHYSICSCHAINSPLUGIN_API AChainGun : public AActor
{
    DECLARE_CLASS(AChainGun, AActor)
public:
    AChainGun();

    void BeginPlay() override;
    // The preview of the shot.
    void OnConstruction(const FTransform& Transform) override;

    void Fire();
    // Starts fireTimer (with linkMesh), leaving the shot as it is.
    void GenerateLinks();
    void GenerateALink();
    // Joins the links; with hitObject, anchors the last one to component (a primitive) or the world.
    void GenerateConstraints(bool hitObject, USceneComponent* component);
    void Simulate();
    void Retract();
    // Retracts without refusing Fire meanwhile.
    void RemoveLinks();
    void RemoveALink();
    // Clears the preview, measures the spacing, forgets the count and the contact and destroys the
    // links; constraints and timers are left as they are.
    void ResetChain();
    // The settings of a carrier (tensorScale is not used); the count starts again and the spacing
    // follows the new mesh, scale and offset.
    void Init(USkeletalMesh* linkType, FName bone, FVector scale, float offset, float breakingThreshold,
              float firingTime, float retractingTime, FVector tensorScale, int32 maxLinks);
    // The link at |i|; none for the smallest int32, out of range or destroyed.
    AChainLink* GetLink(int32 i) const;
    virtual void SetGravityEnabled(bool enabled);
    virtual void SetShadowsEnabled(bool enabled);

    bool IsFiring() const { return bFiring; }
    bool IsRetracting() const { return bRetracting; }

    static void RegisterReflection(TClassBuilder<AChainGun>& Class);

    USkeletalMesh* linkMesh = nullptr;
    UStaticMesh* tempVisualLinkMesh = nullptr;
    FName boneName = FName(TEXT("ChainLink"));
    int32 maxNumOfLinks = 150;
    float linkFiringTime = 0.0025f;
    float linkRetractingTime = 0.0025f;
    int32 currentNumberOfLinks = 0;
    bool hasContactedObject = false;
    FVector linkScale = FVector(0.1f, 0.1f, 0.1f);
    float additionalLinkOffset = 8.0f;
    bool bAllowChainToSnap = false;
    bool bRandomSnappingPoint = false;
    int32 numOfRandomSnappingPoints = 1;
    float linkBreakingThreshold = 75000000.0f;
    TArray<AChainLink*> allLinks;
    UInstancedStaticMeshComponent* tempVisualLinks = nullptr;
    TArray<UPhysicsConstraintComponent*> allPhysicsConstraints;

private:
    // linkSpacing again from linkMesh, linkScale and additionalLinkOffset (clamped, written back).
    void UpdateLinkSpacing();
    // The contact test at Location; true on a blocking hit.
    bool TestContact(const FVector& Location, FHitResult& OutHit) const;
    // fireTimer (or retractTimer) looping every Seconds, its first call one period later.
    void StartTimer(FTimerHandle& Timer, const FTimerDynamicDelegate& Delegate, float Seconds);
    void DestroyLinks();

    float linkSpacing = 0.0f;
    bool bFiring = false;
    bool bRetracting = false;
    FVector fireOrigin = FVector::ZeroVector;
    FVector fireDirection = FVector::ZeroVector;
    FRotator fireRotation = FRotator::ZeroRotator;
    FTimerHandle fireTimer;
    FTimerHandle retractTimer;
    FTimerDynamicDelegate fireTimerDelegate;
    FTimerDynamicDelegate retractTimerDelegate;
};
