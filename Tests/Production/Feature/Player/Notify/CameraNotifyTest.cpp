// The camera's montage notifies: decorator windows, the bone ride, the swing behind the player and
// the old notifies that only say they are old, on the player's and on enemies' montages.
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAttachBone.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecorators.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Notify/NotifyCameraAttachBone.h"
#include "Feature/Player/Notify/NotifyPlayerCameraAttachBone.h"
#include "Feature/Player/Notify/NotifyPlayerCameraDecorator.h"
#include "Feature/Player/Notify/NotifyPlayerCameraRotateBehind.h"
#include "Feature/Player/Notify/NotifyRotateCameraToBehindPlayer.h"
#include "Feature/Player/Notify/NotifyTemporarySpringArmLengthOffset.h"
#include "../PlayerCharacterTestSupport.h"

#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Fixture with one spawned player whose camera component the tests read. The notifies are called
// directly instead of through a playing montage, so a window opens and closes exactly where a test
// says, and no frame passes between two calls unless a test ticks.
class CameraNotifyTest : public PlayerCharacterTest
{
protected:
    // The base set-up has to come first, because SpawnPlayer needs the running game. A failed
    // ASSERT here ends the set-up, and GoogleTest then skips the test body, so no test meets a
    // null Player or Camera.
    void SetUp() override
    {
        PlayerCharacterTest::SetUp();
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        Camera = Player->GetPlayerCameraComponent();
        ASSERT_NE(Camera, nullptr);
    }

    // Cast gives null when the spawn fails or yields another class, so callers assert the result
    // before they use its mesh.
    ACharacterAIBase* SpawnEnemy()
    {
        const FVector Location(500.0, 0.0, 0.0);
        return Cast<ACharacterAIBase>(Game.World()->SpawnActor(ACharacterAIBase::StaticClass(), &Location, nullptr));
    }
    // The mesh is the only thing that tells a notify who is playing it: the animation is null and
    // the event reference is empty. One notify object can therefore be begun for several owners in
    // turn.
    static void Begin(UAnimNotifyState* Notify, USkeletalMeshComponent* Mesh)
    {
        Notify->NotifyBegin(Mesh, nullptr, 1.0f, FAnimNotifyEventReference());
    }
    static void End(UAnimNotifyState* Notify, USkeletalMeshComponent* Mesh)
    {
        Notify->NotifyEnd(Mesh, nullptr, FAnimNotifyEventReference());
    }
    // A new decorator object is made on each call, so two entries of a list never share one. With
    // bDelayRemove set, an entry may stay active for a while after its removal was asked for.
    static PlayerCameraDecoratorParams Decorator(bool bDelayRemove = false)
    {
        PlayerCameraDecoratorParams Params;
        Params.CameraDecorator = NewObject<UPlayerCameraDecoratorFieldOfView>();
        Params.bDelayRemove = bDelayRemove;
        return Params;
    }
    // Counts what the camera lists as active, which includes an entry that is still fading out
    // after its removal. Filtering by type keeps a trigger box's entries apart from those a notify
    // pushed.
    int32 Entries(EPlayerCameraPriorityType Type) const
    {
        int32 Count = 0;
        for (const ActivePlayerCameraDecoratorData& Entry : Camera->GetActiveCameraDecorators())
        {
            Count += Entry.PriorityType == Type ? 1 : 0;
        }
        return Count;
    }

    ACharacterPlayerBase* Player = nullptr;
    UPlayerCameraComponent* Camera = nullptr;
};

