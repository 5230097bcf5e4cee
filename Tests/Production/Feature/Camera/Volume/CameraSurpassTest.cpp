// The camera surpass volume and the props' surpass component, on a character that owns the camera
// like the player, driven by the engine loop's frames.
#include "Feature/Camera/CameraSurpassComponent.h"
#include "Feature/Camera/Volume/TriggerBoxCameraSurpass.h"

#include "Camera/CameraComponent.h"
#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Materials/Material.h"
#include "../PlayerCameraTestSupport.h"

#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The tests call the volume's overlap notifications themselves, so entry and exit happen exactly
// where the test places them. The helpers read a prop's state back through its surpass component's
// owner.
class CameraSurpassTest : public PlayerCameraTest
{
protected:
    // A prop: a box of half size Extent at Location with a surpass component and a mesh of two slots.
    UCameraSurpassComponent* SpawnProp(const FVector& Location, double Extent = 20.0)
    {
        // The BlockAll profile makes the root block the camera channel at first, which is the
        // state the tests expect back after an exit.
        AActor* Prop = SpawnBox(Location, ECC_WorldStatic, Extent);
        UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Prop);
        Mesh->SetupAttachment(Prop->GetRootComponent());
        // Two overrides by slot index, with no mesh asset; both slots are filled so a fade or
        // restore that handles just the first one is noticed.
        Mesh->SetMaterial(0, Own);
        Mesh->SetMaterial(1, Own);
        Mesh->RegisterComponent();
        UCameraSurpassComponent* Surpass = NewObject<UCameraSurpassComponent>(Prop);
        Surpass->RegisterComponent();
        return Surpass;
    }
    ATriggerBoxCameraSurpass* SpawnVolume(const FVector& Location, bool bFadeOnlyWhenBlocking)
    {
        ATriggerBoxCameraSurpass* Volume = World->SpawnActor<ATriggerBoxCameraSurpass>();
        Volume->SetActorLocation(Location);
        // The mode and the material are in place before a test notifies the first overlap.
        Volume->bFadeOnlyWhenBlockingView = bFadeOnlyWhenBlocking;
        Volume->FadeMaterial = Fade;
        Spawned.Add(Volume);
        return Volume;
    }
    static UMeshComponent* MeshOf(const UCameraSurpassComponent* Surpass)
    {
        // The root is a box or sphere, so the prop's mesh is what this search finds.
        return Surpass->GetOwner()->FindComponentByClass<UStaticMeshComponent>();
    }
    static ECollisionResponse CameraResponse(const UCameraSurpassComponent* Surpass)
    {
        // ECC_Camera is the channel a spring arm probes by default: Block stops the probe, Ignore
        // lets it pass through the prop.
        return Cast<UPrimitiveComponent>(Surpass->GetOwner()->GetRootComponent())->GetCollisionResponseToChannel(ECC_Camera);
    }

    // Plain material objects that are told apart by pointer alone.
    UMaterial* Own = NewObject<UMaterial>();
    UMaterial* Fade = NewObject<UMaterial>();
    // Far from the owner, so that no overlap of the engine's comes between the test's own calls.
    const FVector Far = FVector(0.0, 0.0, 8000.0);
};

TEST_F(CameraSurpassTest, FadingAllOnEntryNeedsNoTickAndEverythingComesBackOnExit)
{
    // The volume reaches 300 cm along X, so the prop at 100 is inside and the one at 1000 is well
    // outside.
    UCameraSurpassComponent* Inside = SpawnProp(Far + FVector(100.0, 0.0, 0.0));
    UCameraSurpassComponent* Outside = SpawnProp(Far + FVector(1000.0, 0.0, 0.0));
    // Checked before entry, so the later Ignore is known to be the volume's doing.
    ASSERT_EQ(CameraResponse(Inside), ECR_Block);
    ATriggerBoxCameraSurpass* Volume = SpawnVolume(Far, false);
    Volume->NotifyActorBeginOverlap(Owner);
    ASSERT_EQ(Volume->SurpassEntries.Num(), 1);
    EXPECT_FALSE(Volume->IsActorTickEnabled());
    EXPECT_EQ(Inside->SurpassCount, 1);
    EXPECT_EQ(Inside->FadeCount, 1);
    EXPECT_EQ(CameraResponse(Inside), ECR_Ignore);
    EXPECT_EQ(MeshOf(Inside)->GetMaterial(0), Fade);
    EXPECT_EQ(MeshOf(Inside)->GetMaterial(1), Fade);
    EXPECT_EQ(Outside->SurpassCount, 0);

    Volume->NotifyActorEndOverlap(Owner);
    // Leaving has to drop the list as well as undo its effects, or a second exit could release the
    // same props again.
    EXPECT_TRUE(Volume->SurpassEntries.IsEmpty());
    EXPECT_EQ(Inside->SurpassCount, 0);
    EXPECT_EQ(CameraResponse(Inside), ECR_Block);
    EXPECT_EQ(MeshOf(Inside)->GetMaterial(0), Own);
    EXPECT_EQ(MeshOf(Inside)->GetMaterial(1), Own);
}

