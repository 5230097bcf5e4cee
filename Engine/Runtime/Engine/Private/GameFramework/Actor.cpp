#include "GameFramework/Actor.h"

#include "Camera/CameraTypes.h"
#include "Components/ActorComponent.h"
#include "Components/InputComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/HitResult.h"
#include "Engine/LatentActionManager.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AActor, "/Script/Engine")
{
    AActor::RegisterReflection(Class);
}

void AActor::RegisterReflection(TClassBuilder<AActor>& Class)
{
    REFLECT_PROPERTY(Class, PrimaryActorTick);
    REFLECT_PROPERTY(Class, CustomTimeDilation, CPF_Edit);
    REFLECT_PROPERTY(Class, Tags, CPF_Edit);
    REFLECT_PROPERTY(Class, InitialLifeSpan, CPF_Edit);
    REFLECT_PROPERTY(Class, bCanBeDamaged, CPF_Edit);
    REFLECT_PROPERTY(Class, bReplicates);
    REFLECT_PROPERTY(Class, bHidden, CPF_Edit);
    REFLECT_PROPERTY(Class, bActorEnableCollision);
    REFLECT_PROPERTY(Class, SpawnCollisionHandlingMethod);
    REFLECT_PROPERTY(Class, RootComponent);
    REFLECT_PROPERTY(Class, Owner);
    REFLECT_PROPERTY(Class, Instigator);
    REFLECT_PROPERTY(Class, InputComponent);
    REFLECT_PROPERTY(Class, OnDestroyed, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnEndPlay, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnActorBeginOverlap, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnActorEndOverlap, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, K2_DestroyActor);
    REFLECT_FUNCTION(Class, K2_GetActorLocation);
    REFLECT_FUNCTION(Class, K2_GetActorRotation);
    REFLECT_FUNCTION(Class, GetActorForwardVector);
    REFLECT_FUNCTION(Class, SetActorHiddenInGame, {"bNewHidden"});
    REFLECT_FUNCTION(Class, SetActorTickEnabled, {"bEnabled"});
    REFLECT_FUNCTION(Class, ActorHasTag, {"Tag"});
    REFLECT_FUNCTION(Class, SetLifeSpan, {"InLifespan"});
}

AActor::AActor()
{
    PrimaryActorTick.TickGroup = TG_PrePhysics;
    PrimaryActorTick.bCanEverTick = false;
    PrimaryActorTick.bStartWithTickEnabled = true;
    PrimaryActorTick.Target = this;
}

AActor::AActor(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer)
{
    PrimaryActorTick.TickGroup = TG_PrePhysics;
    PrimaryActorTick.bCanEverTick = false;
    PrimaryActorTick.bStartWithTickEnabled = true;
    PrimaryActorTick.Target = this;
}

// ---- World ------------------------------------------------------------------------------------------

ULevel* AActor::GetLevel() const
{
    return GetTypedOuter<ULevel>();
}

UWorld* AActor::GetWorld() const
{
    if (IsTemplate())
    {
        return nullptr;
    }
    const ULevel* Level = GetLevel();
    return Level ? Level->OwningWorld : nullptr;
}

UGameInstance* AActor::GetGameInstance() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetGameInstance() : nullptr;
}

UObject* AActor::GetGameInstanceAsObject() const
{
    return GetGameInstance();
}

FTimerManager& AActor::GetWorldTimerManager() const
{
    if (UWorld* World = GetWorld())
    {
        return World->GetTimerManager();
    }
    UE_LOG(LogActor, Error, TEXT("%s has no world: its timers go to a manager that never ticks"),
           *GetPathName());
    static FTimerManager DetachedTimerManager;
    return DetachedTimerManager;
}

// ---- Spawning and construction --------------------------------------------------------------------

void AActor::ApplySpawnTransform(const FTransform& SpawnTransform, ESpawnActorScaleMethod ScaleMethod)
{
    if (!RootComponent)
    {
        return;
    }
    FVector Scale = SpawnTransform.GetScale3D();
    if (ScaleMethod != ESpawnActorScaleMethod::OverrideRootScale)
    {
        Scale = Scale * TemplateRootScale;
    }
    RootComponent->SetWorldTransform(
        FTransform(SpawnTransform.GetRotation(), SpawnTransform.GetTranslation(), Scale));
}