// The plain list holds 2 decorators and the set holds 3, so the count alone shows which source was
// used: 2 with the flag off, 3 with it on, and never 5.
TEST_F(CameraNotifyTest, ADecoratorWindowPushesOntoThePlayersCameraFromItsOwnOrAnEnemysMontage)
{
    UNotifyPlayerCameraDecorator* Notify = NewObject<UNotifyPlayerCameraDecorator>();
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("Camera Decorator"));
    Notify->CameraDecoratorPriority = 7;
    Notify->CameraDecorators = {Decorator(), Decorator()};
    PlayerCameraDecoratorParamsSet Set;
    // The default items carry no decorator yet; the loop gives each one its own object.
    Set.CameraDecorators.AddDefaulted(3);
    for (PlayerCameraDecoratorParamsSetItem& Item : Set.CameraDecorators)
    {
        Item.CameraDecorator = NewObject<UPlayerCameraDecoratorFieldOfView>();
    }
    // The array takes a copy of Set, so its items have to be filled in before this line.
    Notify->CameraDecoratorSets = {Set};

    Begin(Notify, Player->GetMesh());
    ASSERT_EQ(Entries(EPlayerCameraPriorityType::Notify), 2) << "the list, not the sets";
    // Index 0 is valid only because the ASSERT above has stopped the test if the list were empty.
    EXPECT_EQ(Camera->GetActiveCameraDecorators()[0].Priority, 7);
    End(Notify, Player->GetMesh());
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::Notify), 0);

    // On an enemy's montage the local player's camera takes them; with sets, only the sets.
    Notify->bUseCameraDecoratorSets = true;
    ACharacterAIBase* Enemy = SpawnEnemy();
    ASSERT_NE(Enemy, nullptr);
    Begin(Notify, Enemy->GetMesh());
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::Notify), 3);
    End(Notify, Enemy->GetMesh());
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::Notify), 0);

    // Without a mesh nothing happens.
    Begin(Notify, nullptr);
    // A null mesh has no owner to trace a camera from, so the begin has to return without pushing
    // anything.
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::Notify), 0);
}

// Both enemies share one notify object, so the handles must be kept per caster. With a single
// shared list the second begin would overwrite the first one's handles, and an entry would outlive
// both windows. The counts run 2, 1, 0, and Casters must be empty at the end so that no finished
// caster is remembered.
TEST_F(CameraNotifyTest, TwoCastersWithOverlappingWindowsEachTakeBackTheirOwnEntries)
{
    UNotifyPlayerCameraDecorator* Notify = NewObject<UNotifyPlayerCameraDecorator>();
    Notify->CameraDecorators = {Decorator()};
    ACharacterAIBase* First = SpawnEnemy();
    ACharacterAIBase* Second = SpawnEnemy();
    ASSERT_TRUE(First && Second);
    Begin(Notify, First->GetMesh());
    Begin(Notify, Second->GetMesh());
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::Notify), 2);
    End(Notify, First->GetMesh());
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::Notify), 1);
    End(Notify, Second->GetMesh());
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::Notify), 0) << "the first caster's entry is not left behind";
    EXPECT_EQ(Notify->Casters.Num(), 0);
}

// A removed entry with a five-second fade still counts as active. Beginning a notify with
// bClearDelayRemoves must drop it in the same call: no frame is ticked, so the fade cannot have
// run out by itself. The notify's own decorator is pushed as usual, which leaves 0 trigger box
// entries and 1 notify entry.
TEST_F(CameraNotifyTest, ClearingDelayedRemovalsDropsAFadingEntryAtOnce)
{
    PlayerCameraDecoratorData Fading(Decorator(true), EPlayerCameraPriorityType::TriggerBox, 0);
    Fading.DelayRemoveDuration = 5.0f;
    const PlayerCameraDecoratorHandle Handle = Camera->AddCameraDecorator(Fading);
    Camera->RemoveCameraDecorator(Handle);
    ASSERT_EQ(Entries(EPlayerCameraPriorityType::TriggerBox), 1) << "it fades for five seconds";

    UNotifyPlayerCameraDecorator* Notify = NewObject<UNotifyPlayerCameraDecorator>();
    Notify->CameraDecorators = {Decorator()};
    Notify->bClearDelayRemoves = true;
    Begin(Notify, Player->GetMesh());
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::TriggerBox), 0);
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::Notify), 1);
    End(Notify, Player->GetMesh());
}