TEST_F(CameraSurpassTest, WithoutAFadeMaterialThePropHidesAndAHiddenPropStaysHidden)
{
    UCameraSurpassComponent* Visible = SpawnProp(Far + FVector(100.0, 0.0, 0.0));
    UCameraSurpassComponent* Hidden = SpawnProp(Far + FVector(-100.0, 0.0, 0.0));
    // Hidden before any volume touches it, so the fade is not what hid it and the exit must not
    // show it.
    Hidden->GetOwner()->SetActorHiddenInGame(true);
    ATriggerBoxCameraSurpass* Volume = SpawnVolume(Far, false);
    // Replaces the material SpawnVolume has set, which leaves hiding as the way to fade.
    Volume->FadeMaterial = nullptr;
    Volume->NotifyActorBeginOverlap(Owner);
    EXPECT_TRUE(Visible->GetOwner()->IsHidden());
    // The flag marks hiding done by the fade, as distinct from a prop that was hidden already.
    EXPECT_TRUE(Visible->bHiddenByFade);
    EXPECT_EQ(MeshOf(Visible)->GetMaterial(0), Own);
    Volume->NotifyActorEndOverlap(Owner);
    EXPECT_FALSE(Visible->GetOwner()->IsHidden());
    EXPECT_TRUE(Hidden->GetOwner()->IsHidden());

    // The prop's own material beats the volume's.
    UMaterial* Override = NewObject<UMaterial>();
    // Set between two visits on the same volume and prop, so the second entry has to choose its
    // material afresh.
    Visible->FadeMaterialOverride = Override;
    Volume->FadeMaterial = Fade;
    Volume->NotifyActorBeginOverlap(Owner);
    EXPECT_EQ(MeshOf(Visible)->GetMaterial(0), Override);
    Volume->NotifyActorEndOverlap(Owner);
}

TEST_F(CameraSurpassTest, TwoVolumesOverOneProp)
{
    UCameraSurpassComponent* Prop = SpawnProp(Far);
    // Relative to the prop, this volume spans -100 to 500 on X and the other -500 to 100, so both
    // contain it.
    ATriggerBoxCameraSurpass* First = SpawnVolume(Far + FVector(200.0, 0.0, 0.0), false);
    ATriggerBoxCameraSurpass* Second = SpawnVolume(Far - FVector(200.0, 0.0, 0.0), false);
    First->NotifyActorBeginOverlap(Owner);
    Second->NotifyActorBeginOverlap(Owner);
    // Each volume adds its own hold. The first exit takes the counts from 2 to 1, and the prop
    // must stay faded and ignored until the second takes them to 0.
    EXPECT_EQ(Prop->SurpassCount, 2);
    EXPECT_EQ(Prop->FadeCount, 2);
    First->NotifyActorEndOverlap(Owner);
    EXPECT_EQ(CameraResponse(Prop), ECR_Ignore);
    EXPECT_EQ(MeshOf(Prop)->GetMaterial(0), Fade);
    Second->NotifyActorEndOverlap(Owner);
    EXPECT_EQ(CameraResponse(Prop), ECR_Block);
    EXPECT_EQ(MeshOf(Prop)->GetMaterial(0), Own);
    // A release at 0 does nothing.
    Prop->EndSurpass();
    Prop->EndFade();
    // If a spare release took a count to -1, the next entry would only bring it back to 0 and the
    // hold would be lost.
    EXPECT_EQ(Prop->SurpassCount, 0);
    EXPECT_EQ(Prop->FadeCount, 0);
}

TEST_F(CameraSurpassTest, APropTouchingAFaceCountsAndReEntryRebuildsTheList)
{
    // The volume's extent on X is 300: a prop of half size 20 centred 320 away touches the face.
    UCameraSurpassComponent* Touching = SpawnProp(Far + FVector(320.0, 0.0, 0.0));
    // Its near face lies at 320.5 - 20 = 300.5, half a centimetre beyond the volume's 300. The
    // shift on Y keeps it clear of the touching prop.
    UCameraSurpassComponent* Apart = SpawnProp(Far + FVector(320.5, 0.0, 0.0) + FVector(0.0, 400.0, 0.0));
    ATriggerBoxCameraSurpass* Volume = SpawnVolume(Far, false);
    Volume->NotifyActorBeginOverlap(Owner);
    ASSERT_EQ(Volume->SurpassEntries.Num(), 1);
    EXPECT_EQ(Volume->SurpassEntries[0].Component.Get(), Touching);
    EXPECT_EQ(Apart->SurpassCount, 0);
    Volume->NotifyActorEndOverlap(Owner);

    UCameraSurpassComponent* Later = SpawnProp(Far + FVector(0.0, 100.0, 0.0));
    // Destroyed while no volume holds it; the next entry must list the newly spawned prop and not
    // this one.
    Touching->GetOwner()->Destroy();
    Volume->NotifyActorBeginOverlap(Owner);
    ASSERT_EQ(Volume->SurpassEntries.Num(), 1);
    EXPECT_EQ(Volume->SurpassEntries[0].Component.Get(), Later);
    Volume->NotifyActorEndOverlap(Owner);
}