void AActor::PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, APawn* InInstigator,
                                 bool bDeferConstruction, ESpawnActorScaleMethod ScaleMethod)
{
    SetOwner(InOwner);
    Instigator = InInstigator;
    TemplateRootScale = RootComponent ? RootComponent->GetRelativeScale3D() : FVector::OneVector;
    DeferredSpawnTransform = SpawnTransform;
    DeferredScaleMethod = ScaleMethod;
    ApplySpawnTransform(SpawnTransform, ScaleMethod);
    RegisterAllComponents();
    PostActorCreated();
    if (!IsValid(this))
    {
        return;
    }
    bPendingFinishSpawning = true;
    if (!bDeferConstruction)
    {
        FinishSpawning(SpawnTransform, true);
    }
}

void AActor::FinishSpawning(const FTransform& Transform, bool bIsDefaultTransform)
{
    if (!bPendingFinishSpawning || bHasFinishedSpawning)
    {
        return;
    }
    bPendingFinishSpawning = false;
    bHasFinishedSpawning = true;
    if (!bIsDefaultTransform && !Transform.Equals(DeferredSpawnTransform))
    {
        ApplySpawnTransform(Transform, DeferredScaleMethod);
    }
    FinishActorConstruction(RootComponent ? RootComponent->GetComponentTransform() : Transform);
}

void AActor::FinishActorConstruction(const FTransform& Transform)
{
    bRunningUserConstructionScript = true;
    OnConstruction(Transform);
    UserConstructionScript();
    bRunningUserConstructionScript = false;
    if (!IsValid(this))
    {
        return;
    }
    PostActorConstruction();
}

void AActor::PostActorConstruction()
{
    UWorld* World = GetWorld();
    const ULevel* Level = GetLevel();
    if (!World || !World->AreActorsInitialized() || !Level || !Level->bIsVisible)
    {
        // The world initialises this actor with the others of its level: at
        // InitializeActorsForPlay, or when a streamed level is made visible.
        return;
    }
    RouteActorInitialize();
    if (IsValid(this) && !bActorIsBeingDestroyed && World->HasBegunPlay())
    {
        DispatchBeginPlay();
    }
}

void AActor::OnConstruction(const FTransform& Transform)
{
    (void)Transform;
}

void AActor::UserConstructionScript()
{
    DispatchScriptEvent(this, TEXT("UserConstructionScript"));
}

void AActor::RouteActorInitialize()
{
    if (bActorInitialized || bPendingFinishSpawning || !IsValid(this))
    {
        return;
    }
    PreInitializeComponents();
    if (!IsValid(this))
    {
        return;
    }
    InitializeComponents();
    if (!IsValid(this))
    {
        return;
    }
    PostInitializeComponents();
    bActorInitialized = true;
}

void AActor::PreInitializeComponents() {}

void AActor::InitializeComponents()
{
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (!IsValid(Component) || !Component->IsRegistered())
        {
            continue;
        }
        if (Component->bAutoActivate && !Component->IsActive())
        {
            Component->Activate(true);
        }
        if (Component->bWantsInitializeComponent && !Component->HasBeenInitialized())
        {
            Component->InitializeComponent();
        }
    }
}

void AActor::UninitializeComponents()
{
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (Component && Component->HasBeenInitialized())
        {
            Component->UninitializeComponent();
        }
    }
}

void AActor::PostInitializeComponents()
{
    bActorInitialized = true;
}

// ---- Begin and end play -----------------------------------------------------------------------------

