// The camera's records: the defaults a fresh camera is tuned with, the decorator entries built from
// each producer's record, when such an entry applies, and the handle's validity.
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "Feature/Camera/PlayerCameraDecorators.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// The records are built with no arguments and never written to, so a failure here means a default
// changed. Anyone retuning a default on purpose has to change the matching row too.
TEST(PlayerCameraRecords, DefaultsAreTheTuningOfAFreshCamera)
{
    const PlayerCameraParams Params;
    const PlayerCameraAimParams Aim;
    const PlayerCameraAutoTargetParams AutoTarget;
    const PlayerCameraIncludeTargetParams Include;
    const PlayerCameraAttachBoneParams AttachBone;
    const PlayerCameraRotateTowardParams RotateToward;
    const PlayerCameraState State;
    const CameraDataTable Row;
    // Flags and numbers share one column by being turned into double: the rotation-lag flag
    // becomes 1.0 or 0.0, so the row expecting 1.0 asks for true.
    struct FCase
    {
        const char* Name;
        double Value;
        double Expected;
    };
    // The comparison below allows only a few units in the last place of a double, so expected
    // values need an exact binary form. 0.5 and 350.0 have one; a float default of 0.1f would
    // widen to about 0.100000001 and fail against 0.1.
    const FCase Cases[] = {
        {"arm length", Params.SpringArmLength.Length, 300.0},
        {"arm length min", Params.SpringArmLength.LengthMin, 100.0},
        {"arm length max", Params.SpringArmLength.LengthMax, 1000.0},
        {"arm length speed", Params.SpringArmLength.LengthInterpSpeed, 10.0},
        {"lag speed", Params.SpringArmCameraLag.CameraLagSpeed, 10.0},
        {"lag max distance", Params.SpringArmCameraLag.CameraLagMaxDistance, 500.0},
        {"rotation lag on", Params.SpringArmCameraLag.bEnableCameraRotationLag ? 1.0 : 0.0, 1.0},
        {"lag aim compensation", Params.SpringArmCameraLag.LagAimCompensation, 0.0},
        {"height max", Params.HeightOffset.OffsetMax, 500.0},
        {"left-right min", Params.LeftRightOffset.OffsetMin, -500.0},
        {"left-right max", Params.LeftRightOffset.OffsetMax, 500.0},
        {"field of view", Params.FieldOfView.FieldOfView, 90.0},
        {"pitch min", Params.AngleHardLimit.AnglePitchMin, -90.0},
        {"pitch max", Params.AngleHardLimit.AnglePitchMax, 90.0},
        {"pitch limit speed", Params.AngleHardLimit.AnglePitchInterpSpeed, 90.0},
        {"soft-limit input pause", Params.AngleSoftLimit.InputPauseDuration, 1.0},
        {"view pitch speed", Params.ViewPitch.PitchInterpSpeed, 5.0},
        {"aim trace length", Aim.AimTraceLength, 2000.0},
        {"aim pitch min", Aim.AimPitchMin, -45.0},
        {"already-aimed sensitivity", Aim.AlreadyAimLookInputSensitivity, 0.5},
        {"auto-target range", AutoTarget.MaxTargetRange, 1000.0},
        {"auto-target blend-out", AutoTarget.InterpOutDuration, 0.5},
        {"include-target addition", Include.MaxSpringArmAddition, 300.0},
        {"include-target speed", Include.SpringArmAdditionInterpSpeed, 5.0},
        {"include-target range", Include.ActivationRange, 700.0},
        {"rotate-back speed", AttachBone.RotateBackSpeed, 1.0},
        {"rotate-toward speed", RotateToward.RotateSpeed, 1.0},
        {"target side", State.TargetSideSign, 1.0},
        {"camera row arm length", Row.CameraSpringArmLength, 350.0},
        {"camera row choose-target height", Row.ChooseTargetCameraOffset.Z, 75.0},
    };
    // A failed EXPECT lets the loop go on, so one run reports each wrong default by its name.
    for (const FCase& Case : Cases)
    {
        EXPECT_DOUBLE_EQ(Case.Value, Case.Expected) << Case.Name;
    }
    // A name and enumerators do not fit the numeric table. The two enum checks pin the underlying
    // numbers, so inserting an enumerator ahead of Notify or World without fixed values would
    // shift them and fail here.
    EXPECT_EQ(AttachBone.AttachBoneName, FName(TEXT("Camera_Jnt")));
    EXPECT_EQ(static_cast<int32>(EPlayerCameraPriorityType::Notify), 5);
    EXPECT_EQ(static_cast<int32>(EAimTargetType::World), 4);
}

