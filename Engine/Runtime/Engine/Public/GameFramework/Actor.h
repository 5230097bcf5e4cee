// AActor: an object placed or spawned in a level, with components, a transform (its root
// component's), an owner and instigator, tags, a tick function and the begin-play / end-play
// lifecycle.
//
// Rules a caller must know:
// - Actors are made only by UWorld::SpawnActor (or SpawnActorDeferred + FinishSpawning) and by
//   map loading. Their outer is their level.
// - Order: construction (components registered, OnConstruction), then PreInitializeComponents,
//   components initialised, PostInitializeComponents, then BeginPlay once the world has begun
//   play. BeginPlay registers the tick functions and begins play on the components (within the
//   actor's own BeginPlay: call Super::BeginPlay). EndPlay does the reverse and clears the
//   actor's timers and latent actions.
// - RerunConstructionScripts destroys the components the construction step made (CreationMethod
//   UserConstructionScript), then runs the step (OnConstruction, then the content's) again where
//   the actor stands; Reset raises the content's K2_OnReset and changes nothing else.
// - Destroy() ends play (EEndPlayReason::Destroyed), broadcasts OnDestroyed, removes the actor
//   from its level and marks it and its components as garbage at once; memory is freed at the
//   end of the frame, so code that runs on after Destroy (its own tick included) stays safe.
// - The transform getters and setters act on the root component; without one they answer the
//   identity and setters return false.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Engine/TimerHandle.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UWorld;
class ULevel;
class UDamageType;
class UGameInstance;
class UActorComponent;
class UPrimitiveComponent;
class UInputComponent;
class APawn;
class AController;
class APlayerController;
class FTimerManager;
class UNetConnection;
struct FHitResult;
struct FMinimalViewInfo;
template <class T> class TClassBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorDestroyedSignature, AActor*, DestroyedActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorEndPlaySignature, AActor*, Actor, EEndPlayReasonType,
                                             EndPlayReason);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorBeginOverlapSignature, AActor*, OverlappedActor, AActor*,
                                             OtherActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorEndOverlapSignature, AActor*, OverlappedActor, AActor*,
                                             OtherActor);

class ENGINE_API AActor : public UObject
{
    DECLARE_CLASS(AActor, UObject)
public:
    AActor();
    explicit AActor(const FObjectInitializer& ObjectInitializer);

    // ---- Settings -----------------------------------------------------------------------------
    FActorTickFunction PrimaryActorTick;
    // Multiplies the world's delta for this actor's tick and its components' ticks.
    float CustomTimeDilation = 1.0f;

private:
    enum class EActorBeginPlayState : uint8
    {
        HasNotBegunPlay,
        BeginningPlay,
        HasBegunPlay,
    };
    // Read by every run of the tick function: beside it, in the cache lines the tick manager
    // fetches ahead.
    EActorBeginPlayState ActorBeginPlayState = EActorBeginPlayState::HasNotBegunPlay;
    bool bActorIsBeingDestroyed = false;

public:
    TArray<FName> Tags;
    // Seconds from begin play until the actor destroys itself; 0 lives forever.
    float InitialLifeSpan = 0.0f;
    bool bCanBeDamaged = true;
    bool bReplicates = false;
    // How often per second the actor is considered for replication.
    float NetUpdateFrequency = 100.0f;
    bool bFindCameraComponentWhenViewTarget = true;
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod =
        ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    // True for actors placed by their map (loaded with the level), false for spawned ones.
    bool bNetStartup = false;
    // Input component made by EnableInput (or by a pawn for its player).
    UInputComponent* InputComponent = nullptr;

    FActorDestroyedSignature OnDestroyed;
    FActorEndPlaySignature OnEndPlay;
    FActorBeginOverlapSignature OnActorBeginOverlap;
    FActorEndOverlapSignature OnActorEndOverlap;