TEST_F(CameraSurpassTest, BlockingTheViewTracesQueryingPropsAndTestsTheBoundsOfTheOthers)
{
    // Two round props: one answers queries, the other is tested by its bounds box.
    const auto SpawnBall = [this]()
    {
        AActor* Prop = World->SpawnActor<AActor>();
        USphereComponent* Ball = NewObject<USphereComponent>(Prop);
        Prop->SetRootComponent(Ball);
        Ball->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Ball->SetSphereRadius(20.0f);
        Ball->RegisterComponent();
        // Both balls share one spot, so the same lines can be tried on each.
        Ball->SetWorldLocation(Far);
        UCameraSurpassComponent* Surpass = NewObject<UCameraSurpassComponent>(Prop);
        Surpass->RegisterComponent();
        Spawned.Add(Prop);
        return Surpass;
    };
    UCameraSurpassComponent* Querying = SpawnBall();
    UCameraSurpassComponent* Silent = SpawnBall();
    // With collision off a trace cannot hit this ball, which leaves its bounds box to decide.
    Cast<UPrimitiveComponent>(Silent->GetOwner()->GetRootComponent())->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    struct FCase
    {
        const char* Name;
        FVector From;
        FVector To;
        bool bQuerying;
        bool bSilent;
    };
    // Offsets from Far, for balls of radius 20. The corner line runs 18 off on both Y and Z: its
    // distance from the centre is the root of 648, about 25.5, so it misses the sphere, yet 18 is
    // below 20 on each axis and it crosses the box. At 50 off it misses both.
    const FCase Cases[] = {
        {"through the middle", FVector(-100.0, 0.0, 0.0), FVector(100.0, 0.0, 0.0), true, true},
        {"past it", FVector(-100.0, 50.0, 0.0), FVector(100.0, 50.0, 0.0), false, false},
        {"through an empty corner of the bounds", FVector(-100.0, 18.0, 18.0), FVector(100.0, 18.0, 18.0), false,
         true},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Querying->IsBlockingView(Far + Case.To, Far + Case.From), Case.bQuerying) << Case.Name;
        EXPECT_EQ(Silent->IsBlockingView(Far + Case.To, Far + Case.From), Case.bSilent) << Case.Name;
    }
}

TEST_F(CameraSurpassTest, InTheBlockingModeOnlyThePropBetweenPlayerAndCameraFades)
{
    // The camera trails 300 cm behind the owner at the origin; the volume covers both.
    Game.TickFrames(5);
    const FVector Camera = Owner->View->GetComponentLocation();
    // The midpoint of the line of sight, about 150 cm from either end.
    const FVector Between = (Camera + Owner->GetActorLocation()) / 2.0;
    UCameraSurpassComponent* Blocking = SpawnProp(Between);
    // Moved 200 cm sideways with a half size of 20, it is clear of the line but still inside the
    // volume.
    UCameraSurpassComponent* Aside = SpawnProp(Between + FVector(0.0, 200.0, 0.0));
    ATriggerBoxCameraSurpass* Volume = SpawnVolume(FVector::ZeroVector, true);
    Volume->NotifyActorBeginOverlap(Owner);
    // Which prop is in the way changes as player and camera move, so this mode has to look again
    // while the player is inside.
    EXPECT_TRUE(Volume->IsActorTickEnabled());
    EXPECT_EQ(Volume->SurpassEntries.Num(), 2);
    EXPECT_EQ(Blocking->FadeCount, 0) << "nothing fades before the tick";
    Game.TickFrames(2);
    EXPECT_EQ(Blocking->FadeCount, 1);
    EXPECT_EQ(Aside->FadeCount, 0);
    EXPECT_EQ(Aside->SurpassCount, 1) << "the pass-through holds for every prop inside";
    // Moved out of the line, it comes back.
    Blocking->GetOwner()->SetActorLocation(Between + FVector(0.0, -200.0, 0.0));
    Game.TickFrames(2);
    // It is still inside the volume, so only the fade ends here; its pass-through hold lasts until
    // the volume goes.
    EXPECT_EQ(Blocking->FadeCount, 0);
    // Ending play clears.
    Volume->Destroy();
    // No exit was notified, so destroying the volume has to release the holds by itself.
    EXPECT_EQ(Blocking->SurpassCount, 0);
    EXPECT_EQ(Aside->SurpassCount, 0);
}
} // namespace