void AActor::DispatchBeginPlay(bool bFromLevelStreaming)
{
    (void)bFromLevelStreaming;
    UWorld* World = GetWorld();
    if (!World || ActorBeginPlayState != EActorBeginPlayState::HasNotBegunPlay || !bActorInitialized ||
        bActorIsBeingDestroyed || !IsValid(this))
    {
        return;
    }
    ActorBeginPlayState = EActorBeginPlayState::BeginningPlay;
    BeginPlay();
    if (ActorBeginPlayState == EActorBeginPlayState::BeginningPlay)
    {
        ActorBeginPlayState = EActorBeginPlayState::HasBegunPlay;
    }
    if (bActorWantsDestroyDuringBeginPlay)
    {
        bActorWantsDestroyDuringBeginPlay = false;
        Destroy();
    }
}

void AActor::ReceiveBeginPlay()
{
    DispatchScriptEvent(this, TEXT("ReceiveBeginPlay"));
}

void AActor::BeginPlay()
{
    SetLifeSpan(InitialLifeSpan);
    RegisterAllActorTickFunctions(true, false);
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (IsValid(Component) && Component->IsRegistered() && !Component->HasBegunPlay())
        {
            Component->RegisterAllComponentTickFunctions(true);
            Component->BeginPlay();
        }
    }
    ReceiveBeginPlay();
}

void AActor::ReceiveEndPlay(EEndPlayReason::Type EndPlayReason)
{
    DispatchScriptEvent(this, TEXT("ReceiveEndPlay"), static_cast<EEndPlayReasonType>(EndPlayReason));
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (ActorBeginPlayState != EActorBeginPlayState::HasNotBegunPlay)
    {
        ActorBeginPlayState = EActorBeginPlayState::HasNotBegunPlay;
        ReceiveEndPlay(EndPlayReason);
        OnEndPlay.Broadcast(this, static_cast<EEndPlayReasonType>(EndPlayReason));
        const TArray<UActorComponent*> Components = OwnedComponents;
        for (UActorComponent* Component : Components)
        {
            if (Component && Component->HasBegunPlay())
            {
                Component->EndPlay(EndPlayReason);
            }
        }
    }
    if (EndPlayReason == EEndPlayReason::RemovedFromWorld)
    {
        for (UActorComponent* Component : OwnedComponents)
        {
            if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
            {
                Primitive->ClearComponentOverlaps();
            }
        }
        bActorInitialized = false;
    }
    ClearLifeSpanTimer();
    UninitializeComponents();
}

void AActor::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (bActorInitialized || ActorBeginPlayState != EActorBeginPlayState::HasNotBegunPlay)
    {
        EndPlay(EndPlayReason);
    }
    RegisterAllActorTickFunctions(false, true);
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearAllTimersForObject(this);
        World->GetLatentActionManager().RemoveActionsForObject(this);
    }
}

void AActor::ReceiveDestroyed()
{
    DispatchScriptEvent(this, TEXT("ReceiveDestroyed"));
}

void AActor::Destroyed()
{
    RouteEndPlay(EEndPlayReason::Destroyed);
    ReceiveDestroyed();
    OnDestroyed.Broadcast(this);
}

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
    if (bActorIsBeingDestroyed)
    {
        return true;
    }
    if (UWorld* World = GetWorld())
    {
        return World->DestroyActor(this, bNetForce, bShouldModifyLevel);
    }
    // An actor outside any world simply goes away.
    bActorIsBeingDestroyed = true;
    MarkAsGarbage();
    return true;
}

void AActor::SetLifeSpan(float InLifespan)
{
    ClearLifeSpanTimer();
    if (InLifespan <= 0.0f || !GetWorld())
    {
        return;
    }
    GetWorldTimerManager().SetTimer(TimerHandle_LifeSpanExpired, this, &AActor::LifeSpanExpired, InLifespan,
                                    false);
}

float AActor::GetLifeSpan() const
{
    UWorld* World = GetWorld();
    if (!World || !TimerHandle_LifeSpanExpired.IsValid())
    {
        return 0.0f;
    }
    const float Remaining = World->GetTimerManager().GetTimerRemaining(TimerHandle_LifeSpanExpired);
    return Remaining > 0.0f ? Remaining : 0.0f;
}

void AActor::ClearLifeSpanTimer()
{
    if (!TimerHandle_LifeSpanExpired.IsValid())
    {
        return;
    }
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(TimerHandle_LifeSpanExpired);
    }
    TimerHandle_LifeSpanExpired.Invalidate();
}