// An entry can be built from one record, or from a set plus an item of that set. In the second
// form the modes come from the set, while the delay and the decorator come from the item.
TEST(PlayerCameraRecords, EntriesTakeTheirModesAndDelayFromTheRightRecord)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    UPlayerCameraDecoratorBase* Decorator = NewObject<UPlayerCameraDecoratorBase>();
    // The combat-room record is given a decorator through the common base pointer, so this object
    // is created as the aim decorator, a concrete kind of it.
    UPlayerCameraDecoratorCommonBase* Common = NewObject<UPlayerCameraDecoratorAim>();
    constexpr EPlayerCameraPriorityType Type = EPlayerCameraPriorityType::TriggerBox;

    // The records below mostly differ from their defaults in just the fields under test, so a
    // value taken from the wrong record shows up. The item's delay of 3 seconds, for instance,
    // matches neither the default of 1 nor the combat room's 0.
    PlayerCameraDecoratorParams Params;
    Params.bCameraModeLockTarget = false;
    Params.bDelayRemove = true;
    Params.CameraDecorator = Decorator;
    PlayerCameraDecoratorParamsSetItem Item;
    Item.bDelayRemove = true;
    Item.DelayRemoveDuration = 3.0f;
    Item.CameraDecorator = Decorator;
    PlayerCameraDecoratorParamsSet Set;
    Set.bCameraModeGameplay = false;
    PlayerCameraDecoratorCombatRoomParams Room;
    Room.CameraDecorator = Common;
    // The copy is made before the lock-on flag is set, so Room keeps the flag's default and the
    // two combat-room rows differ in that flag alone.
    PlayerCameraDecoratorCombatRoomParams RoomWithLockOn = Room;
    RoomWithLockOn.Advanced.bCameraModeLockTarget = true;
    PlayerCameraDecoratorCombatRoomParamsSet RoomSet;
    RoomSet.Advanced.bCameraModeLockTarget = true;
    PlayerCameraDecoratorLockTargetParams LockOn;
    LockOn.CameraDecorator = Decorator;
    PlayerCameraDecoratorLockTargetParamsSet LockOnSet;
    LockOnSet.bCameraModeLockTarget = false;

    struct FCase
    {
        const char* Name;
        PlayerCameraDecoratorData Data;
        bool bGameplay;
        bool bLockTarget;
        bool bDelayRemove;
        float DelayRemoveDuration;
        UPlayerCameraDecoratorBase* Decorator;
    };
    // In the "set and item" row, gameplay is false because Set turned it off, and the delay is 3
    // because Item says so. The checks further down pick rows 1 and 6 by index, so new rows belong
    // at the end.
    const FCase Cases[] = {
        {"default", PlayerCameraDecoratorData(), true, true, false, 0.0f, nullptr},
        {"params", PlayerCameraDecoratorData(Params, Type, 2), true, false, true, 1.0f, Decorator},
        {"set and item", PlayerCameraDecoratorData(Set, Item, Type, 2), false, true, true, 3.0f, Decorator},
        {"combat room", PlayerCameraDecoratorData(Room, Type, 2), true, false, false, 0.0f, Common},
        {"combat room with lock-on", PlayerCameraDecoratorData(RoomWithLockOn, Type, 2), true, true, false, 0.0f,
         Common},
        {"combat-room set and item", PlayerCameraDecoratorData(RoomSet, Item, Type, 2), true, true, true, 3.0f,
         Decorator},
        {"lock target", PlayerCameraDecoratorData(LockOn, Type, 2), false, true, false, 1.0f, Decorator},
        {"lock-target set and item", PlayerCameraDecoratorData(LockOnSet, Item, Type, 2), false, false, true, 3.0f,
         Decorator},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.Data.bCameraModeGameplay, Case.bGameplay) << Case.Name;
        EXPECT_EQ(Case.Data.bCameraModeLockTarget, Case.bLockTarget) << Case.Name;
        EXPECT_EQ(Case.Data.bDelayRemove, Case.bDelayRemove) << Case.Name;
        EXPECT_FLOAT_EQ(Case.Data.DelayRemoveDuration, Case.DelayRemoveDuration) << Case.Name;
        EXPECT_EQ(Case.Data.CameraDecorator, Case.Decorator) << Case.Name;
    }
    // Type and priority are passed straight to the constructor; they are checked on the "params"
    // row only.
    EXPECT_EQ(Cases[1].Data.PriorityType, Type);
    EXPECT_EQ(Cases[1].Data.Priority, 2);
    // These two defaults explain the table: the "params" and "lock target" rows expect 1 second
    // without setting it, and the plain combat-room rows expect 0.
    EXPECT_FLOAT_EQ(PlayerCameraDecoratorParams().DelayRemoveDuration, 1.0f);
    EXPECT_FLOAT_EQ(PlayerCameraDecoratorCombatRoomParams().DelayRemoveDuration, 0.0f);

    // A lock-target entry never applies in the gameplay mode unless the camera auto-targets.
    const ActivePlayerCameraDecoratorData Active(Cases[6].Data, PlayerCameraDecoratorHandle());
    // Row 6 is "lock target", with gameplay off and lock-on on. The second argument says whether
    // the camera auto-targets: turning it on is enough to make the entry apply in the gameplay
    // mode.
    EXPECT_FALSE(Active.IsDecoratorApplicable(EPlayerCameraMode::Gameplay, false, nullptr));
    EXPECT_TRUE(Active.IsDecoratorApplicable(EPlayerCameraMode::Gameplay, true, nullptr));
    EXPECT_TRUE(Active.IsDecoratorApplicable(EPlayerCameraMode::LockTarget, false, nullptr));
    EXPECT_FALSE(Active.IsDecoratorApplicable(EPlayerCameraMode::Aim, false, nullptr));
    // The table and Active still hold raw pointers to both objects, so they are given up for
    // collection only after the last check.
    Decorator->MarkAsGarbage();
    Common->MarkAsGarbage();
}

// Each of the four ids has a single non-zero word, so a validity test that skipped a word would
// reject one of them. The default handle at the end covers the case where all four are zero.
TEST(PlayerCameraRecords, AHandleIsValidWhenAnyWordIsNonZero)
{
    const FGuid Guids[] = {FGuid(1, 0, 0, 0), FGuid(0, 1, 0, 0), FGuid(0, 0, 1, 0), FGuid(0, 0, 0, 1)};
    for (const FGuid& Guid : Guids)
    {
        PlayerCameraDecoratorHandle Handle;
        Handle.Guid = Guid;
        EXPECT_TRUE(Handle.IsValid()) << *Guid.ToString();
    }
    EXPECT_FALSE(PlayerCameraDecoratorHandle().IsValid());
}