// The camera's default list has 1 decorator and the notify's own list has 3, so the count names
// the source. Without the override flag the default list wins and the own list is ignored; with it
// the own 3 are pushed. In both cases they carry the notify's priority, here 4.
TEST_F(CameraNotifyTest, TheBoneRidePushesTheDefaultListWithItsPriorityEvenWhenRefused)
{
    UNotifyPlayerCameraAttachBone* Notify = NewObject<UNotifyPlayerCameraAttachBone>();
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("Camera Attach Bone"));
    EXPECT_EQ(Notify->Params.AttachBoneName, FName(TEXT("Camera_Jnt")));
    Notify->CameraDecoratorPriority = 4;
    Notify->CameraDecorators = {Decorator(), Decorator(), Decorator()};
    Camera->DefaultAttachBoneCameraDecorators = {Decorator()};
    UPlayerCameraControllerAttachBone* AttachBone = Camera->GetCameraControllerAttachBone();

    Begin(Notify, Player->GetMesh());
    EXPECT_TRUE(AttachBone->bAttached);
    ASSERT_EQ(Entries(EPlayerCameraPriorityType::Notify), 1) << "the camera's default list";
    EXPECT_EQ(Camera->GetActiveCameraDecorators()[0].Priority, 4);
    End(Notify, Player->GetMesh());
    EXPECT_FALSE(AttachBone->bAttached);
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::Notify), 0);

    // With the update off the ride is refused, the decorators (now the notify's own) still come.
    Notify->bOverrideDefaultAttachBoneCameraDecorators = true;
    // Switching the camera update off makes the camera refuse the ride, so bAttached stays false.
    // The decorators do not depend on the ride being accepted, and the end has to take them back
    // although there is no ride to stop.
    Camera->SetDisableCameraUpdate(true);
    Begin(Notify, Player->GetMesh());
    EXPECT_FALSE(AttachBone->bAttached);
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::Notify), 3);
    End(Notify, Player->GetMesh());
    EXPECT_EQ(Entries(EPlayerCameraPriorityType::Notify), 0);
    Camera->SetDisableCameraUpdate(false);
}

// The swing acts on the local player's camera when the montage is the player's own, or when the
// enemy playing it has the player as its attack target. The auto-rotate setting can veto it,
// unless the notify is told to ignore the setting.
TEST_F(CameraNotifyTest, TheSwingBehindActsOnThePlayerOrTheEnemysTargetAndHonoursTheSetting)
{
    UNotifyPlayerCameraRotateBehind* Notify = NewObject<UNotifyPlayerCameraRotateBehind>();
    EXPECT_TRUE(Notify->Params.bDisableMovementInput);
    EXPECT_FLOAT_EQ(Notify->Params.RotateSpeed, 2.0f);
    UPlayerCameraControllerRotateBehind* RotateBehind = Camera->GetCameraControllerRotateBehind();
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    // The cases below overwrite the game instance's setting, so its value is kept here and put
    // back after the loop.
    const bool bSaved = GameInstance->IsAutoRotateCamera();
    GameInstance->SetIsAutoRotateCamera(true);
    ACharacterAIBase* Enemy = SpawnEnemy();
    ASSERT_NE(Enemy, nullptr);

    struct FCase
    {
        const char* Name;
        bool bOnEnemy;
        bool bEnemyTargetsPlayer;
        bool bAutoRotate;
        bool bIgnoreSetting;
        bool bActs;
    };
    // Each row changes one condition. In the third row the enemy has no target at all, which
    // stands for aiming elsewhere. The last two rows differ only in bIgnoreSetting, so the flag
    // alone turns a vetoed swing into an accepted one.
    const FCase Cases[] = {
        {"the player's own montage", false, false, true, false, true},
        {"an enemy aiming at the player", true, true, true, false, true},
        {"an enemy aiming elsewhere", true, false, true, false, false},
        {"auto-rotate off", false, false, false, false, false},
        {"auto-rotate off, ignored", false, false, false, true, true},
    };
    for (const FCase& Case : Cases)
    {
        GameInstance->SetIsAutoRotateCamera(Case.bAutoRotate);
        Notify->bIgnoreAutoRotateSetting = Case.bIgnoreSetting;
        Enemy->AttackingTargetActor = Case.bEnemyTargetsPlayer ? Player : nullptr;
        USkeletalMeshComponent* Mesh = Case.bOnEnemy ? Enemy->GetMesh() : Player->GetMesh();
        // The trigger count keeps growing from case to case, so each case compares with the value
        // just before its own begin: one more when it acts, unchanged when it does not.
        const int32 Before = RotateBehind->GetTriggerCount();
        Begin(Notify, Mesh);
        EXPECT_EQ(RotateBehind->GetTriggerCount(), Before + (Case.bActs ? 1 : 0)) << Case.Name;
        EXPECT_EQ(RotateBehind->bRotating, Case.bActs) << Case.Name;
        End(Notify, Mesh);
        EXPECT_FALSE(RotateBehind->bRotating) << Case.Name;
        // The swing is cancelled after each case, so bRotating in the next case can only come from
        // that case's begin.
        RotateBehind->CancelRotateBehind();
    }
    GameInstance->SetIsAutoRotateCamera(bSaved);
}