void AActor::LifeSpanExpired()
{
    TimerHandle_LifeSpanExpired.Invalidate();
    Destroy();
}

void AActor::BeginDestroy()
{
    // Reached without Destroy (the actor was marked as garbage directly, or its world goes).
    PrimaryActorTick.UnRegisterTickFunction();
    if (Owner)
    {
        Owner->Children.Remove(this);
        Owner = nullptr;
    }
    for (AActor* Child : Children)
    {
        if (Child && Child->Owner == this)
        {
            Child->Owner = nullptr;
        }
    }
    Children.Reset();
    if (ULevel* Level = GetLevel())
    {
        Level->RemoveActor(this);
    }
    UObject::BeginDestroy();
}

// ---- Tick -----------------------------------------------------------------------------------------

void AActor::ReceiveTick(float DeltaSeconds)
{
    DispatchScriptEvent(this, TEXT("ReceiveTick"), DeltaSeconds);
}

void AActor::Tick(float DeltaSeconds)
{
    ReceiveTick(DeltaSeconds);
}

void AActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
    (void)TickType;
    (void)ThisTickFunction;
    if (IsPendingKillPending() || !HasActorBegunPlay())
    {
        return;
    }
    Tick(DeltaTime);
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
    if (!IsTemplate() && PrimaryActorTick.bCanEverTick)
    {
        PrimaryActorTick.SetTickFunctionEnable(bEnabled);
    }
}

void AActor::SetActorTickInterval(float TickInterval)
{
    PrimaryActorTick.UpdateTickIntervalAndCoolDown(TickInterval);
}

void AActor::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
    if (PrimaryActorTick.bCanEverTick && PrerequisiteActor &&
        PrerequisiteActor->PrimaryActorTick.bCanEverTick)
    {
        PrimaryActorTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
    }
}

void AActor::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
    if (PrimaryActorTick.bCanEverTick && PrerequisiteComponent &&
        PrerequisiteComponent->PrimaryComponentTick.bCanEverTick)
    {
        PrimaryActorTick.AddPrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
    }
}

void AActor::RemoveTickPrerequisiteActor(AActor* PrerequisiteActor)
{
    if (PrerequisiteActor)
    {
        PrimaryActorTick.RemovePrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
    }
}

void AActor::RemoveTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
    if (PrerequisiteComponent)
    {
        PrimaryActorTick.RemovePrerequisite(PrerequisiteComponent,
                                            PrerequisiteComponent->PrimaryComponentTick);
    }
}

void AActor::RegisterActorTickFunctions(bool bRegister)
{
    if (!bRegister)
    {
        PrimaryActorTick.UnRegisterTickFunction();
        return;
    }
    if (!PrimaryActorTick.bCanEverTick || IsTemplate() || PrimaryActorTick.IsTickFunctionRegistered())
    {
        return;
    }
    PrimaryActorTick.Target = this;
    PrimaryActorTick.SetTickFunctionEnable(PrimaryActorTick.bStartWithTickEnabled ||
                                           PrimaryActorTick.IsTickFunctionEnabled());
    PrimaryActorTick.RegisterTickFunction(GetWorld());
}

void AActor::RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents)
{
    RegisterActorTickFunctions(bRegister);
    if (!bDoComponents)
    {
        return;
    }
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component)
        {
            Component->RegisterAllComponentTickFunctions(bRegister);
        }
    }
}

float AActor::GetActorTimeDilation() const
{
    const UWorld* World = GetWorld();
    return (World ? World->GetEffectiveTimeDilation() : 1.0f) * CustomTimeDilation;
}

// ---- Visibility and collision -------------------------------------------------------------------------

void AActor::SetActorHiddenInGame(bool bNewHidden)
{
    bHidden = bNewHidden;
}

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
    if (bActorEnableCollision == bNewActorEnableCollision)
    {
        return;
    }
    bActorEnableCollision = bNewActorEnableCollision;
    if (bActorEnableCollision)
    {
        return;
    }
    for (UActorComponent* Component : OwnedComponents)
    {
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
        {
            Primitive->ClearComponentOverlaps();
        }
    }
}

