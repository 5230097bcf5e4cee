/*
 * Assembles a character with a complete camera rig and the fixture that puts it under the first
 * player's controller. The constructor links camera component, arm and view, and the character's
 * tick is where the camera gets updated, so ticking frames is what moves the view. Questions from
 * the camera are answered from plain fields, while fixed-angle requests are passed on to the
 * fixed-angle component. The fixture looks up world, controller and camera manager before it
 * spawns and possesses the owner. Actors made by its spawn helpers go into one list, which
 * teardown empties from the world before the owner goes.
 */
#include "PlayerCameraTestSupport.h"

#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/FixedAngleCameraComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerSpringArmComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACameraTestOwner, "/Script/ProductionTests")
{
    Class.Interface<IPlayerCameraOwnerInterface>();
    // The reflected name has to match what the fixed-angle component looks up, so renaming the
    // member would break that binding.
    REFLECT_PROPERTY(Class, OnRespawnPlayer, CPF_BlueprintAssignable);
}

ACameraTestOwner::ACameraTestOwner()
{
    // Without this the character's Tick would not run, and the camera would not be updated from
    // it.
    PrimaryActorTick.bCanEverTick = true;
    // The camera component first: as the first component it would give the view if it were a camera.
    PlayerCamera = CreateDefaultSubobject<UPlayerCameraComponent>(TEXT("PlayerCameraComp"));
    PlayerCamera->SetupAttachment(GetCapsuleComponent());
    Arm = CreateDefaultSubobject<UPlayerSpringArmComponent>(TEXT("SpringArmCamera"));
    Arm->SetupAttachment(PlayerCamera);
    Arm->bUsePawnControlRotation = true;
    // Without the probe, a box that a test places between owner and camera cannot shorten the arm,
    // so the view's distance stays predictable.
    Arm->bDoCollisionTest = false;
    View = CreateDefaultSubobject<UCameraComponent>(TEXT("CameraComp"));
    View->SetupAttachment(Arm, USpringArmComponent::SocketName);
    FixedAngle = CreateDefaultSubobject<UFixedAngleCameraComponent>(TEXT("FixedAngleCameraComp"));
    PlayerCamera->SpringArmComponent = Arm;
    PlayerCamera->CameraComponent = View;
}

void ACameraTestOwner::Tick(float DeltaSeconds)
{
    // The base tick comes first, so the camera update works on the state it leaves in the same
    // frame.
    ACharacter::Tick(DeltaSeconds);
    PlayerCamera->UpdateCamera(DeltaSeconds);
}

FVector ACameraTestOwner::GetCameraFocusLocation(AActor* Actor) const
{
    return FGameCoreLibrary::ActorLocation(Actor);
}

bool ACameraTestOwner::IsCameraAimCharacter(const AActor* Actor) const
{
    return bEverythingIsACharacter || AimCharacters.Contains(Actor);
}

FRotator ACameraTestOwner::GetCameraYawControlRotation() const
{
    // The arguments are pitch, yaw, roll: a control rotation of pitch -30 and yaw 90 gives (0, 90,
    // 0).
    return FRotator(0.0, GetControlRotation().Yaw, 0.0);
}

bool ACameraTestOwner::GetCameraBoundsFaceCenters(const AActor* Actor, TArray<FVector>& OutPoints) const
{
    // Emptied before the lookup, so a caller that reuses its array does not keep another actor's
    // points when the answer is false.
    OutPoints.Reset();
    const TArray<FVector>* Points = BoundsFaceCenters.Find(Actor);
    if (!Points)
    {
        return false;
    }
    // An actor entered with an empty array still gets true, with no points.
    OutPoints = *Points;
    return true;
}

bool ACameraTestOwner::BeginCameraOwnerFixedAngle(ATriggerBoxFixedAngleCamera* Box, float TargetYaw, float BlendTime,
                                                  EViewTargetBlendFunction BlendFunction, float BlendExp,
                                                  bool bDisableDefaultCameraUpdate)
{
    return FixedAngle->BeginFixedAngleCamera(Box, TargetYaw, BlendTime, BlendFunction, BlendExp,
                                             bDisableDefaultCameraUpdate);
}

void ACameraTestOwner::EndCameraOwnerFixedAngle(ATriggerBoxFixedAngleCamera* Box, float BlendTime,
                                                EViewTargetBlendFunction BlendFunction, float BlendExp)
{
    FixedAngle->EndFixedAngleCamera(Box, BlendTime, BlendFunction, BlendExp);
}

PlayerCameraParams ACameraTestOwner::GetCameraOwnerFixedAngleParams(ATriggerBoxFixedAngleCamera* Box,
                                                                    const PlayerCameraParams& BaseParams,
                                                                    float DeltaTime)
{
    return FixedAngle->GetFixedAngleCameraParams(Box, BaseParams, DeltaTime);
}

void PlayerCameraTest::SetUp()
{
    // A failed assertion here skips the test body but not TearDown, which therefore has to cope
    // with an owner that was not spawned.
    ASSERT_TRUE(Game.IsReady());
    World = Game.World();
    Controller = UGameplayStatics::GetPlayerController(World, 0);
    ASSERT_NE(Controller, nullptr);
    Manager = Controller->PlayerCameraManager;
    ASSERT_NE(Manager, nullptr);
    Owner = World->SpawnActor<ACameraTestOwner>();
    ASSERT_NE(Owner, nullptr);
    // With gravity and movement off, the owner stays where a test puts it, and expected camera
    // positions can be computed from that.
    Owner->GetCharacterMovement()->GravityScale = 0.0f;
    Owner->GetCharacterMovement()->DisableMovement();
    Owner->SetActorLocation(FVector::ZeroVector);
    Controller->Possess(Owner);
    // Follows possession, because possessing a pawn sets the control rotation from the pawn's own.
    Controller->SetControlRotation(FRotator::ZeroRotator);
    // A few frames so that the arm, the camera and the camera manager's view have settled.
    Game.TickFrames(3);
}

void PlayerCameraTest::TearDown()
{
    for (const TWeakObjectPtr<AActor>& Actor : Spawned)
    {
        if (Actor.IsValid())
        {
            Actor->Destroy();
        }
    }
    // Null when SetUp stopped early, and no longer valid when a test has destroyed the owner.
    if (IsValid(Owner))
    {
        Owner->Destroy();
    }
}

AActor* PlayerCameraTest::SpawnMarker(const FVector& Location)
{
    AActor* Actor = World->SpawnActor<AActor>();
    USceneComponent* Root = NewObject<USceneComponent>(Actor);
    // An actor's location is that of its root component, so the root has to be there before
    // SetActorLocation.
    Actor->SetRootComponent(Root);
    Root->RegisterComponent();
    Actor->SetActorLocation(Location);
    Spawned.Add(Actor);
    return Actor;
}

AActor* PlayerCameraTest::SpawnBox(const FVector& Location, ECollisionChannel ObjectType, double Extent)
{
    AActor* Actor = World->SpawnActor<AActor>();
    UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
    Actor->SetRootComponent(Box);
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    // Applied after the profile, because a profile brings its own object type and would overwrite
    // this one.
    Box->SetCollisionObjectType(ObjectType);
    Box->SetBoxExtent(FVector(Extent));
    Box->RegisterComponent();
    Box->SetWorldLocation(Location);
    Spawned.Add(Actor);
    return Actor;
}

UPlayerCameraComponent* PlayerCameraTest::Camera() const
{
    return Owner->PlayerCamera;
}
