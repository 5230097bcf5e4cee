/*
 * Detaches the player's camera when the player enters one set of boxes and gives it back when the
 * player enters another. BeginPlay binds both sets; the overlap handlers remember the player and
 * switch bActive, and while that is set Tick turns the camera towards the player and glides it to
 * the arrow. The camera itself is handled by Hold, whose Take must come before Place so that the
 * glide has a start location. GlideTimer counts the glide in seconds, and GlideAlpha is the share
 * of the way covered.
 */
#include "Feature/Camera/Volume/DetachCameraCenter.h"

#include "Components/ArrowComponent.h"
#include "Components/BoxComponent.h"
#include "Engine/HitResult.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ADetachCameraCenter, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, ActivateCollision, Edit);
    REFLECT_PROPERTY(Class, DeactivateCollision, Edit);
    REFLECT_PROPERTY(Class, SceneComp, Component);
    REFLECT_PROPERTY(Class, CollisionSceneComp, Component);
    REFLECT_PROPERTY(Class, BackUpCameraArrow, Component);
    REFLECT_PROPERTY(Class, ActivateThresholdInterpTime, Edit);
    REFLECT_PROPERTY(Class, ActivatingCollisionHorizontalRotateSpeed, Edit);
    REFLECT_PROPERTY(Class, ActivatingCollisionVerticalRotateSpeed, Edit);
    REFLECT_PROPERTY(Class, HorizontalRotateSpeed, Edit);
    REFLECT_PROPERTY(Class, VerticalRotateSpeed, Edit);
    REFLECT_PROPERTY(Class, CameraLagInterpTime, Edit);
    REFLECT_PROPERTY(Class, PlayerCharacter, Runtime);
    REFLECT_PROPERTY(Class, bActive, Runtime);
    REFLECT_PROPERTY(Class, bTimerStarted, Runtime);
    REFLECT_PROPERTY(Class, GlideAlpha, Runtime);
    REFLECT_PROPERTY(Class, GlideTimer, Runtime);
    const std::initializer_list<const char*> OverlapParameters = {"OverlappedComponent", "OtherActor", "OtherComp",
                                                                  "OtherBodyIndex",      "bFromSweep", "SweepResult"};
    REFLECT_FUNCTION(Class, OnActivateCollisionBeginOverlap, OverlapParameters, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnDeactivateCollisionBeginOverlap, OverlapParameters, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ActivateDetachCamera, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateDetachedCamera, {"DeltaTime"}, FUNC_BlueprintCallable);
}

ADetachCameraCenter::ADetachCameraCenter()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bStartWithTickEnabled = true;
    SceneComp = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComp"));
    SetRootComponent(SceneComp);
    BackUpCameraArrow = CreateDefaultSubobject<UArrowComponent>(TEXT("Back Up Camera Arrow"));
    BackUpCameraArrow->SetupAttachment(SceneComp);
    CollisionSceneComp = CreateDefaultSubobject<USceneComponent>(TEXT("CollisionSceneComp"));
    CollisionSceneComp->SetupAttachment(SceneComp);
}

void ADetachCameraCenter::BeginPlay()
{
    AActor::BeginPlay();
    for (UBoxComponent* Box : ActivateCollision)
    {
        if (Box)
        {
            // The unique form keeps a box that is listed twice in the array from calling the
            // handler twice.
            Box->OnComponentBeginOverlap.AddUniqueDynamic(this, &ADetachCameraCenter::OnActivateCollisionBeginOverlap);
        }
    }
    for (UBoxComponent* Box : DeactivateCollision)
    {
        if (Box)
        {
            Box->OnComponentBeginOverlap.AddUniqueDynamic(this,
                                                          &ADetachCameraCenter::OnDeactivateCollisionBeginOverlap);
        }
    }
    bActive = false;
    bTimerStarted = false;
    GlideAlpha = 0.0f;
    GlideTimer = 0.0f;
}

void ADetachCameraCenter::OnActivateCollisionBeginOverlap(UPrimitiveComponent* OverlappedComponent,
                                                          AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                          int32 OtherBodyIndex, bool bFromSweep,
                                                          const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    // Only actors that own a player camera count, and a further activation box does nothing while
    // the camera is already held.
    if (!Cast<IPlayerCameraOwnerInterface>(OtherActor) || bActive)
    {
        return;
    }
    // The actor remembered first is kept for as long as it is valid, so the activation and the
    // later release work on the same camera.
    if (!PlayerCharacter.IsValid())
    {
        PlayerCharacter = OtherActor;
    }
    ActivateDetachCamera();
}