// ---- Transform --------------------------------------------------------------------------------------

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    if (NewRootComponent && NewRootComponent->GetOwner() != this)
    {
        UE_LOG(LogActor, Warning, TEXT("SetRootComponent: %s is not a component of %s"),
               *GetPathNameSafe(NewRootComponent), *GetPathName());
        return false;
    }
    if (RootComponent == NewRootComponent)
    {
        return true;
    }
    USceneComponent* OldRoot = RootComponent;
    RootComponent = NewRootComponent;
    if (OldRoot)
    {
        OldRoot->IsRootComponentChanged.Broadcast(OldRoot, false);
    }
    if (NewRootComponent)
    {
        NewRootComponent->IsRootComponentChanged.Broadcast(NewRootComponent, true);
    }
    return true;
}

FTransform AActor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

const FTransform& AActor::GetTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorLocation() const
{
    return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
    return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
    return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
    return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FVector AActor::GetActorRelativeScale3D() const
{
    return RootComponent ? RootComponent->GetRelativeScale3D() : FVector::OneVector;
}

FVector AActor::GetActorForwardVector() const
{
    return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
    return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
    return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                              ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
    return true;
}

bool AActor::SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
                                         FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
    return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                               ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
    return true;
}

void AActor::SetActorScale3D(const FVector& NewScale3D)
{
    if (RootComponent)
    {
        RootComponent->SetWorldScale3D(NewScale3D);
    }
}

void AActor::SetActorRelativeLocation(const FVector& NewRelativeLocation)
{
    if (RootComponent)
    {
        RootComponent->SetRelativeLocation(NewRelativeLocation);
    }
}

void AActor::SetActorRelativeRotation(const FRotator& NewRelativeRotation)
{
    if (RootComponent)
    {
        RootComponent->SetRelativeRotation(NewRelativeRotation);
    }
}

void AActor::SetActorRelativeScale3D(const FVector& NewRelativeScale)
{
    if (RootComponent)
    {
        RootComponent->SetRelativeScale3D(NewRelativeScale);
    }
}

void AActor::AddActorWorldOffset(const FVector& DeltaLocation)
{
    if (RootComponent)
    {
        RootComponent->AddWorldOffset(DeltaLocation);
    }
}

void AActor::AddActorWorldRotation(const FRotator& DeltaRotation)
{
    if (RootComponent)
    {
        RootComponent->AddWorldRotation(DeltaRotation);
    }
}

void AActor::AddActorLocalOffset(const FVector& DeltaLocation)
{
    if (RootComponent)
    {
        RootComponent->AddLocalOffset(DeltaLocation);
    }
}

void AActor::AddActorLocalRotation(const FRotator& DeltaRotation)
{
    if (RootComponent)
    {
        RootComponent->AddLocalRotation(DeltaRotation);
    }
}

bool AActor::TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest,
                        bool bNoCheck)
{
    (void)bNoCheck;
    if (!RootComponent)
    {
        return false;
    }
    if (!bIsATest)
    {
        RootComponent->SetWorldLocationAndRotation(DestLocation, DestRotation, false, nullptr,
                                                   ETeleportType::TeleportPhysics);
    }
    return true;
}