    // ---- World --------------------------------------------------------------------------------
    UWorld* GetWorld() const override;
    ULevel* GetLevel() const;
    UGameInstance* GetGameInstance() const;
    template <class T> T* GetGameInstance() const;
    FTimerManager& GetWorldTimerManager() const;
    // The world's net mode (standalone without a net driver).
    ENetMode GetNetMode() const;
    ENetRole GetLocalRole() const { return Role; }
    ENetRole GetRemoteRole() const { return RemoteRole; }
    void SetRole(ENetRole InRole) { Role = InRole; }
    void SetRemoteRole(ENetRole InRemoteRole) { RemoteRole = InRemoteRole; }
    // The connection that owns the actor: its own, else its owner's.
    UNetConnection* GetNetConnection() const;
    void SetNetConnection(UNetConnection* Connection);
    bool HasAuthority() const { return Role == ROLE_Authority; }
    void SetReplicates(bool bInReplicates) { bReplicates = bInReplicates; }
    bool GetIsReplicated() const { return bReplicates; }
    // The name shown to people (the object name: there are no editor labels).
    FString GetActorNameOrLabel() const { return GetName(); }

    // ---- Lifecycle ----------------------------------------------------------------------------
    virtual void PostActorCreated() {}
    virtual void OnConstruction(const FTransform& Transform);
    virtual void PreInitializeComponents();
    virtual void PostInitializeComponents();
    virtual void BeginPlay();
    virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
    virtual void Tick(float DeltaSeconds);
    virtual void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction);
    // Called by Destroy after end play, before the actor leaves its level.
    virtual void Destroyed();
    // The actor went below the world's KillZ: by default it is hidden, loses its collision and is
    // destroyed.
    virtual void FellOutOfWorld(const UDamageType& DamageType);
    // False (after FellOutOfWorld) when the actor is below the KillZ of a world whose bounds
    // checks are on; the character movement asks it each tick.
    bool CheckStillInWorld();

    // Puts the actor back as for a new round: the engine keeps nothing to reset, so this raises
    // the content's K2_OnReset. Actor classes that keep state override it.
    virtual void Reset();
    // The construction step again (see the header); nothing for an actor that has not finished
    // spawning, is being destroyed or is constructing already.
    void RerunConstructionScripts();

    // Completes a deferred spawn: construction, component initialisation and (in a world that has
    // begun play) begin play. Does nothing for an actor that is not waiting for it.
    void FinishSpawning(const FTransform& Transform, bool bIsDefaultTransform = false);
    void PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, APawn* InInstigator,
                             bool bDeferConstruction, ESpawnActorScaleMethod ScaleMethod);
    void InitializeComponents();
    void UninitializeComponents();
    void DispatchBeginPlay(bool bFromLevelStreaming = false);
    void RouteEndPlay(const EEndPlayReason::Type EndPlayReason);
    // Runs pre-initialise, component initialisation and post-initialise once.
    void RouteActorInitialize();

    // Destroys the actor (see the header). False when it was already being destroyed or could
    // not be destroyed.
    bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
    void K2_DestroyActor() { Destroy(); }
    bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
    bool IsPendingKillPending() const { return bActorIsBeingDestroyed || !IsValid(this); }
    bool HasActorBegunPlay() const { return ActorBeginPlayState == EActorBeginPlayState::HasBegunPlay; }
    bool IsActorBeginningPlay() const { return ActorBeginPlayState == EActorBeginPlayState::BeginningPlay; }
    bool IsActorInitialized() const { return bActorInitialized; }
    bool HasActorFinishedSpawning() const { return bHasFinishedSpawning; }

    void SetLifeSpan(float InLifespan);
    float GetLifeSpan() const;

    // ---- Tick ---------------------------------------------------------------------------------
    void SetActorTickEnabled(bool bEnabled);
    bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }
    void SetActorTickInterval(float TickInterval);
    float GetActorTickInterval() const { return PrimaryActorTick.TickInterval; }
    void SetTickGroup(ETickingGroup NewTickGroup) { PrimaryActorTick.SetTickGroup(NewTickGroup); }
    void SetTickableWhenPaused(bool bTickableWhenPaused)
    {
        PrimaryActorTick.bTickEvenWhenPaused = bTickableWhenPaused;
    }
    void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
    void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);
    void RemoveTickPrerequisiteActor(AActor* PrerequisiteActor);
    void RemoveTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);
    void RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents);
    virtual void RegisterActorTickFunctions(bool bRegister);
    // The world's dilation times CustomTimeDilation.
    float GetActorTimeDilation() const;

    // ---- Visibility and collision -------------------------------------------------------------
    virtual void SetActorHiddenInGame(bool bNewHidden);
    bool IsHidden() const { return bHidden; }
    void SetHidden(bool bInHidden) { bHidden = bInHidden; }
    void SetActorEnableCollision(bool bNewActorEnableCollision);
    bool GetActorEnableCollision() const { return bActorEnableCollision; }

    // ---- Transform (through the root component) ------------------------------------------------
    USceneComponent* GetRootComponent() const { return RootComponent; }
    bool SetRootComponent(USceneComponent* NewRootComponent);
    FTransform GetActorTransform() const;
    const FTransform& GetTransform() const;
    FVector GetActorLocation() const;
    FRotator GetActorRotation() const;
    FQuat GetActorQuat() const;
    FVector GetActorScale3D() const;
    FVector GetActorForwardVector() const;
    FVector GetActorRightVector() const;
    FVector GetActorUpVector() const;
    FVector GetActorRelativeScale3D() const;
    bool SetActorLocation(const FVector& NewLocation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                     bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false,
                           FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void SetActorScale3D(const FVector& NewScale3D);
    void SetActorRelativeLocation(const FVector& NewRelativeLocation);
    void SetActorRelativeRotation(const FRotator& NewRelativeRotation);
    void SetActorRelativeScale3D(const FVector& NewRelativeScale);
    void AddActorWorldOffset(const FVector& DeltaLocation);
    void AddActorWorldRotation(const FRotator& DeltaRotation);
    void AddActorLocalOffset(const FVector& DeltaLocation);
    void AddActorLocalRotation(const FRotator& DeltaRotation);
    bool TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest = false,
                    bool bNoCheck = false);
    bool K2_SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult& SweepHitResult,
                             bool bTeleport);
    bool K2_SetActorRotation(const FRotator& NewRotation, bool bTeleportPhysics);
    FVector K2_GetActorLocation() const { return GetActorLocation(); }
    FRotator K2_GetActorRotation() const { return GetActorRotation(); }
    virtual FVector GetVelocity() const;
    float GetDistanceTo(const AActor* OtherActor) const;
    float GetSquaredDistanceTo(const AActor* OtherActor) const;
    float GetHorizontalDistanceTo(const AActor* OtherActor) const;
    // Where the actor looks from: its location and rotation (pawns add their eye height).
    virtual void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
    // The point of view of a camera viewing this actor (its eyes view point by default).
    // The view of the first active camera component, else the actor's eyes.
    virtual void CalcCamera(float DeltaTime, FMinimalViewInfo& OutResult);
    bool HasActiveCameraComponent() const;

    // ---- Attachment ---------------------------------------------------------------------------
    bool AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules,
                       FName SocketName = NAME_None);
    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                           FName SocketName = NAME_None);
    void DetachFromActor(const FDetachmentTransformRules& DetachmentRules);
    AActor* GetAttachParentActor() const;
    FName GetAttachParentSocketName() const;
    void GetAttachedActors(TArray<AActor*>& OutActors, bool bResetArray = true,
                           bool bRecursivelyIncludeAttachedActors = false) const;

    // ---- Owner and instigator -----------------------------------------------------------------
    AActor* GetOwner() const { return Owner; }
    template <class T> T* GetOwner() const { return Cast<T>(Owner); }
    virtual void SetOwner(AActor* NewOwner);
    APawn* GetInstigator() const { return Instigator; }
    template <class T> T* GetInstigator() const { return Cast<T>(Instigator); }
    AController* GetInstigatorController() const;
    void SetInstigator(APawn* InInstigator) { Instigator = InInstigator; }
    const TArray<AActor*>& GetChildren() const { return Children; }

    // ---- Components ---------------------------------------------------------------------------
    // Every component this actor owns, in the order they were made.
    const TArray<UActorComponent*>& GetComponents() const { return OwnedComponents; }
    UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;
    template <class T> T* FindComponentByClass() const
    {
        return static_cast<T*>(FindComponentByClass(T::StaticClass()));
    }
    UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const
    {
        return FindComponentByClass(ComponentClass);
    }
    template <class T> T* GetComponentByClass() const { return FindComponentByClass<T>(); }
    template <class T>
    void GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors = false) const;
    TArray<UActorComponent*> GetComponentsByClass(TSubclassOf<UActorComponent> ComponentClass) const;
    TArray<UActorComponent*> GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const;
    UActorComponent* FindComponentByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const;
    template <class T> T* FindComponentByTag(FName Tag) const
    {
        return static_cast<T*>(FindComponentByTag(T::StaticClass(), Tag));
    }
    // The box around the bounds of the actor's registered primitive components: those with collision
    // enabled, or every one with bNonColliding. Empty (invalid) when none counts. There are no child
    // actors here, so bIncludeFromChildActors changes nothing.
    FBox GetComponentsBoundingBox(bool bNonColliding = false, bool bIncludeFromChildActors = false) const;
    // The same box as a centre and a half extent (zero for an empty box).
    void GetActorBounds(bool bOnlyCollidingComponents, FVector& Origin, FVector& BoxExtent,
                        bool bIncludeFromChildActors = false) const;
    // The component of that object name, or null.
    UActorComponent* FindComponentByName(FName ComponentName) const;
    template <class T> T* FindComponentByName(FName ComponentName) const
    {
        return Cast<T>(FindComponentByName(ComponentName));
    }
    void AddOwnedComponent(UActorComponent* Component);
    void RemoveOwnedComponent(UActorComponent* Component);
    void RegisterAllComponents();
    void UnregisterAllComponents();

    // ---- Tags ---------------------------------------------------------------------------------
    bool ActorHasTag(FName Tag) const;

    // ---- Input --------------------------------------------------------------------------------
    virtual void EnableInput(APlayerController* PlayerController);
    virtual void DisableInput(APlayerController* PlayerController);

    // ---- Overlaps -----------------------------------------------------------------------------
    void GetOverlappingActors(TArray<AActor*>& OverlappingActors,
                              TSubclassOf<AActor> ClassFilter = nullptr) const;
    void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const;
    bool IsOverlappingActor(const AActor* Other) const;
    // Called by the primitive components when the first overlap with another actor begins and the
    // last one ends (OnActorBeginOverlap / OnActorEndOverlap are broadcast right after).
    virtual void NotifyActorBeginOverlap(AActor* OtherActor);
    virtual void NotifyActorEndOverlap(AActor* OtherActor);

    void BeginDestroy() override;

    // Script events (bodies of generated classes).
    void ReceiveBeginPlay();
    void ReceiveEndPlay(EEndPlayReason::Type EndPlayReason);
    void ReceiveTick(float DeltaSeconds);
    void ReceiveDestroyed();
    void UserConstructionScript();
    void K2_OnReset();

    // Registers the protected members with reflection (called from the class registration).
    static void RegisterReflection(TClassBuilder<AActor>& Class);

