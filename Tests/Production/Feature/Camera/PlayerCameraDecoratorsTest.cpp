// The camera decorators on a character that owns the camera like the player: the precedence of the
// entries, when an entry applies, the delayed removal and what each kind writes.
#include "Feature/Camera/PlayerCameraDecorators.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/GameCore/ConditionQueryBase.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "PlayerCameraTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace
{
// A condition with a fixed answer.
class UCameraTestCondition : public UConditionQueryBase
{
    // Works together with IMPLEMENT_CLASS below: the applicability test creates this condition
    // through NewObject, so both macros have to name the same class.
    DECLARE_CLASS(UCameraTestCondition, UConditionQueryBase)
public:
    // EvaluateQuery returns this as it stands and does not look at bInverse. An inverted case
    // therefore sets it to false and relies on the inversion happening outside this override.
    bool bAnswer = true;
    bool EvaluateQuery() override { return bAnswer; }
};
} // namespace

// Stands at global scope between two blocks of the unnamed namespace. The class name still
// resolves here because members of an unnamed namespace are visible in the scope around it.
IMPLEMENT_CLASS(UCameraTestCondition, "/Script/ProductionTests") {}

namespace
{
using EType = EPlayerCameraPriorityType;

// Tests push entries through the camera's own AddCameraDecorator, let Game run frames so that the
// update applies them, then read the result from CurrentCameraParams. Because the result is left
// by an update, a change to the list shows in the working values after the next frame, not right
// after the call.
class PlayerCameraDecoratorTest : public PlayerCameraTest
{
protected:
    // Flags two settings: the value itself and a delay-remove speed of 1. The second makes a
    // leaving entry recognisable, since the working speed is 10 when no entry writes it. Each call
    // creates a new object, so two entries never share a decorator.
    UPlayerCameraDecoratorFieldOfView* FieldOfView(float Value)
    {
        auto* Decorator = NewObject<UPlayerCameraDecoratorFieldOfView>(Owner);
        Decorator->bOverrideFieldOfView = true;
        Decorator->FieldOfView = Value;
        Decorator->bOverrideDelayRemoveFieldOfViewInterpSpeed = true;
        Decorator->DelayRemoveFieldOfViewInterpSpeed = 1.0f;
        return Decorator;
    }

    // A negative duration, the default, means no delayed removal; zero or more switches it on. So
    // 1.0 gives bDelayRemove true with one second, and -1.0 gives false with a duration of 0. A
    // null decorator is passed on unchanged, which lets a test check that the camera refuses it
    // with an invalid handle.
    PlayerCameraDecoratorHandle Push(UPlayerCameraDecoratorBase* Decorator, EType Type, int32 Priority,
                                     float DelayRemoveDuration = -1.0f)
    {
        PlayerCameraDecoratorParams Params;
        Params.CameraDecorator = Decorator;
        Params.bDelayRemove = DelayRemoveDuration >= 0.0f;
        Params.DelayRemoveDuration = Params.bDelayRemove ? DelayRemoveDuration : 0.0f;
        return Camera()->AddCameraDecorator(PlayerCameraDecoratorData(Params, Type, Priority));
    }

