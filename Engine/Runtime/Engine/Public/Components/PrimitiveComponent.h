// UPrimitiveComponent: a scene component with collision settings (enabled state, object type,
// a response per channel, a named profile) and overlap events.
//
// Rules a caller must know:
// - SetCollisionProfileName applies a profile of UCollisionProfile; an unknown name is logged and
//   changes nothing. Changing a single response or the object type afterwards makes the profile
//   "Custom", as the engine does.
// - The layer does not detect overlaps by itself yet: code (or a future scene query) reports them
//   with BeginComponentOverlap / EndComponentOverlap, which keep the overlap lists of both
//   components and broadcast the component and actor events once per pair.
// - Overlap events are sent only when both components generate overlap events and query
//   collision is enabled on both.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"

class UPrimitiveComponent;
template <class T> class TClassBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*,
                                             OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*,
                                             OtherComp, int32, OtherBodyIndex, bool, bFromSweep,
                                             const FHitResult&, SweepResult);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*,
                                              OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*,
                                              OtherComp, int32, OtherBodyIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FComponentHitSignature, UPrimitiveComponent*, HitComponent,
                                              AActor*, OtherActor, UPrimitiveComponent*, OtherComp, FVector,
                                              NormalImpulse, const FHitResult&, Hit);

// One overlapping component.
struct FOverlapInfo
{
    TWeakObjectPtr<UPrimitiveComponent> Component;
    int32 BodyIndex = INDEX_NONE;
};

class UPrimitiveComponent : public USceneComponent
{
    DECLARE_CLASS(UPrimitiveComponent, USceneComponent)
public:
    UPrimitiveComponent();
    explicit UPrimitiveComponent(const FObjectInitializer& ObjectInitializer);

    FComponentBeginOverlapSignature OnComponentBeginOverlap;
    FComponentEndOverlapSignature OnComponentEndOverlap;
    FComponentHitSignature OnComponentHit;

    // ---- Collision settings -------------------------------------------------------------------
    void SetCollisionEnabled(ECollisionEnabled::Type NewType);
    ECollisionEnabled::Type GetCollisionEnabled() const;
    bool IsCollisionEnabled() const { return GetCollisionEnabled() != ECollisionEnabled::NoCollision; }
    bool IsQueryCollisionEnabled() const { return CollisionEnabledHasQuery(GetCollisionEnabled()); }
    bool IsPhysicsCollisionEnabled() const { return CollisionEnabledHasPhysics(GetCollisionEnabled()); }
    void SetCollisionObjectType(ECollisionChannel Channel);
    ECollisionChannel GetCollisionObjectType() const { return ObjectType; }
    void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
    void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
    void SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses);
    ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const;
    const FCollisionResponseContainer& GetCollisionResponseToChannels() const { return Responses; }
    void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
    FName GetCollisionProfileName() const { return CollisionProfileName; }
    void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
    {
        bGenerateOverlapEvents = bInGenerateOverlapEvents;
    }
    bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
    void SetNotifyRigidBodyCollision(bool bNewNotifyRigidBodyCollision)
    {
        bNotifyRigidBodyCollision = bNewNotifyRigidBodyCollision;
    }
    bool CanCharacterStepUp(class APawn* Pawn) const
    {
        (void)Pawn;
        return bCanCharacterStepUpOn;
    }

    bool bCanCharacterStepUpOn = true;
    bool bNotifyRigidBodyCollision = false;
    bool bReceivesDecals = true;
    bool bCastDynamicShadow = true;
    bool bRenderCustomDepth = false;
    int32 CustomDepthStencilValue = 0;
    void SetRenderCustomDepth(bool bValue) { bRenderCustomDepth = bValue; }
    void SetCustomDepthStencilValue(int32 Value) { CustomDepthStencilValue = Value; }

    // ---- Overlaps -----------------------------------------------------------------------------
    // Records the overlap of this component with Other (both ways) and broadcasts the begin
    // events; nothing when they already overlap or either side does not generate overlap events.
    void BeginComponentOverlap(UPrimitiveComponent* OtherComp, int32 OtherBodyIndex = INDEX_NONE,
                               bool bFromSweep = false, const FHitResult& SweepResult = FHitResult());
    void EndComponentOverlap(UPrimitiveComponent* OtherComp, int32 OtherBodyIndex = INDEX_NONE);
    // Ends every overlap of this component (when it loses query collision or leaves the world).
    void ClearComponentOverlaps();
    bool IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const;
    bool IsOverlappingActor(const AActor* Other) const;
    void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const;
    void GetOverlappingActors(TArray<AActor*>& OverlappingActors,
                              TSubclassOf<AActor> ClassFilter = nullptr) const;
    const TArray<FOverlapInfo>& GetOverlapInfos() const { return OverlappingComponents; }
    // Reports a blocking hit: broadcasts OnComponentHit here and on the other component.
    void DispatchBlockingHit(UPrimitiveComponent* OtherComp, const FHitResult& Hit,
                             FVector NormalImpulse = FVector::ZeroVector);

    void OnUnregister() override;
    void BeginDestroy() override;

    static void RegisterReflection(TClassBuilder<UPrimitiveComponent>& Class);

protected:
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer Responses;
    FName CollisionProfileName;
    bool bGenerateOverlapEvents = true;

private:
    void AddOverlap(UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
    bool RemoveOverlap(UPrimitiveComponent* OtherComp);
    bool HasOtherOverlapWithActor(const AActor* OtherActor, const UPrimitiveComponent* Except) const;

    TArray<FOverlapInfo> OverlappingComponents;
};
