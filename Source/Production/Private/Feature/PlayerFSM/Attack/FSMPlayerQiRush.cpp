/*
 * Uses up the player's mark on entry and places the player next to the marked character, facing
 * it. PlaceBeside tries four spots in the order front, behind, left, right and takes the first
 * with floor below it. If none has floor, the player is still moved, to the front spot.
 */
#include "Feature/PlayerFSM/Attack/FSMPlayerQiRush.h"

#include "Components/CapsuleComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerQiRush, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, FloorCollisionProfile, Edit);
    REFLECT_PROPERTY(Class, LineTraceLength, Edit);
}

void UFSMPlayerQiRush::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    if (const ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        // The player's value overrides the edited LineTraceLength, which is kept only when there
        // is no player at this point.
        LineTraceLength = Player->GetQuickShotProperty().QiRushTraceLength;
    }
}

void UFSMPlayerQiRush::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    // The mark is used up on every entry.
    ACharacterBase* Target = Cast<ACharacterBase>(Player->GetMarkTarget());
    // Told before the mark is cleared. Target is null here if there was no mark or if the mark
    // isn't an ACharacterBase.
    Player->NotifyMarkTarget(Target, false);
    Player->SetMarkTarget(nullptr);
    if (Target && Player->GetCapsuleComponent() && Target->GetCapsuleComponent())
    {
        PlaceBeside(*Player, *Target);
    }
}

void UFSMPlayerQiRush::PlaceBeside(ACharacterPlayerBase& Player, const ACharacterBase& Target) const
{
    const UCapsuleComponent& Capsule = *Target.GetCapsuleComponent();
    const FVector Scale = Capsule.GetComponentScale();
    // The distance between the two centres is the width of the target's capsule, by the smaller
    // horizontal scale. A radius of 40 with scales of 1.5 and 1.0 gives 80.
    const float Diameter = 2.0f * Capsule.GetUnscaledCapsuleRadius() *
                           FMath::Min(static_cast<float>(Scale.X), static_cast<float>(Scale.Y));
    const USceneComponent* Root = Target.GetRootComponent();
    const FVector Centre = Root ? Target.GetActorLocation() : FVector::ZeroVector;
    const FVector Feet = Target.GetCharacterFeetLocation();
    const FVector Forward = Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
    const FVector Right = Root ? Root->GetRightVector() : FVector(0.0, 1.0, 0.0);
    const FVector Down = FVector(0.0, 0.0, LineTraceLength);

    struct FSpot
    {
        FVector Offset;
        FVector Facing;
    };
    const FSpot Spots[] = {
        {Forward, -Forward}, // front
        {-Forward, Forward}, // behind
        {-Right, Right},     // left
        {Right, -Right},     // right
    };
    const UWorld* World = Player.GetWorld();
    const FCollisionQueryParams Params(FName(TEXT("QiRushFloor")), false, &Player);
    int32 Chosen = INDEX_NONE;
    for (int32 Index = 0; Index < UE_ARRAY_COUNT(Spots) && World; ++Index)
    {
        const FVector Spot = Centre + Spots[Index].Offset * Diameter;
        // The trace starts at the height of the target's location and goes LineTraceLength below
        // its feet: with feet at 10 and a length of 200 it ends at -190.
        const FVector End = Feet + Spots[Index].Offset * Diameter - Down;
        FHitResult Hit;
        // A trace that starts inside something and stops at or above the spot finds no floor.
        if (World->LineTraceSingleByProfile(Hit, Spot, End, FloorCollisionProfile, Params) &&
            Hit.bBlockingHit && Hit.ImpactPoint.Z < Spot.Z)
        {
            Chosen = Index;
            break;
        }
    }
    // INDEX_NONE also covers a missing world, for which the loop doesn't run at all.
    const int32 Placed = Chosen == INDEX_NONE ? 0 : Chosen;
    const FVector Location = Centre + Spots[Placed].Offset * Diameter;
    const FRotator Rotation = Spots[Placed].Facing.Rotation();
    // Tests Chosen, not Placed: only a front spot with floor moves without a physics reset, while
    // the fallback to the front resets it like the other spots.
    const ETeleportType Teleport = Chosen == 0 ? ETeleportType::None : ETeleportType::ResetPhysics;
    Player.SetActorLocationAndRotation(Location, Rotation, false, nullptr, Teleport);
}
