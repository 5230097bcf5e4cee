/*
 * Checks the command and parameter objects on their own, with no component or running AI: the
 * summary text they build, the values a reposition command stores, and the tag match of the hit
 * condition. Each test first brings up its own engine fixture and stops if it is not ready. The
 * objects come from one helper, and the tests then write their fields directly or, for the
 * reposition command, call its initializer. Two of the tests walk a table of cases and print the
 * case's class or label on a failure.
 */
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/EnemyAI/Command/CommandDeflectParry.h"
#include "Feature/EnemyAI/Command/CommandFear.h"
#include "Feature/EnemyAI/Command/CommandObserveTargetAttacking.h"
#include "Feature/EnemyAI/Command/CommandParams.h"
#include "Feature/EnemyAI/Waypoint/WaypointActor.h"
#include "Feature/GameCore/Types/HitModelTypes.h"

#include "Animation/AnimMontage.h"
#include "Data/CurveFloat.h"
#include "Data/CurveVector.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameplayTagsManager.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// By their dotted names the second tag is a child of the first, which lets the hit condition be
// tried with a parent and its child.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_CommandTest_Hit, "CommandTest.Hit");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_CommandTest_Hit_Heavy, "CommandTest.Hit.Heavy");

// Pass a name only when a summary has to print it. NAME_None lets the engine pick a unique name,
// while a fixed name must stay distinct per class, because all these objects share the transient
// package as their outer.
template <class T> T* Make(const TCHAR* Name = nullptr)
{
    return NewObject<T>(GetTransientPackage(), Name ? FName(Name) : NAME_None);
}
} // namespace

TEST(CommandClasses, SummariesNameTheClassUnlessTheCommandHasItsOwn)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    UCommandAttack* Attack = Make<UCommandAttack>();
    Attack->AttackName = FName(TEXT("Slash"));
    UCommandAttack* BareAttack = Make<UCommandAttack>();
    BareAttack->AnimationMontage = Make<UAnimMontage>(TEXT("AM_Slash"));
    UCommandFear* Fear = Make<UCommandFear>();
    Fear->Duration = 2.5f;
    UCommandRepositionToLocation* Reposition = Make<UCommandRepositionToLocation>();
    // A whole number, a negative and a value with three decimals show both the sign and the fixed
    // precision: -2.5 has to print as -2.500.
    Reposition->WaypointLocation = FVector(1.0, -2.5, 300.125);
    UCommandRepositionToLocation* CurvedReposition = Make<UCommandRepositionToLocation>();
    UCurveVector* Curve = Make<UCurveVector>(TEXT("CV_Dash"));
    CurvedReposition->CurveVector = Curve;
    UCommandParamsMoveToWaypoint* Move = Make<UCommandParamsMoveToWaypoint>();
    UCommandParamsMoveToWaypoint* MoveToPlaced = Make<UCommandParamsMoveToWaypoint>();
    AWaypointActor* Waypoint = Game.World()->SpawnActor<AWaypointActor>();
    MoveToPlaced->WaypointActor = Waypoint;
    MoveToPlaced->AcceptanceRadius = 50.0f;

    struct FCase
    {
        const UObject* Object;
        FString Expected;
    };
    // Commands and parameter objects have separate base classes, so the table holds plain objects
    // and the cast picks the right GetSummary. The second cast is used unchecked: an object of a
    // third family in the table would dereference null.
    const auto Summary = [](const UObject* Object)
    {
        if (const UCommandBase* Command = Cast<UCommandBase>(Object))
        {
            return Command->GetSummary();
        }
        return Cast<UCommandParamsBase>(Object)->GetSummary();
    };
    // Classes with no summary of their own must print their class name, without the U prefix.
    // Objects left untouched also pin the defaults: the unset move prints an acceptance radius of
    // 100, the curved reposition a zero location. The spawned waypoint gets its name from the
    // world, so that expected text is built from the actor.
    const FCase Cases[] = {
        {Make<UCommandGuardUp>(), TEXT("CommandGuardUp")},
        {Make<UCommandHelpMe>(), TEXT("CommandHelpMe")},
        {Make<UCommandParry>(), TEXT("CommandParry")},
        {Make<UCommandPauseMainStateByCutscene>(), TEXT("CommandPauseMainStateByCutscene")},
        {Make<UCommandObserveTargetAttacking>(), TEXT("CommandObserveTargetAttacking")},
        {Attack, TEXT("Animation Montage: None\nAttack Name: Slash")},
        {BareAttack, TEXT("Animation Montage: AM_Slash\nAttack Name: None")},
        {Fear, TEXT("Name: Fear\nDuration: 2.500000")},
        {Reposition, TEXT("Reposition to X=1.000 Y=-2.500 Z=300.125None")},
        {CurvedReposition, TEXT("Reposition to X=0.000 Y=0.000 Z=0.000CV_Dash")},
        {Move, TEXT("Params MoveToWaypoint: None, 100.000000")},
        {MoveToPlaced, FString(TEXT("Params MoveToWaypoint: ")) + Waypoint->GetName() + TEXT(", 50.000000")},
        {Make<UCommandExecuteComboSubTree>(), TEXT("Execute Combo SubTree")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Summary(Case.Object), Case.Expected) << *Case.Object->GetClass()->GetName();
    }
    // The parameter base is abstract and cannot be created with NewObject, so its own text is read
    // from the class default object.
    EXPECT_EQ(UCommandParamsBase::StaticClass()->GetDefaultObject<UCommandParamsBase>()->GetSummary(),
              TEXT("Params Base"));
    // These bases exist only to be derived from. The flag is read from the reflected class, so
    // dropping the abstract specifier from one of them fails here.
    for (UClass* Abstract :
         {UCommandBase::StaticClass(), UCommandParamsBase::StaticClass(),
          UCommandDeflectParryBase::StaticClass(), USubCommandAttackingConditionBase::StaticClass()})
    {
        EXPECT_TRUE(Abstract->HasAnyClassFlags(CLASS_Abstract)) << *Abstract->GetName();
    }
}