    // The field of view and its speed the passes leave in the working record this frame.
    float WorkingFieldOfView() const { return Camera()->CurrentCameraParams.FieldOfView.FieldOfView; }
    // Reads 10 with no entry in the list and 1 while a decorator from FieldOfView() is leaving on
    // top, so the lingering test can tell the two states apart even though the field of view is 90
    // in both.
    float WorkingFieldOfViewSpeed() const
    {
        return Camera()->CurrentCameraParams.FieldOfView.FieldOfViewInterpSpeed;
    }
};

// Two things are checked per case: the field of view that wins after one frame, and the order of
// the list. The list runs from the weakest entry to the strongest, so trigger boxes 0 and 5 stand
// as 5, then 0, and the value of 0 is the one left in the record.
TEST_F(PlayerCameraDecoratorTest, AHigherTypeBeatsALowerOneASmallerNumberALargerOneAndOfEqualsTheLaterAdded)
{
    struct FEntry
    {
        EType Type;
        int32 Priority;
        float FieldOfView;
    };
    struct FCase
    {
        const char* Name;
        // Pushed in the order written here, which matters for entries of equal type and number:
        // there the second one has to win.
        TArray<FEntry> Entries;
        float Expected;
    };
    // The type decides before the number is looked at. Notify 9 beats trigger box -3 although -3
    // is the smaller number, and trigger box 7 beats lock target 0. Numbers count between entries
    // of one type.
    const FCase Cases[] = {
        {"trigger box 0 beats 5", {{EType::TriggerBox, 0, 60.0f}, {EType::TriggerBox, 5, 70.0f}}, 60.0f},
        {"also when added first", {{EType::TriggerBox, 5, 70.0f}, {EType::TriggerBox, 0, 60.0f}}, 60.0f},
        {"a notify beats any trigger box", {{EType::Notify, 9, 80.0f}, {EType::TriggerBox, -3, 60.0f}}, 80.0f},
        {"of equals the later wins", {{EType::TriggerBox, 1, 60.0f}, {EType::TriggerBox, 1, 70.0f}}, 70.0f},
        {"the first pass: lock target over combat room",
         {{EType::LockTarget, 4, 65.0f}, {EType::CombatRoom, 0, 50.0f}},
         65.0f},
        {"the second pass over the first", {{EType::TriggerBox, 7, 75.0f}, {EType::LockTarget, 0, 65.0f}}, 75.0f},
    };
    for (const FCase& Case : Cases)
    {
        // Empties the list directly instead of removing by handle, so nothing carries over.
        // Otherwise the notify with 80 from the third case would still outrank both trigger boxes
        // of the fourth, which expects 70.
        Camera()->ActiveCameraDecorators.Reset();
        for (const FEntry& Entry : Case.Entries)
        {
            EXPECT_TRUE(Push(FieldOfView(Entry.FieldOfView), Entry.Type, Entry.Priority).IsValid()) << Case.Name;
        }
        // The update in this frame runs the passes that fill the working record; without it the
        // next line would read the values of the case before.
        Game.TickFrames(1);
        EXPECT_FLOAT_EQ(WorkingFieldOfView(), Case.Expected) << Case.Name;
        const TArray<ActivePlayerCameraDecoratorData>& List = Camera()->GetActiveCameraDecorators();
        for (int32 Index = 1; Index < List.Num(); ++Index)
        {
            const ActivePlayerCameraDecoratorData& Before = List[Index - 1];
            const ActivePlayerCameraDecoratorData& After = List[Index];
            // Types are compared by their enum values, so the order in which
            // EPlayerCameraPriorityType declares them is part of the precedence. Equal numbers are
            // accepted by the >=, so this check alone does not tell which of two equals came
            // later; the expected field of view does.
            EXPECT_TRUE(Before.PriorityType < After.PriorityType ||
                        (Before.PriorityType == After.PriorityType && Before.Priority >= After.Priority))
                << Case.Name << ": ascending type, then descending number";
        }
    }

    // Refused without decorator; every added entry gets a fresh handle.
    EXPECT_FALSE(Push(nullptr, EType::Notify, 0).IsValid());
    // Kept while a second entry with the same type, number and field of view is added. The handles
    // must still differ, because removal finds its entry by handle and could otherwise take the
    // wrong one.
    const PlayerCameraDecoratorHandle First = Push(FieldOfView(60.0f), EType::State, 0);
    EXPECT_FALSE(First == Push(FieldOfView(60.0f), EType::State, 0));
}

// Follows one entry through its delayed removal, then tries what cuts the delay short: a stronger
// entry arriving, a stronger one already present, ClearDelayRemoves and a decorator that is gone.
// The list is emptied between the parts so that an entry left from one cannot sit on top in the
// next.
TEST_F(PlayerCameraDecoratorTest, ALeavingEntryLingersWithItsSpeedsOnlyWhileItIsOnTop)
{
    // On top it keeps its delay-remove speed for its one second; the value underneath comes back.
    const PlayerCameraDecoratorHandle Leaving = Push(FieldOfView(60.0f), EType::TriggerBox, 0, 1.0f);
    Game.TickFrames(1);
    EXPECT_FLOAT_EQ(WorkingFieldOfView(), 60.0f);
    // Marks the entry as leaving instead of taking it out, because it has a delay and is on top.
    // It stays in the list with bDelayRemoving set.
    Camera()->RemoveCameraDecorator(Leaving);
    Game.AdvanceSeconds(0.5);
    // An ASSERT rather than an EXPECT, since the next line indexes entry 0 and must not run on an
    // empty list.
    ASSERT_EQ(Camera()->GetActiveCameraDecorators().Num(), 1);
    EXPECT_TRUE(Camera()->GetActiveCameraDecorators()[0].bDelayRemoving);
    // The leaving entry no longer writes its 60, so the underlying 90 is back at once as the value
    // to head for, while the speed of 1 stays in force for the way there.
    EXPECT_FLOAT_EQ(WorkingFieldOfView(), 90.0f);
    EXPECT_FLOAT_EQ(WorkingFieldOfViewSpeed(), 1.0f);
    // Together with the half second before, this makes 1.05 seconds, just past the delay of one
    // second. The margin leaves room for time advancing in whole frames.
    Game.AdvanceSeconds(0.55);
    EXPECT_TRUE(Camera()->GetActiveCameraDecorators().IsEmpty()) << "gone after its second";
    EXPECT_FLOAT_EQ(WorkingFieldOfViewSpeed(), 10.0f);

    // A higher type arriving meanwhile drops it at once.
    Camera()->RemoveCameraDecorator(Push(FieldOfView(60.0f), EType::TriggerBox, 0, 1.0f));
    // Lets the leaving entry live through an update on its own first, so that it is already
    // lingering when the notify arrives.
    Game.TickFrames(1);
    Push(FieldOfView(80.0f), EType::Notify, 0);
    // The drop happens in this update. One frame is far less than the entry's second, so its
    // absence afterwards comes from the notify and not from the delay running out.
    Game.TickFrames(1);
    ASSERT_EQ(Camera()->GetActiveCameraDecorators().Num(), 1);
    EXPECT_EQ(Camera()->GetActiveCameraDecorators()[0].PriorityType, EType::Notify);
    // The notify would outrank the trigger boxes pushed next and so decide by itself which of them
    // is on top.
    Camera()->ActiveCameraDecorators.Reset();

    // One that is not on top leaves at once; so does one of equal type with a larger number.
    Push(FieldOfView(70.0f), EType::TriggerBox, 0);
    // Number 2 ranks below the 0 already present, so this entry is not on top when it is removed.
    // Its delay of one second is ignored and it is gone after a single frame.
    Camera()->RemoveCameraDecorator(Push(FieldOfView(60.0f), EType::TriggerBox, 2, 1.0f));
    Game.TickFrames(1);
    ASSERT_EQ(Camera()->GetActiveCameraDecorators().Num(), 1);
    // Tells which of the two survived: the one with number 0, not the one that was removed.
    EXPECT_EQ(Camera()->GetActiveCameraDecorators()[0].Priority, 0);
    Camera()->ActiveCameraDecorators.Reset();

    // An unknown handle changes nothing; ClearDelayRemoves drops the leaving ones; a vanished
    // decorator's entry goes at the next update; without a delayed removal an entry goes at once.
    Push(FieldOfView(70.0f), EType::State, 0);
    // A default-constructed handle belongs to no entry. The count of two checked below also shows
    // that this call took nothing out.
    Camera()->RemoveCameraDecorator(PlayerCameraDecoratorHandle());
    // Of equals the later added is on top, so this entry qualifies for lingering. Five seconds
    // with no frame in between ensures it is still leaving when ClearDelayRemoves is called.
    Camera()->RemoveCameraDecorator(Push(FieldOfView(60.0f), EType::State, 0, 5.0f));
    EXPECT_EQ(Camera()->GetActiveCameraDecorators().Num(), 2);
    Camera()->ClearDelayRemoves();
    ASSERT_EQ(Camera()->GetActiveCameraDecorators().Num(), 1);
    // The entry itself is not touched here, only the object it points to. The update has to notice
    // the garbage decorator and drop the entry, hence the frame before the check.
    Camera()->GetActiveCameraDecorators()[0].CameraDecorator->MarkAsGarbage();
    Game.TickFrames(1);
    EXPECT_TRUE(Camera()->GetActiveCameraDecorators().IsEmpty());
    // No frame runs before the check, so the entry must go inside the call itself, even though it
    // is alone and therefore on top.
    Camera()->RemoveCameraDecorator(Push(FieldOfView(70.0f), EType::State, 0));
    EXPECT_TRUE(Camera()->GetActiveCameraDecorators().IsEmpty());
}

// Both parts look for the log text right after the entry is added and before any frame, so bad
// content has to be reported on adding and not when the entry is first applied.
TEST_F(PlayerCameraDecoratorTest, BadDecoratorContentIsLoggedAndGivesASafeEntry)
{
    UPlayerCameraDecoratorFieldOfView* NoMode = FieldOfView(60.0f);
    // Has to be emptied before the push, because the set of modes is judged when the entry is made
    // from the decorator.
    NoMode->AllowedCameraModes.Reset();
    Push(NoMode, EType::Notify, 0);
    EXPECT_TRUE(Game.Log().Contains(TEXT("allows no camera mode")));
    Game.TickFrames(1);
    EXPECT_FLOAT_EQ(WorkingFieldOfView(), 90.0f) << "an empty mode set never applies";
    Camera()->ActiveCameraDecorators.Reset();

    // Filled in by hand because Push() reads a negative duration as "no delay" and could not
    // produce this combination of a set flag with a duration of -2.
    PlayerCameraDecoratorParams Params;
    Params.CameraDecorator = FieldOfView(60.0f);
    Params.bDelayRemove = true;
    Params.DelayRemoveDuration = -2.0f;
    const PlayerCameraDecoratorHandle Handle =
        Camera()->AddCameraDecorator(PlayerCameraDecoratorData(Params, EType::Notify, 0));
    EXPECT_TRUE(Game.Log().Contains(TEXT("delayed removal time")));
    // The entry is alone and so on top, where a valid delay would keep it in the list. That it is
    // gone after one frame shows the -2 was not taken as a delay.
    Camera()->RemoveCameraDecorators({Handle});
    Game.TickFrames(1);
    EXPECT_TRUE(Camera()->GetActiveCameraDecorators().IsEmpty()) << "a negative delay counts as none";
}

// Calls IsDecoratorApplicable on entries built by hand, so neither the list nor a frame is
// involved. Auto-targeting in gameplay counts as lock-on for the mode flags: it shuts out a
// gameplay entry and admits a lock-target one. The soft limit is stricter and needs the LockTarget
// mode itself.
TEST_F(PlayerCameraDecoratorTest, AnEntryAppliesInItsModesWhenItsConditionHoldsAndNeverWhileAiming)
{
    using EMode = EPlayerCameraMode;
    // None leaves the entry without a condition, which must not stop it from applying.
    // InvertedFalse is a condition that answers false and has bInverse set, so it counts as met.
    enum class ECondition
    {
        None,
        True,
        False,
        InvertedFalse
    };
    struct FCase
    {
        const char* Name;
        bool bGameplayFlag;
        bool bLockTargetFlag;
        bool bSoftLimit;
        ECondition Condition;
        EMode Mode;
        bool bAutoTargeting;
        bool bExpected;
    };
    // The soft-limit rows set both mode flags, so a refusal there comes from the decorator's kind
    // and not from the flags. In the same way the aiming row sets both and is still refused.
    const FCase Cases[] = {
        {"gameplay entry in gameplay", true, false, false, ECondition::None, EMode::Gameplay, false, true},
        {"gameplay entry while auto-targeting", true, false, false, ECondition::None, EMode::Gameplay, true, false},
        {"lock-target entry while auto-targeting", false, true, false, ECondition::None, EMode::Gameplay, true, true},
        {"lock-target entry in lock-on", false, true, false, ECondition::None, EMode::LockTarget, false, true},
        {"lock-target entry in gameplay", false, true, false, ECondition::None, EMode::Gameplay, false, false},
        {"both flags while aiming", true, true, false, ECondition::None, EMode::Aim, false, false},
        {"a true condition", true, true, false, ECondition::True, EMode::Gameplay, false, true},
        {"a false condition", true, true, false, ECondition::False, EMode::Gameplay, false, false},
        {"an inverted false condition", true, true, false, ECondition::InvertedFalse, EMode::Gameplay, false, true},
        {"soft limit in lock-on", true, true, true, ECondition::None, EMode::LockTarget, false, true},
        {"soft limit in gameplay", true, true, true, ECondition::None, EMode::Gameplay, false, false},
        {"soft limit while auto-targeting", true, true, true, ECondition::None, EMode::Gameplay, true, false},
    };
    for (const FCase& Case : Cases)
    {
        ActivePlayerCameraDecoratorData Entry;
        Entry.bCameraModeGameplay = Case.bGameplayFlag;
        Entry.bCameraModeLockTarget = Case.bLockTargetFlag;
        // The two branches yield pointers to different classes, and the conditional operator needs
        // a common type. Casting one to the base lets the other convert to it.
        Entry.CameraDecorator = Case.bSoftLimit
                                    ? static_cast<UPlayerCameraDecoratorBase*>(
                                          NewObject<UPlayerCameraDecoratorAngleSoftLimit>(Owner))
                                    : FieldOfView(60.0f);
        if (Case.Condition != ECondition::None)
        {
            auto* Condition = NewObject<UCameraTestCondition>(Owner);
            // The pair of answer and inversion is true and false for True, false and false for
            // False, and false and true for InvertedFalse. The first and the last let the entry
            // apply.
            Condition->bAnswer = Case.Condition == ECondition::True;
            Condition->bInverse = Case.Condition == ECondition::InvertedFalse;
            Entry.Condition = Condition;
        }
        EXPECT_EQ(Entry.IsDecoratorApplicable(Case.Mode, Case.bAutoTargeting, Owner), Case.bExpected) << Case.Name;
    }
}

// Every field of the working record, by name, as a number.
TArray<std::pair<std::string, double>> Fields(const PlayerCameraParams& P)
{
    // Written() sees only what is listed here, so a field added to the record needs a line too, or
    // a decorator writing it goes unnoticed. The order matters as well: expected writes are
    // compared as text and must follow it, as with AngleSoftLimit.AngleYaw before
    // AngleSoftLimit.bAllowCameraMove.
    return {
        {"SpringArmLength.Length", P.SpringArmLength.Length},
        {"SpringArmLength.LengthDistanceMultiplier", P.SpringArmLength.LengthDistanceMultiplier},
        {"SpringArmLength.LengthJumpingOffset", P.SpringArmLength.LengthJumpingOffset},
        {"SpringArmLength.LengthInterpSpeed", P.SpringArmLength.LengthInterpSpeed},
        {"SpringArmLength.LengthMin", P.SpringArmLength.LengthMin},
        {"SpringArmLength.LengthMax", P.SpringArmLength.LengthMax},
        {"Lag.CameraLagSpeed", P.SpringArmCameraLag.CameraLagSpeed},
        {"Lag.CameraLagSpeedInterpSpeed", P.SpringArmCameraLag.CameraLagSpeedInterpSpeed},
        {"Lag.CameraLagMaxDistance", P.SpringArmCameraLag.CameraLagMaxDistance},
        {"Lag.CameraLagMaxDistanceInterpSpeed", P.SpringArmCameraLag.CameraLagMaxDistanceInterpSpeed},
        {"Lag.bEnableCameraRotationLag", P.SpringArmCameraLag.bEnableCameraRotationLag ? 1.0 : 0.0},
        {"Lag.CameraRotationLagSpeed", P.SpringArmCameraLag.CameraRotationLagSpeed},
        {"Lag.CameraRotationLagSpeedInterpSpeed", P.SpringArmCameraLag.CameraRotationLagSpeedInterpSpeed},
        {"Lag.LagAimCompensation", P.SpringArmCameraLag.LagAimCompensation},
        {"Lag.LagAimCompensationInterpSpeed", P.SpringArmCameraLag.LagAimCompensationInterpSpeed},
        {"HeightOffset.Offset", P.HeightOffset.Offset},
        {"HeightOffset.OffsetDistanceMultiplier", P.HeightOffset.OffsetDistanceMultiplier},
        {"HeightOffset.OffsetInterpSpeed", P.HeightOffset.OffsetInterpSpeed},
        {"HeightOffset.OffsetMin", P.HeightOffset.OffsetMin},
        {"HeightOffset.OffsetMax", P.HeightOffset.OffsetMax},
        {"LeftRightOffset.Offset", P.LeftRightOffset.Offset},
        {"LeftRightOffset.OffsetDistanceMultiplier", P.LeftRightOffset.OffsetDistanceMultiplier},
        {"LeftRightOffset.bIsDynamic", P.LeftRightOffset.bIsDynamic ? 1.0 : 0.0},
        {"LeftRightOffset.OffsetInterpSpeed", P.LeftRightOffset.OffsetInterpSpeed},
        {"LeftRightOffset.OffsetMin", P.LeftRightOffset.OffsetMin},
        {"LeftRightOffset.OffsetMax", P.LeftRightOffset.OffsetMax},
        {"FieldOfView.FieldOfView", P.FieldOfView.FieldOfView},
        {"FieldOfView.FieldOfViewInterpSpeed", P.FieldOfView.FieldOfViewInterpSpeed},
        {"Interpolation.LocationInterpSpeed", P.CameraInterpolation.LocationInterpSpeed},
        {"Interpolation.RotationInterpSpeed", P.CameraInterpolation.RotationInterpSpeed},
        {"AngleHardLimit.AnglePitchMin", P.AngleHardLimit.AnglePitchMin},
        {"AngleHardLimit.AnglePitchMax", P.AngleHardLimit.AnglePitchMax},
        {"AngleHardLimit.AnglePitchInterpSpeed", P.AngleHardLimit.AnglePitchInterpSpeed},
        {"AngleSoftLimit.AngleYaw", P.AngleSoftLimit.AngleYaw},
        {"AngleSoftLimit.AnglePitchMin", P.AngleSoftLimit.AnglePitchMin},
        {"AngleSoftLimit.AnglePitchMax", P.AngleSoftLimit.AnglePitchMax},
        {"AngleSoftLimit.AngleInterpSpeed", P.AngleSoftLimit.AngleInterpSpeed},
        {"AngleSoftLimit.InputPauseThresholdGamepad", P.AngleSoftLimit.InputPauseThresholdGamepad},
        {"AngleSoftLimit.InputPauseThresholdMouse", P.AngleSoftLimit.InputPauseThresholdMouse},
        {"AngleSoftLimit.InputPauseDuration", P.AngleSoftLimit.InputPauseDuration},
        {"AngleSoftLimit.bIgnoreLookInput", P.AngleSoftLimit.bIgnoreLookInput ? 1.0 : 0.0},
        {"AngleSoftLimit.bAllowCameraMove", P.AngleSoftLimit.bAllowCameraMove ? 1.0 : 0.0},
        {"TargetHeightOffset.Offset", P.TargetHeightOffset.Offset},
        {"TargetTracking.bDisableRotation", P.TargetTracking.bDisableRotation ? 1.0 : 0.0},
        {"TargetTracking.bFreezeFraming", P.TargetTracking.bFreezeFraming ? 1.0 : 0.0},
        {"ViewPitch.bOverridePitch", P.ViewPitch.bOverridePitch ? 1.0 : 0.0},
        {"ViewPitch.Pitch", P.ViewPitch.Pitch},
        {"ViewPitch.PitchInterpSpeed", P.ViewPitch.PitchInterpSpeed},
    };
}

// The fields Params has that differ from a default record, with their values.
TArray<std::pair<std::string, double>> Written(const PlayerCameraParams& Params)
{
    // Both lists come from the same function, so equal indices mean the same field.
    const TArray<std::pair<std::string, double>> Before = Fields(PlayerCameraParams());
    const TArray<std::pair<std::string, double>> After = Fields(Params);
    TArray<std::pair<std::string, double>> Changed;
    for (int32 Index = 0; Index < After.Num(); ++Index)
    {
        // An exact comparison suits this, as an untouched field holds the very value of the
        // default record. A write that happens to equal the default cannot be seen.
        if (After[Index].second != Before[Index].second)
        {
            Changed.Add(After[Index]);
        }
    }
    return Changed;
}

// Joins the list into one text so that a failed comparison prints field names and values. A single
// write of 60 becomes "FieldOfView.FieldOfView=60.000000 ", and an empty list becomes an empty
// string. std::to_string prints six decimals, so smaller differences do not count.
std::string Describe(const TArray<std::pair<std::string, double>>& Values)
{
    std::string Text;
    for (const std::pair<std::string, double>& Value : Values)
    {
        Text += Value.first + "=" + std::to_string(Value.second) + " ";
    }
    return Text;
}

// Callers name TKind explicitly, since it cannot be deduced from a lambda; the std::function
// parameter then fixes what auto& means inside it. Returning the base pointer lets decorators of
// different kinds share one table.
template <class TKind> UPlayerCameraDecoratorBase* Kind(UObject* Outer, std::function<void(TKind&)> Set)
{
    TKind* Decorator = NewObject<TKind>(Outer);
    Set(*Decorator);
    return Decorator;
}

// Applies decorators straight to a fresh default record and compares the fields that changed. The
// mode, the condition and the precedence play no part, so a failure here points at the kind's own
// ApplyDecorator or AppliesToFixedAngleCamera.
TEST_F(PlayerCameraDecoratorTest, EachKindWritesOnlyItsFlaggedFieldsAndWhileLeavingOnlyItsSpeeds)
{
    using FWrites = TArray<std::pair<std::string, double>>;
    struct FCase
    {
        const char* Name;
        UPlayerCameraDecoratorBase* Decorator;
        bool bDelayRemoving;
        // Listed in the order of Fields(), because the comparison is made on text.
        FWrites Expected;
        // Depends on the kind and not on its flags: true in the rows for field of view and camera
        // lag, false in the others.
        bool bFixedAngle;
    };
    // The outer object matters for the aim kind: created under the character instead of the
    // camera, it writes nothing in the last row.
    UObject* Out = Owner;
    const FCase Cases[] = {
        {"field of view, nothing flagged", Kind<UPlayerCameraDecoratorFieldOfView>(Out, [](auto&) {}), false, {}, true},
        {"field of view", Kind<UPlayerCameraDecoratorFieldOfView>(Out, [](auto& D) {
             D.bOverrideFieldOfView = true;
             D.FieldOfView = 60.0f;
         }),
         false, {{"FieldOfView.FieldOfView", 60.0}}, true},
        {"field of view leaving", Kind<UPlayerCameraDecoratorFieldOfView>(Out, [](auto& D) {
             // Value and delay-remove speed are both flagged, yet while leaving just the speed of
             // 3 may be written; the 60 must not show.
             D.bOverrideFieldOfView = true;
             D.FieldOfView = 60.0f;
             D.bOverrideDelayRemoveFieldOfViewInterpSpeed = true;
             D.DelayRemoveFieldOfViewInterpSpeed = 3.0f;
         }),
         true, {{"FieldOfView.FieldOfViewInterpSpeed", 3.0}}, true},
        {"height clamp", Kind<UPlayerCameraDecoratorHeightOffset>(Out, [](auto& D) {
             D.bOverrideOffsetMin = true;
             D.OffsetMin = -100.0f;
         }),
         false, {{"HeightOffset.OffsetMin", -100.0}}, false},
        {"left-right clamp only", Kind<UPlayerCameraDecoratorLeftRightOffset>(Out, [](auto& D) {
             D.bOverrideOffsetMin = true;
             D.OffsetMin = -200.0f;
         }),
         false, {{"LeftRightOffset.OffsetMin", -200.0}}, false},
        {"left-right leaving", Kind<UPlayerCameraDecoratorLeftRightOffset>(Out, [](auto& D) {
             D.bOverrideOffset = true;
             D.Offset = 50.0f;
             D.bOverrideDelayRemoveOffsetInterpSpeed = true;
             D.DelayRemoveOffsetInterpSpeed = 2.0f;
         }),
         true, {{"LeftRightOffset.OffsetInterpSpeed", 2.0}}, false},
        {"arm jumping offset", Kind<UPlayerCameraDecoratorSpringArmLength>(Out, [](auto& D) {
             D.bOverrideLengthJumpingOffset = true;
             D.LengthJumpingOffset = 40.0f;
         }),
         false, {{"SpringArmLength.LengthJumpingOffset", 40.0}}, false},
        {"rotation lag off", Kind<UPlayerCameraDecoratorSpringArmCameraLag>(Out, [](auto& D) {
             // Rotation lag is on in the default record, so switching it off shows up as a change
             // to 0. This also proves that the flag, not the value, decides whether false is
             // written.
             D.bOverrideEnableCameraRotationLag = true;
             D.bEnableCameraRotationLag = false;
         }),
         false, {{"Lag.bEnableCameraRotationLag", 0.0}}, true},
        {"lag leaving", Kind<UPlayerCameraDecoratorSpringArmCameraLag>(Out, [](auto& D) {
             // The lag speed of 3 is flagged but must be held back while leaving. Only the
             // delay-remove speed gets through, and it lands in the ordinary interpolation speed
             // of the record.
             D.bOverrideCameraLagSpeed = true;
             D.CameraLagSpeed = 3.0f;
             D.bOverrideDelayRemoveLagAimCompensationInterpSpeed = true;
             D.DelayRemoveLagAimCompensationInterpSpeed = 4.0f;
         }),
         true, {{"Lag.LagAimCompensationInterpSpeed", 4.0}}, true},
        {"view pitch", Kind<UPlayerCameraDecoratorViewPitch>(Out, [](auto& D) { D.bOverridePitch = true; }), false,
         {{"ViewPitch.bOverridePitch", 1.0}, {"ViewPitch.Pitch", -30.0}}, false},
        {"hard limit", Kind<UPlayerCameraDecoratorAngleHardLimit>(Out, [](auto& D) {
             D.bOverrideAnglePitchMax = true;
             D.AnglePitchMax = 45.0f;
         }),
         false, {{"AngleHardLimit.AnglePitchMax", 45.0}}, false},
        {"interpolation", Kind<UPlayerCameraDecoratorCameraInterpolation>(Out, [](auto& D) {
             D.bOverrideRotationInterpSpeed = true;
             D.RotationInterpSpeed = 3.0f;
         }),
         false, {{"Interpolation.RotationInterpSpeed", 3.0}}, false},
        {"soft limit", Kind<UPlayerCameraDecoratorAngleSoftLimit>(Out, [](auto& D) {
             D.bOverrideAngleYaw = true;
             D.AngleYaw = 25.0f;
             D.bOverrideAllowCameraMove = true;
             D.bAllowCameraMove = true;
         }),
         false, {{"AngleSoftLimit.AngleYaw", 25.0}, {"AngleSoftLimit.bAllowCameraMove", 1.0}}, false},
        {"soft limit leaving", Kind<UPlayerCameraDecoratorAngleSoftLimit>(Out, [](auto& D) {
             // The same flagged yaw as in the row above writes nothing once the entry is leaving,
             // and no speed is flagged that could take its place.
             D.bOverrideAngleYaw = true;
             D.AngleYaw = 25.0f;
         }),
         true, {}, false},
        {"target height, no flag", Kind<UPlayerCameraDecoratorTargetHeightOffset>(Out, [](auto& D) {
             // This kind has no override flag to set: being applied is enough to write the offset.
             D.Offset = 30.0f;
         }),
         false, {{"TargetHeightOffset.Offset", 30.0}}, false},
        {"target height leaving", Kind<UPlayerCameraDecoratorTargetHeightOffset>(Out, [](auto& D) {
             D.Offset = 30.0f;
         }),
         true, {}, false},
        {"tracking, also leaving", Kind<UPlayerCameraDecoratorTargetTracking>(Out, [](auto&) {}), true,
         {{"TargetTracking.bDisableRotation", 1.0}}, false},
        {"aim outside a camera", Kind<UPlayerCameraDecoratorAim>(Out, [](auto&) {}), false, {}, false},
    };
    for (const FCase& Case : Cases)
    {
        // Fresh for each case, since writes from an earlier decorator would otherwise be reported
        // as those of a later one.
        PlayerCameraParams Params;
        Case.Decorator->ApplyDecorator(Params, 1.0f / 60.0f, Case.bDelayRemoving);
        EXPECT_EQ(Describe(Written(Params)), Describe(Case.Expected)) << Case.Name;
        EXPECT_EQ(Case.Decorator->AppliesToFixedAngleCamera(), Case.bFixedAngle) << Case.Name;
    }

    // Tracking flags combine: one entry's set flag stays set after another's clear one.
    PlayerCameraParams Tracked;
    Kind<UPlayerCameraDecoratorTargetTracking>(Out, [](auto& D) { D.bFreezeFraming = true; })
        ->ApplyDecorator(Tracked, 0.0f, false);
    // Applied second on purpose. If the kind simply assigned its flags, this false would undo the
    // bDisableRotation left by the first decorator, whose own default is true.
    Kind<UPlayerCameraDecoratorTargetTracking>(Out, [](auto& D) { D.bDisableRotation = false; })
        ->ApplyDecorator(Tracked, 0.0f, false);
    EXPECT_TRUE(Tracked.TargetTracking.bDisableRotation);
    EXPECT_TRUE(Tracked.TargetTracking.bFreezeFraming);

    // Under the camera the aim kind writes the aim set-up, only while the camera aims.
    UPlayerCameraDecoratorBase* Aim = NewObject<UPlayerCameraDecoratorAim>(Camera());
    // The aim decorator now sits under the camera, but the camera is not aiming yet, so the record
    // has to stay at its defaults.
    PlayerCameraParams NotAiming;
    Aim->ApplyDecorator(NotAiming, 0.0f, false);
    EXPECT_EQ(Describe(Written(NotAiming)), std::string());
    Camera()->AimCameraParams.AimYawLimit = 60.0f;
    Camera()->AimCameraParams.AimFieldOfView = 70.0f;
    // No frame follows, so the decorator must read the aiming state from the camera at the moment
    // it is applied.
    Camera()->SetAiming(true);
    PlayerCameraParams Aiming;
    // Passes true for leaving and still expects the whole aim set-up, field of view of 70
    // included. Unlike the field-of-view kind, this one does not hold its values back while it
    // leaves.
    Aim->ApplyDecorator(Aiming, 0.0f, true);
    // The record is already filled, so ending the aim here does not affect the comparison below.
    Camera()->SetAiming(false);
    EXPECT_EQ(Describe(Written(Aiming)),
              Describe({{"LeftRightOffset.Offset", 80.0},
                        {"FieldOfView.FieldOfView", 70.0},
                        {"AngleHardLimit.AnglePitchMin", -45.0},
                        {"AngleHardLimit.AnglePitchMax", 45.0},
                        {"AngleSoftLimit.AngleYaw", 30.0}}))
        << "the values equal to the record's defaults do not show";
}
} // namespace