protected:
    USceneComponent* RootComponent = nullptr;
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;
    bool bHidden = false;
    bool bActorEnableCollision = true;
    ENetRole Role = ROLE_Authority;
    ENetRole RemoteRole = ROLE_None;

private:
    TWeakObjectPtr<UNetConnection> OwningConnection;
    friend class UWorld;
    friend class ULevel;

    void ClearLifeSpanTimer();
    void LifeSpanExpired();
    UObject* GetGameInstanceAsObject() const;
    void FinishActorConstruction(const FTransform& Transform);
    // OnConstruction, then the content's construction step.
    void ExecuteConstruction(const FTransform& Transform);
    void DestroyConstructedComponents();
    void PostActorConstruction();
    void ApplySpawnTransform(const FTransform& SpawnTransform, ESpawnActorScaleMethod ScaleMethod);

    NOT_OWNED TArray<UActorComponent*> OwnedComponents;
    NOT_OWNED TArray<AActor*> Children;
    bool bActorInitialized = false;
    bool bHasFinishedSpawning = false;
    bool bPendingFinishSpawning = false;
    bool bRunningUserConstructionScript = false;
    bool bActorWantsDestroyDuringBeginPlay = false;
    FTransform DeferredSpawnTransform;
    FVector TemplateRootScale = FVector::OneVector;
    ESpawnActorScaleMethod DeferredScaleMethod = ESpawnActorScaleMethod::MultiplyWithRoot;
    FTimerHandle TimerHandle_LifeSpanExpired;
};

template <class T> T* AActor::GetGameInstance() const
{
    return Cast<T>(GetGameInstanceAsObject());
}

template <class T> void AActor::GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors) const
{
    (void)bIncludeFromChildActors;
    OutComponents.Reset();
    for (UActorComponent* Component : OwnedComponents)
    {
        if (T* Typed = Cast<T>(Component))
        {
            OutComponents.Add(Typed);
        }
    }
}
