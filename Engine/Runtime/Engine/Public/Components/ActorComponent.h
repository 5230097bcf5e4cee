// UActorComponent: a piece of behaviour owned by an actor (its outer), with registration,
// activation, begin-play / end-play and its own tick function.
//
// Rules a caller must know:
// - A component made with NewObject(Actor) or CreateDefaultSubobject joins its owner's component
//   list at once. It takes part in the world once registered: default subobjects are registered
//   when the actor spawns; a component made later needs RegisterComponent(), which also
//   initialises it and begins play when its owner already has.
// - Its tick (PrimaryComponentTick, TG_DuringPhysics by default) is registered at begin play;
//   it runs after the owner actor's tick in the same group, with the owner's CustomTimeDilation.
// - Activate/Deactivate switch the tick on and off and broadcast OnComponentActivated /
//   OnComponentDeactivated. bAutoActivate components activate when their owner initialises.
// - DestroyComponent ends play (Destroyed), unregisters, leaves the owner and marks the component
//   as garbage; memory is freed at the end of the frame.
// - CreationMethod says who made the component; the maker sets it (NewObject leaves Native).
//   AActor::RerunConstructionScripts destroys the UserConstructionScript ones before the
//   construction step runs again.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

class AActor;
class UNetConnection;
class UActorComponent;
class UWorld;
template <class T> class TClassBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorComponentActivatedSignature, UActorComponent*, Component,
                                             bool, bReset);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorComponentDeactivateSignature, UActorComponent*, Component);

// Who made a component: its actor class's constructor, the class's component list in content, the
// actor's construction step, or an edit of one placed actor.
enum class EComponentCreationMethod : uint8
{
    Native,
    SimpleConstructionScript,
    UserConstructionScript,
    Instance,
};
DECLARE_ENUM(EComponentCreationMethod)

class ENGINE_API UActorComponent : public UObject
{
    DECLARE_CLASS(UActorComponent, UObject)
public:
    UActorComponent();
    explicit UActorComponent(const FObjectInitializer& ObjectInitializer);

    // ---- Settings -----------------------------------------------------------------------------
    FActorComponentTickFunction PrimaryComponentTick;
    TArray<FName> ComponentTags;
    bool bAutoActivate = false;
    bool bAutoRegister = true;
    bool bWantsInitializeComponent = false;
    bool bReplicates = false;
    EComponentCreationMethod CreationMethod = EComponentCreationMethod::Native;

    FActorComponentActivatedSignature OnComponentActivated;
    FActorComponentDeactivateSignature OnComponentDeactivated;

    // ---- Owner and world ----------------------------------------------------------------------
    AActor* GetOwner() const;
    template <class T> T* GetOwner() const { return Cast<T>(GetOwner()); }
    UWorld* GetWorld() const override;
    // The owner's net mode.
    ENetMode GetNetMode() const;
    ENetRole GetOwnerRole() const;
    bool GetIsReplicated() const { return bReplicates; }
    void SetIsReplicated(bool bShouldReplicate) { bReplicates = bShouldReplicate; }
    void SetIsReplicatedByDefault(bool bNewReplicates) { bReplicates = bNewReplicates; }
    bool ComponentHasTag(FName Tag) const;
    // The server's net driver calls this in every replication pass of a channel that carries the
    // component (Connection is the client's end of the server), before comparing its properties.
    virtual void PreReplication(UNetConnection& /*Connection*/) {}

    // ---- Registration -------------------------------------------------------------------------
    void RegisterComponent();
    void UnregisterComponent();
    void RegisterComponentWithWorld(UWorld* InWorld);
    bool IsRegistered() const { return bRegistered; }
    virtual void OnRegister();
    virtual void OnUnregister();

    // ---- Lifecycle ----------------------------------------------------------------------------
    virtual void InitializeComponent();
    virtual void UninitializeComponent();
    bool HasBeenInitialized() const { return bHasBeenInitialized; }
    virtual void BeginPlay();
    virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
    bool HasBegunPlay() const { return bHasBegunPlay; }
    virtual void TickComponent(float DeltaTime, ELevelTick TickType,
                               FActorComponentTickFunction* ThisTickFunction);

    // Called by DestroyComponent after end play.
    virtual void OnComponentDestroyed(bool bDestroyingHierarchy);
    virtual void DestroyComponent(bool bPromoteChildren = false);
    void K2_DestroyComponent(UObject* Object)
    {
        (void)Object;
        DestroyComponent();
    }
    bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

    // ---- Activation ---------------------------------------------------------------------------
    virtual void Activate(bool bReset = false);
    virtual void Deactivate();
    void SetActive(bool bNewActive, bool bReset = false);
    void ToggleActive() { SetActive(!IsActive()); }
    bool IsActive() const { return bIsActive; }
    void SetAutoActivate(bool bNewAutoActivate) { bAutoActivate = bNewAutoActivate; }
    // Whether Activate would change anything (true while inactive).
    virtual bool ShouldActivate() const { return !bIsActive; }

    // ---- Tick ---------------------------------------------------------------------------------
    void SetComponentTickEnabled(bool bEnabled);
    bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }
    void SetComponentTickInterval(float TickInterval);
    float GetComponentTickInterval() const { return PrimaryComponentTick.TickInterval; }
    void SetTickGroup(ETickingGroup NewTickGroup) { PrimaryComponentTick.SetTickGroup(NewTickGroup); }
    void SetTickableWhenPaused(bool bTickableWhenPaused)
    {
        PrimaryComponentTick.bTickEvenWhenPaused = bTickableWhenPaused;
    }
    void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
    void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);
    void RemoveTickPrerequisiteActor(AActor* PrerequisiteActor);
    void RemoveTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);
    virtual void RegisterComponentTickFunctions(bool bRegister);
    void RegisterAllComponentTickFunctions(bool bRegister) { RegisterComponentTickFunctions(bRegister); }

    void PostInitProperties() override;
    void BeginDestroy() override;

    // Script events (bodies of generated classes).
    void ReceiveBeginPlay();
    void ReceiveEndPlay(EEndPlayReason::Type EndPlayReason);
    void ReceiveTick(float DeltaSeconds);

protected:
    void SetActiveFlag(bool bNewIsActive) { bIsActive = bNewIsActive; }

private:
    friend class AActor;

    NOT_OWNED AActor* OwnerPrivate = nullptr;
    NOT_OWNED UWorld* WorldPrivate = nullptr;
    bool bRegistered = false;
    bool bIsActive = false;
    bool bHasBegunPlay = false;
    bool bHasBeenInitialized = false;
    bool bIsBeingDestroyed = false;
};