TEST(CommandClasses, RepositionInitializeStoresEveryArgumentAndLeavesTheFinishedCallback)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    UCommandRepositionToLocation* Command = Make<UCommandRepositionToLocation>();
    int32 Finished = 0;
    // Bound before Initialize runs, so the call at the end proves that initializing neither clears
    // nor replaces a listener that is already there.
    Command->OnRepositionFinished.BindLambda([&Finished] { ++Finished; });
    UCurveVector* Curve = Make<UCurveVector>();
    UAnimMontage* Montage = Make<UAnimMontage>();
    UCurveFloat* Turn = Make<UCurveFloat>();

    // No two arguments of one type share a value (0.25, 4 and 1.5 for the times, Start, Move and
    // End for the sections), so two swapped assignments show up in the getters below.
    Command->Initialize(FVector(10.0, 20.0, 30.0), Curve, Montage, Turn, FName(TEXT("Start")),
                        FName(TEXT("Move")), FName(TEXT("End")), 0.25f, 4.0f, 1.5f,
                        EDirectionTransformType::RotateToOppositeDirection, true);

    EXPECT_EQ(Command->GetWaypointLocation(), FVector(10.0, 20.0, 30.0));
    EXPECT_EQ(Command->GetCurveVector(), Curve);
    EXPECT_EQ(Command->GetAnimMontage(), Montage);
    EXPECT_EQ(Command->GetStartAnimTurnCurve(), Turn);
    EXPECT_EQ(Command->GetStartSection(), FName(TEXT("Start")));
    EXPECT_EQ(Command->GetRepositionSection(), FName(TEXT("Move")));
    EXPECT_EQ(Command->GetEndSection(), FName(TEXT("End")));
    EXPECT_FLOAT_EQ(Command->GetEarlyEndTime(), 0.25f);
    EXPECT_FLOAT_EQ(Command->GetTimeOutTime(), 4.0f);
    EXPECT_FLOAT_EQ(Command->GetRepositionTime(), 1.5f);
    EXPECT_EQ(Command->GetDirectionTransformType(), EDirectionTransformType::RotateToOppositeDirection);
    EXPECT_TRUE(Command->GetEnableRootMotionOnEndSection());
    // This has to stop the test on failure, because executing an unbound delegate is an error in
    // itself.
    ASSERT_TRUE(Command->OnRepositionFinished.IsBound());
    Command->OnRepositionFinished.Execute();
    EXPECT_EQ(Finished, 1);
}

TEST(CommandClasses, TheHitTagConditionNeedsItsExactTag)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    USubCommandAttackingConditionHitTag* Condition = Make<USubCommandAttackingConditionHitTag>();
    // An empty hit serves every case; only the wanted tag and the tags on the damage vary.
    const FHitResult Hit;
    struct FCase
    {
        const char* Name;
        FGameplayTag Wanted;
        TArray<FGameplayTag> HitTags;
        bool bExpected;
    };
    // The third case separates an exact match from a hierarchical one. The damage holds only
    // CommandTest.Hit.Heavy and the condition wants CommandTest.Hit: a hierarchical lookup would
    // accept the child, the expected result is false. An unset wanted tag matches nothing, rather
    // than everything.
    const FCase Cases[] = {
        {"exact tag", TAG_CommandTest_Hit, {TAG_CommandTest_Hit}, true},
        {"among others", TAG_CommandTest_Hit_Heavy, {TAG_CommandTest_Hit, TAG_CommandTest_Hit_Heavy}, true},
        {"a child tag is not the tag", TAG_CommandTest_Hit, {TAG_CommandTest_Hit_Heavy}, false},
        {"no tag set", FGameplayTag(), {TAG_CommandTest_Hit}, false},
        {"a hit without tags", TAG_CommandTest_Hit, {}, false},
    };
    for (const FCase& Case : Cases)
    {
        Condition->HitTag = Case.Wanted;
        // Built anew for each case, so tags added for an earlier one cannot satisfy a later one.
        // The condition itself is reused and only gets its tag overwritten.
        DamageProperty Damage;
        for (const FGameplayTag& Tag : Case.HitTags)
        {
            Damage.HitTags.AddTag(Tag);
        }
        EXPECT_EQ(Condition->Evaluate(Hit, Damage), Case.bExpected) << Case.Name;
    }
}
