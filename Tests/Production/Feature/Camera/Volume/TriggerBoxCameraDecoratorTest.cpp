// The camera-decorator box on a character that owns the camera like the player, and the combat
// room's decorator component.
#include "Feature/Camera/Volume/TriggerBoxCameraDecorator.h"

#include "Camera/CameraComponent.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/CombatCameraDecoratorComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecorators.h"
#include "../PlayerCameraTestSupport.h"

#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>
#include <tuple>

namespace
{
// The tests call the overlap notifies and Tick by hand and then compare two sides: what the box
// believes (bDecoratorsApplied and its handles) and what the camera's active list holds.
class TriggerBoxCameraDecoratorTest : public PlayerCameraTest
{
protected:
    // Far above the owner, so that no overlap of the engine's comes between the test's own calls.
    const FVector BoxOrigin = FVector(0.0, 0.0, 5000.0);

    // A box at BoxOrigin of half size Extent, with Count decorators in its list.
    ATriggerBoxCameraDecorator* SpawnDecoratorBox(int32 Count, const FVector& Extent = FVector(200.0),
                                                  int32 Priority = 0)
    {
        ATriggerBoxCameraDecorator* Box = World->SpawnActor<ATriggerBoxCameraDecorator>();
        Cast<UBoxComponent>(Box->GetCollisionComponent())->SetBoxExtent(Extent);
        Box->SetActorLocation(BoxOrigin);
        Box->CameraDecoratorPriority = Priority;
        for (int32 Index = 0; Index < Count; ++Index)
        {
            PlayerCameraDecoratorParams Params;
            // A new object for each entry, so that no two entries of a box's list share a
            // decorator.
            Params.CameraDecorator = NewObject<UPlayerCameraDecoratorFieldOfView>();
            Box->CameraDecorators.Add(Params);
        }
        Spawned.Add(Box);
        return Box;
    }
    // Counts just the entries of the trigger box type, so decorators of another type on the same
    // camera would not disturb the result.
    int32 BoxEntries() const
    {
        int32 Count = 0;
        for (const ActivePlayerCameraDecoratorData& Entry : Camera()->GetActiveCameraDecorators())
        {
            Count += Entry.PriorityType == EPlayerCameraPriorityType::TriggerBox ? 1 : 0;
        }
        return Count;
    }
    // Puts the camera at Location from BoxOrigin without a frame running (a frame would move it back).
    void PlaceCamera(const FVector& Location) { Owner->View->SetWorldLocation(BoxOrigin + Location); }
};

TEST_F(TriggerBoxCameraDecoratorTest, ThePlayerInsidePushesTheListOrTheSetsAndLeavingTakesThemOff)
{
    ATriggerBoxCameraDecorator* Box = SpawnDecoratorBox(2);
    PlayerCameraDecoratorParamsSet Set;
    Set.CameraDecorators.AddDefaulted(1);
    Set.CameraDecorators[0].CameraDecorator = NewObject<UPlayerCameraDecoratorFieldOfView>();
    // Two sets of one item give 2 x 1 = 2 entries once the flag further down selects the sets.
    // Both hold the same decorator object, so one object may be on the camera twice.
    Box->CameraDecoratorSets = {Set, Set};

    // Other actors are ignored.
    AActor* Other = SpawnMarker(BoxOrigin);
    Box->NotifyActorBeginOverlap(Other);
    // With no player stored, the box has nothing that a later exit could be matched against.
    EXPECT_FALSE(Box->OverlappingPlayer.IsValid());

    Box->NotifyActorBeginOverlap(Owner);
    EXPECT_TRUE(Box->bDecoratorsApplied);
    EXPECT_EQ(BoxEntries(), 2);
    // The camera returns one handle for each entry added, and leaving the box removes by these
    // handles.
    EXPECT_EQ(Box->CameraDecoratorHandles.Num(), 2);
    Box->NotifyActorEndOverlap(Other);
    EXPECT_EQ(BoxEntries(), 2) << "another actor leaving changes nothing";
    Box->NotifyActorEndOverlap(Owner);
    EXPECT_FALSE(Box->bDecoratorsApplied);
    EXPECT_EQ(BoxEntries(), 0);
    EXPECT_TRUE(Box->CameraDecoratorHandles.IsEmpty());

    // Switched while nothing is applied, so the entry below builds its requests from the sets from
    // the start.
    Box->bUseCameraDecoratorSets = true;
    Box->NotifyActorBeginOverlap(Owner);
    EXPECT_EQ(BoxEntries(), 2) << "one entry per item of each set";
    Box->NotifyActorEndOverlap(Owner);

    // An empty list still applies (an empty handle list).
    ATriggerBoxCameraDecorator* Empty = SpawnDecoratorBox(0);
    Empty->NotifyActorBeginOverlap(Owner);
    // An empty handle list therefore does not mean "not applied"; the flag has to be read for
    // that.
    EXPECT_TRUE(Empty->bDecoratorsApplied);
    EXPECT_TRUE(Empty->CameraDecoratorHandles.IsEmpty());
}

TEST_F(TriggerBoxCameraDecoratorTest, TwoBoxesStackAndEachTakesOffOnlyItsOwn)
{
    ATriggerBoxCameraDecorator* First = SpawnDecoratorBox(1, FVector(200.0), 0);
    ATriggerBoxCameraDecorator* Second = SpawnDecoratorBox(2, FVector(200.0), 5);
    First->NotifyActorBeginOverlap(Owner);
    Second->NotifyActorBeginOverlap(Owner);
    // An assert, because the next lines index into the list: 1 entry from the first box and 2 from
    // the second.
    ASSERT_EQ(BoxEntries(), 3);
    // The smaller number wins: it comes last in the list.
    EXPECT_EQ(Camera()->GetActiveCameraDecorators().Last().Priority, 0);
    // The later box is left first. Its two handles take off its two entries of priority 5 and
    // leave the first box's entry of priority 0.
    Second->NotifyActorEndOverlap(Owner);
    ASSERT_EQ(BoxEntries(), 1);
    EXPECT_EQ(Camera()->GetActiveCameraDecorators()[0].Priority, 0);
    First->NotifyActorEndOverlap(Owner);
    EXPECT_EQ(BoxEntries(), 0);
}

TEST_F(TriggerBoxCameraDecoratorTest, TheCameraInsideModeComesOnAtTheFacesAndGoesOffPastTheOffset)
{
    ATriggerBoxCameraDecorator* Box = SpawnDecoratorBox(1);
    Box->bCheckCameraLocation = true;
    // Switched off by hand so that the check after the entry proves that entering turns the tick
    // on.
    Box->SetActorTickEnabled(false);
    // 60 cm past the face at -200, which is within the offset for switching off. Being in that
    // band must not switch the decorators on.
    PlaceCamera(FVector(-260.0, 0.0, 0.0));
    Box->NotifyActorBeginOverlap(Owner);
    EXPECT_TRUE(Box->IsActorTickEnabled());
    EXPECT_EQ(BoxEntries(), 0) << "the player is in, the camera trails outside";

    struct FStep
    {
        const char* Name;
        double CameraX;
        bool bApplied;
    };
    // The order matters, because each step starts from the state the one before left. The
    // decorators come on at 200 cm from the centre and go off beyond 200 + 100 = 300. Between the
    // two the last state holds, so -250 is on when coming from inside and off when coming from
    // outside. The gap keeps a camera near a face from flickering.
    const FStep Steps[] = {
        {"still outside", -201.0, false},
        {"on the face", -200.0, true},
        {"50 cm back out", -250.0, true},
        {"100 cm out", -300.0, true},
        {"past the offset", -301.0, false},
        {"between the thresholds it stays off", -250.0, false},
        {"inside again", -150.0, true},
    };
    for (const FStep& Step : Steps)
    {
        PlaceCamera(FVector(Step.CameraX, 0.0, 0.0));
        Box->Tick(1.0f / 60.0f);
        EXPECT_EQ(Box->bDecoratorsApplied, Step.bApplied) << Step.Name;
        EXPECT_EQ(BoxEntries(), Step.bApplied ? 1 : 0) << Step.Name;
    }

    // Leaving removes them wherever the camera is, and stops the tick.
    Box->NotifyActorEndOverlap(Owner);
    // The last step left the camera inside at -150, so it is the player's exit and not the
    // camera's place that removes the entry.
    EXPECT_EQ(BoxEntries(), 0);
    EXPECT_FALSE(Box->IsActorTickEnabled());
}

TEST_F(TriggerBoxCameraDecoratorTest, ARotatedAndScaledBoxTestsTheCameraInItsOwnFrame)
{
    ATriggerBoxCameraDecorator* Box = SpawnDecoratorBox(1, FVector(100.0, 50.0, 50.0));
    Box->SetActorRotation(FRotator(0.0, 45.0, 0.0));
    // Scaled by 2, the half length of 100 becomes 200 cm along the turned axis. The minus sign
    // mirrors the box, so its size has to be taken without the sign; a half length of -200 would
    // hold nothing.
    Box->SetActorScale3D(FVector(-2.0, 1.0, 1.0));
    const FVector Along = FRotator(0.0, 45.0, 0.0).Vector();
    struct FCase
    {
        const char* Name;
        FVector Camera;
        float Offset;
        bool bInside;
    };
    // At 350 the local distance is 350 / 2 = 175, beyond 100, while dividing twice would give 87.5
    // and pass. At 290 the reach is 200 + 100 = 300 cm. The point at X 190 turns into about 134
    // along and 134 across the box, and the half width is 50.
    const FCase Cases[] = {
        {"along the box's axis within the scaled extent", Along * 190.0, 0.0f, true},
        {"beyond it (a scale divided twice would let it in)", Along * 350.0, 0.0f, false},
        {"within the offset in centimetres", Along * 290.0, 100.0f, true},
        {"inside the unrotated box but not the rotated one", FVector(190.0, 0.0, 0.0), 0.0f, false},
    };
    for (const FCase& Case : Cases)
    {
        PlaceCamera(Case.Camera);
        EXPECT_EQ(Box->IsCameraInside(Camera(), Case.Offset), Case.bInside) << Case.Name;
    }
    // A missing camera counts as outside, so no decorator comes on for it.
    EXPECT_FALSE(Box->IsCameraInside(nullptr, 0.0f));
}

TEST_F(TriggerBoxCameraDecoratorTest, EndingPlayTakesTheEntriesOffTheCamera)
{
    ATriggerBoxCameraDecorator* Box = SpawnDecoratorBox(2);
    Box->NotifyActorBeginOverlap(Owner);
    ASSERT_EQ(BoxEntries(), 2);
    // No exit is sent first. The entries live on the player's camera, which outlasts the box, and
    // the box holds the handles, so it must remove them as it ends play.
    Box->Destroy();
    EXPECT_EQ(BoxEntries(), 0);
}

TEST_F(TriggerBoxCameraDecoratorTest, BadContentIsLoggedByNameAndTheOffsetFallsBackToZero)
{
    // Deferred, so that the bad values are in place before play begins for the box; the messages
    // are expected as soon as FinishSpawning returns.
    ATriggerBoxCameraDecorator* Box =
        World->SpawnActorDeferred<ATriggerBoxCameraDecorator>(ATriggerBoxCameraDecorator::StaticClass(),
                                                              FTransform::Identity);
    ASSERT_NE(Box, nullptr);
    Spawned.Add(Box);
    Cast<UBoxComponent>(Box->GetCollisionComponent())->SetBoxExtent(FVector(200.0, 0.0, 200.0));
    Box->bCheckCameraLocation = true;
    // A negative offset would put the switch-off distance inside the switch-on distance. At -50 a
    // camera between 150 and 200 cm would meet both conditions and change state on each tick.
    Box->CheckCameraDeactivateOffset = -50.0f;
    Box->FinishSpawning(FTransform(BoxOrigin));
    EXPECT_TRUE(Game.Log().Contains(Box->GetName() + TEXT(": the box has a zero extent")));
    EXPECT_TRUE(Game.Log().Contains(Box->GetName() + TEXT(": CheckCameraDeactivateOffset -50")));
    // A usable box is restored so that the camera can be inside it; the offset stays as the
    // fallback left it.
    Cast<UBoxComponent>(Box->GetCollisionComponent())->SetBoxExtent(FVector(200.0));
    PlaceCamera(FVector(-150.0, 0.0, 0.0));
    Box->NotifyActorBeginOverlap(Owner);
    Box->Tick(1.0f / 60.0f);
    ASSERT_TRUE(Box->bDecoratorsApplied);
    // 10 cm past the face: an offset of 0 switches off here, while the 100 cm of the earlier test
    // would keep the decorators on until 300.
    PlaceCamera(FVector(-210.0, 0.0, 0.0));
    Box->Tick(1.0f / 60.0f);
    EXPECT_FALSE(Box->bDecoratorsApplied) << "0 past the faces";
}

TEST_F(TriggerBoxCameraDecoratorTest, TheCombatRoomSplitsLockOnOverridesFromTheGameplaySide)
{
    UCombatCameraDecoratorComponent* Component = NewObject<UCombatCameraDecoratorComponent>(Owner);
    struct FCase
    {
        const char* Name;
        bool bGameplay;
        bool bLockTarget;
        bool bOverride;
        // Type, priority, gameplay flag, lock-target flag of each entry, in order.
        TArray<std::tuple<EPlayerCameraPriorityType, int32, bool, bool>> Entries;
    };
    using T = EPlayerCameraPriorityType;
    // Only lock-on and override together split the request. The lock-on half gets priority -1,
    // which wins over 0, and carries no gameplay flag; the gameplay half loses the lock-on flag
    // and is left out when gameplay is off. With one flag or none there is a single combat room
    // entry.
    const FCase Cases[] = {
        {"no flags", true, false, false, {{T::CombatRoom, 0, true, false}}},
        {"lock-on only", true, true, false, {{T::CombatRoom, 0, true, true}}},
        {"override only", true, false, true, {{T::CombatRoom, 0, true, false}}},
        {"both flags", true, true, true, {{T::LockTarget, -1, false, true}, {T::CombatRoom, 0, true, false}}},
        {"both flags, no gameplay", false, true, true, {{T::LockTarget, -1, false, true}}},
    };
    for (const FCase& Case : Cases)
    {
        PlayerCameraDecoratorCombatRoomParams Params;
        Params.bCameraModeGameplay = Case.bGameplay;
        Params.Advanced.bCameraModeLockTarget = Case.bLockTarget;
        Params.Advanced.bOverrideLockTargetDecorators = Case.bOverride;
        Params.CameraDecorator = NewObject<UPlayerCameraDecoratorFieldOfView>();
        Component->CameraDecorators = {Params};
        // The plain list and the sets must build the same requests, so both forms run against the
        // same expected entries.
        for (bool bSets : {false, true})
        {
            Component->bUseCameraDecoratorSets = bSets;
            PlayerCameraDecoratorCombatRoomParamsSet Set;
            // In the set form the flags belong to the set, not to its items, and hold for its one
            // item here.
            Set.bCameraModeGameplay = Case.bGameplay;
            Set.Advanced = Params.Advanced;
            Set.CameraDecorators.AddDefaulted(1);
            Set.CameraDecorators[0].CameraDecorator = Params.CameraDecorator;
            Component->CameraDecoratorSets = {Set};
            const TArray<PlayerCameraDecoratorData> Requests = Component->BuildRequests();
            // The loop below uses the request's index on the expected entries, so unequal lengths
            // must stop the test here.
            ASSERT_EQ(Requests.Num(), Case.Entries.Num()) << Case.Name;
            for (int32 Index = 0; Index < Requests.Num(); ++Index)
            {
                const auto& [Type, Priority, bGameplay, bLockTarget] = Case.Entries[Index];
                EXPECT_EQ(Requests[Index].PriorityType, Type) << Case.Name << " " << Index;
                EXPECT_EQ(Requests[Index].Priority, Priority) << Case.Name << " " << Index;
                EXPECT_EQ(Requests[Index].bCameraModeGameplay, bGameplay) << Case.Name << " " << Index;
                EXPECT_EQ(Requests[Index].bCameraModeLockTarget, bLockTarget) << Case.Name << " " << Index;
            }
        }
    }
    // The component still holds the last case, both flags without gameplay, which builds a single
    // lock-on request. That is why one entry is expected on the camera.
    Component->bUseCameraDecoratorSets = false;
    Component->AddCameraDecorators(Camera());
    EXPECT_EQ(Camera()->GetActiveCameraDecorators().Num(), 1);
    Component->RemoveCameraDecorators(Camera());
    EXPECT_TRUE(Camera()->GetActiveCameraDecorators().IsEmpty());
    // Without a camera nothing is added, and no handle may be left behind for a later removal.
    Component->AddCameraDecorators(nullptr);
    EXPECT_TRUE(Component->CameraDecoratorHandles.IsEmpty());
}
} // namespace