bool AActor::K2_SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult& SweepHitResult,
                                 bool bTeleport)
{
    return SetActorLocation(NewLocation, bSweep, &SweepHitResult,
                            bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

bool AActor::K2_SetActorRotation(const FRotator& NewRotation, bool bTeleportPhysics)
{
    return SetActorRotation(NewRotation,
                            bTeleportPhysics ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

FVector AActor::GetVelocity() const
{
    return RootComponent ? RootComponent->GetComponentVelocity() : FVector::ZeroVector;
}

float AActor::GetDistanceTo(const AActor* OtherActor) const
{
    return OtherActor ? static_cast<float>(FVector::Dist(GetActorLocation(), OtherActor->GetActorLocation()))
                      : 0.0f;
}

float AActor::GetSquaredDistanceTo(const AActor* OtherActor) const
{
    return OtherActor
               ? static_cast<float>(FVector::DistSquared(GetActorLocation(), OtherActor->GetActorLocation()))
               : 0.0f;
}

float AActor::GetHorizontalDistanceTo(const AActor* OtherActor) const
{
    return OtherActor
               ? static_cast<float>(FVector::Dist2D(GetActorLocation(), OtherActor->GetActorLocation()))
               : 0.0f;
}

void AActor::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = GetActorLocation();
    OutRotation = GetActorRotation();
}

void AActor::CalcCamera(float DeltaTime, FMinimalViewInfo& OutResult)
{
    (void)DeltaTime;
    GetActorEyesViewPoint(OutResult.Location, OutResult.Rotation);
}

// ---- Attachment -------------------------------------------------------------------------------------

bool AActor::AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules,
                           FName SocketName)
{
    if (!ParentActor || !RootComponent || !ParentActor->GetRootComponent())
    {
        return false;
    }
    return RootComponent->AttachToComponent(ParentActor->GetRootComponent(), AttachmentRules, SocketName);
}

bool AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                               FName SocketName)
{
    return RootComponent && Parent && RootComponent->AttachToComponent(Parent, AttachmentRules, SocketName);
}

void AActor::DetachFromActor(const FDetachmentTransformRules& DetachmentRules)
{
    if (RootComponent)
    {
        RootComponent->DetachFromComponent(DetachmentRules);
    }
}

AActor* AActor::GetAttachParentActor() const
{
    return RootComponent ? RootComponent->GetAttachParentActor() : nullptr;
}

FName AActor::GetAttachParentSocketName() const
{
    return RootComponent ? RootComponent->GetAttachSocketName() : NAME_None;
}

void AActor::GetAttachedActors(TArray<AActor*>& OutActors, bool bResetArray,
                               bool bRecursivelyIncludeAttachedActors) const
{
    if (bResetArray)
    {
        OutActors.Reset();
    }
    for (const UActorComponent* Component : OwnedComponents)
    {
        const USceneComponent* Scene = Cast<USceneComponent>(Component);
        if (!Scene)
        {
            continue;
        }
        for (const USceneComponent* Child : Scene->GetAttachChildren())
        {
            AActor* ChildOwner = Child ? Child->GetOwner() : nullptr;
            if (!ChildOwner || ChildOwner == this || OutActors.Contains(ChildOwner))
            {
                continue;
            }
            OutActors.Add(ChildOwner);
            if (bRecursivelyIncludeAttachedActors)
            {
                ChildOwner->GetAttachedActors(OutActors, false, true);
            }
        }
    }
}

// ---- Owner ------------------------------------------------------------------------------------------

void AActor::SetOwner(AActor* NewOwner)
{
    if (Owner == NewOwner)
    {
        return;
    }
    for (const AActor* Check = NewOwner; Check; Check = Check->Owner)
    {
        if (Check == this)
        {
            UE_LOG(LogActor, Warning, TEXT("SetOwner: %s cannot own its own owner %s"), *GetPathName(),
                   *GetPathNameSafe(NewOwner));
            return;
        }
    }
    if (Owner)
    {
        Owner->Children.Remove(this);
    }
    Owner = NewOwner;
    if (Owner)
    {
        Owner->Children.AddUnique(this);
    }
}

AController* AActor::GetInstigatorController() const
{
    return Instigator ? Instigator->GetController() : nullptr;
}

// ---- Components -------------------------------------------------------------------------------------

UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
    if (!ComponentClass)
    {
        return nullptr;
    }
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && Component->IsA(ComponentClass))
        {
            return Component;
        }
    }
    return nullptr;
}

TArray<UActorComponent*> AActor::GetComponentsByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
    TArray<UActorComponent*> Result;
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && (!ComponentClass || Component->IsA(ComponentClass)))
        {
            Result.Add(Component);
        }
    }
    return Result;
}

TArray<UActorComponent*> AActor::GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass,
                                                    FName Tag) const
{
    TArray<UActorComponent*> Result;
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && (!ComponentClass || Component->IsA(ComponentClass)) &&
            Component->ComponentHasTag(Tag))
        {
            Result.Add(Component);
        }
    }
    return Result;
}