// The old notifies must leave the camera alone: no swing is triggered and no decorator is pushed.
// Their one effect is a red on-screen line, shown for five seconds at each begin.
TEST_F(CameraNotifyTest, TheOldNotifiesOnlySayTheyAreOld)
{
    ASSERT_NE(GEngine, nullptr);
    // The on-screen messages belong to the global engine object, so lines left from elsewhere
    // would spoil the count of 4.
    GEngine->ClearOnScreenDebugMessages();
    UAnimNotifyState* Old[] = {NewObject<UNotifyRotateCameraToBehindPlayer>(), NewObject<UNotifyCameraAttachBone>(),
                               NewObject<UNotifyTemporarySpringArmLengthOffset>()};
    const int32 Triggers = Camera->GetCameraControllerRotateBehind()->GetTriggerCount();
    for (UAnimNotifyState* Notify : Old)
    {
        Begin(Notify, Player->GetMesh());
        End(Notify, Player->GetMesh());
    }
    // Beginning the first notify again must add a line, not replace its earlier one: 3 begins in
    // the loop plus this one make 4. The ends add nothing.
    Begin(Old[0], Player->GetMesh());
    const TArray<FOnScreenDebugMessage>& Messages = GEngine->GetOnScreenDebugMessages();
    ASSERT_EQ(Messages.Num(), 4) << "a new line each time";
    // Collecting the texts lets the checks below look for each line without relying on the order
    // in which the engine holds them.
    TArray<FString> Texts;
    for (const FOnScreenDebugMessage& Message : Messages)
    {
        Texts.Add(Message.Message);
        EXPECT_EQ(Message.DisplayColor, FColor::Red);
        EXPECT_FLOAT_EQ(Message.TimeToDisplay, 5.0f);
    }
    EXPECT_TRUE(Texts.Contains(TEXT("[Deprecated] NotifyRotateCameraToBehindPlayer")));
    EXPECT_TRUE(Texts.Contains(TEXT("[Deprecated] NotifyCameraAttachBone")));
    EXPECT_TRUE(Texts.Contains(TEXT("[Deprecated] NotifyTemporarySpringArmLengthOffset")));
    EXPECT_EQ(Camera->GetCameraControllerRotateBehind()->GetTriggerCount(), Triggers);
    EXPECT_TRUE(Camera->GetActiveCameraDecorators().IsEmpty());
    GEngine->ClearOnScreenDebugMessages();
}
} // namespace