void ADetachCameraCenter::OnDeactivateCollisionBeginOverlap(UPrimitiveComponent* OverlappedComponent,
                                                            AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                            int32 OtherBodyIndex, bool bFromSweep,
                                                            const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    // A deactivation box entered before any activation is ignored, as there is no camera to give
    // back.
    if (!Cast<IPlayerCameraOwnerInterface>(OtherActor) || !bActive)
    {
        return;
    }
    if (!PlayerCharacter.IsValid())
    {
        PlayerCharacter = OtherActor;
    }
    DeactivateDetachCamera();
}

// Needs a remembered player, which the overlap handlers supply before they call it; without one
// nothing changes and bActive stays as it was.
void ADetachCameraCenter::ActivateDetachCamera()
{
    if (!PlayerCharacter.IsValid())
    {
        return;
    }
    bActive = true;
    bTimerStarted = false;
    GlideAlpha = 0.0f;
    Hold.Take(PlayerCharacter.Get(), CameraLagInterpTime);
}

void ADetachCameraCenter::DeactivateDetachCamera()
{
    bActive = false;
    GlideAlpha = 0.0f;
    // A finished glide leaves the timer equal to its full time, and activation does not touch it.
    // Without this reset the next activation would skip the glide branch and GlideAlpha would stay
    // at 0.
    GlideTimer = 0.0f;
    Hold.GiveBack(PlayerCharacter.Get(), CameraLagInterpTime);
}

void ADetachCameraCenter::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Gone while holding the camera: the player must not keep a detached camera and locked look.
    if (bActive)
    {
        DeactivateDetachCamera();
    }
    AActor::EndPlay(EndPlayReason);
}

void ADetachCameraCenter::Tick(float DeltaSeconds)
{
    AActor::Tick(DeltaSeconds);
    if (bActive)
    {
        UpdateDetachedCamera(DeltaSeconds);
    }
}

// Works out the rotation and the glide share for one update, then hands both to Hold. With a glide
// time of 2 seconds and updates of 0.5, GlideAlpha runs 0, 0.25, 0.5, 0.75, 1.
void ADetachCameraCenter::UpdateDetachedCamera(float DeltaTime)
{
    AActor* Player = PlayerCharacter.Get();
    FRotator Rotation;
    // This call also tests that the player has a controller and a camera. Its rotation, at the
    // normal speeds, is the one used once the glide is over.
    if (!Player || !FDetachedCameraHold::TurnToward(Player, DeltaTime, HorizontalRotateSpeed, VerticalRotateSpeed, Rotation))
    {
        return;
    }
    const float Time = ActivateThresholdInterpTime;
    if (Time > 0.0f && GlideTimer < Time)
    {
        if (!bTimerStarted)
        {
            // The first update after the activation starts the glide at its start.
            bTimerStarted = true;
            GlideTimer = 0.0f;
        }
        else
        {
            GlideTimer += DeltaTime;
        }
        GlideAlpha = GlideTimer / Time;
        if (GlideAlpha >= 1.0f)
        {
            // With the timer set to exactly the full time, later updates skip this branch and
            // GlideAlpha keeps its 1.
            GlideTimer = Time;
            GlideAlpha = 1.0f;
        }
        else
        {
            // Replaces the rotation from the first call while the glide lasts. Both calls start
            // from the same control rotation, which changes only in Place, so the two turns do not
            // add up.
            FDetachedCameraHold::TurnToward(Player, DeltaTime, ActivatingCollisionHorizontalRotateSpeed,
                                            ActivatingCollisionVerticalRotateSpeed, Rotation);
        }
    }
    else if (Time <= 0.0f)
    {
        // With no glide time the camera goes to the arrow on the first update, and the division
        // above is never reached with 0.
        GlideAlpha = 1.0f;
    }
    // The arrow is read on each update, so the glide follows it if it moves; the actor's own
    // location stands in when there is no arrow.
    const FVector Arrow = BackUpCameraArrow ? BackUpCameraArrow->GetComponentLocation() : GetActorLocation();
    Hold.Place(Player, Arrow, GlideAlpha, Rotation);
}