UActorComponent* AActor::FindComponentByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const
{
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && (!ComponentClass || Component->IsA(ComponentClass)) &&
            Component->ComponentHasTag(Tag))
        {
            return Component;
        }
    }
    return nullptr;
}

UActorComponent* AActor::FindComponentByName(FName ComponentName) const
{
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && Component->GetFName() == ComponentName)
        {
            return Component;
        }
    }
    return nullptr;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    if (Component)
    {
        OwnedComponents.AddUnique(Component);
    }
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.Remove(Component);
    if (RootComponent == Component)
    {
        RootComponent = nullptr;
    }
}

void AActor::RegisterAllComponents()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    if (RootComponent && RootComponent->bAutoRegister && !RootComponent->IsRegistered())
    {
        RootComponent->RegisterComponentWithWorld(World);
    }
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (IsValid(Component) && Component->bAutoRegister && !Component->IsRegistered())
        {
            Component->RegisterComponentWithWorld(World);
        }
    }
}

void AActor::UnregisterAllComponents()
{
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (Component && Component->IsRegistered())
        {
            Component->UnregisterComponent();
        }
    }
}

bool AActor::ActorHasTag(FName Tag) const
{
    return !Tag.IsNone() && Tags.Contains(Tag);
}

// ---- Input ------------------------------------------------------------------------------------------

void AActor::EnableInput(APlayerController* PlayerController)
{
    if (!PlayerController)
    {
        return;
    }
    if (!InputComponent)
    {
        InputComponent = NewObject<UInputComponent>(this, UInputComponent::GetDefaultInputComponentClass(),
                                                    FName(TEXT("InputComponent")));
        if (!InputComponent)
        {
            return;
        }
        InputComponent->RegisterComponent();
    }
    PlayerController->PushInputComponent(InputComponent);
}

void AActor::DisableInput(APlayerController* PlayerController)
{
    if (!InputComponent)
    {
        return;
    }
    if (PlayerController)
    {
        PlayerController->PopInputComponent(InputComponent);
        return;
    }
    if (UWorld* World = GetWorld())
    {
        for (const TWeakObjectPtr<APlayerController>& Weak : World->GetPlayerControllers())
        {
            if (APlayerController* Controller = Weak.Get())
            {
                Controller->PopInputComponent(InputComponent);
            }
        }
    }
}

// ---- Overlaps ---------------------------------------------------------------------------------------

void AActor::GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter) const
{
    OverlappingActors.Reset();
    TArray<AActor*> ComponentActors;
    for (UActorComponent* Component : OwnedComponents)
    {
        const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        if (!Primitive)
        {
            continue;
        }
        Primitive->GetOverlappingActors(ComponentActors, ClassFilter);
        for (AActor* Actor : ComponentActors)
        {
            if (Actor != this)
            {
                OverlappingActors.AddUnique(Actor);
            }
        }
    }
}

void AActor::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const
{
    OutOverlappingComponents.Reset();
    TArray<UPrimitiveComponent*> ComponentOverlaps;
    for (UActorComponent* Component : OwnedComponents)
    {
        const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        if (!Primitive)
        {
            continue;
        }
        Primitive->GetOverlappingComponents(ComponentOverlaps);
        for (UPrimitiveComponent* Other : ComponentOverlaps)
        {
            OutOverlappingComponents.AddUnique(Other);
        }
    }
}

bool AActor::IsOverlappingActor(const AActor* Other) const
{
    for (UActorComponent* Component : OwnedComponents)
    {
        const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        if (Primitive && Primitive->IsOverlappingActor(Other))
        {
            return true;
        }
    }
    return false;
}

void AActor::NotifyActorBeginOverlap(AActor* OtherActor)
{
    DispatchScriptEvent(this, TEXT("ReceiveActorBeginOverlap"), OtherActor);
}

void AActor::NotifyActorEndOverlap(AActor* OtherActor)
{
    DispatchScriptEvent(this, TEXT("ReceiveActorEndOverlap"), OtherActor);
}
