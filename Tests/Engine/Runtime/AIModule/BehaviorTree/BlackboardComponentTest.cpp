/*
 * Exercises a blackboard component on an AI controller: how keys are numbered, which values are
 * stored or refused, and when observers are called. The fixture gives two keys to a parent asset
 * and five to a child asset, then has the controller set up the component from the child, so each
 * test begins with seven unset keys. Values are read and written by key name, while observers are
 * registered under the numeric id that Key looks up.
 */
#include "BehaviorTree/BlackboardComponent.h"
#include "AIController.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Name.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_String.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardData.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class FBlackboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        Parent = NewObject<UBlackboardData>();
        Parent->AddKey<UBlackboardKeyType_Object>(FName(TEXT("Target")))->BaseClass = APawn::StaticClass();
        Parent->AddKey<UBlackboardKeyType_Bool>(FName(TEXT("Alert")));
        Asset = NewObject<UBlackboardData>();
        // The link to the parent is what adds the two inherited keys; they are numbered first, so
        // Count, the first key of the child asset, gets id 2.
        Asset->Parent = Parent;
        Asset->AddKey<UBlackboardKeyType_Int>(FName(TEXT("Count")));
        Asset->AddKey<UBlackboardKeyType_Float>(FName(TEXT("Speed")));
        Asset->AddKey<UBlackboardKeyType_Vector>(FName(TEXT("Goal")));
        Asset->AddKey<UBlackboardKeyType_Name>(FName(TEXT("Mode")));
        Asset->AddKey<UBlackboardKeyType_String>(FName(TEXT("Line")));
        Controller = Game->World()->SpawnActor<AAIController>();
        UBlackboardComponent* Used = nullptr;
        ASSERT_TRUE(Controller->UseBlackboard(Asset, Used));
        Board = Used;
    }
    void TearDown() override { Game.Reset(); }

    // Gives FBlackboard::InvalidKey for a name the blackboard does not have.
    FBlackboard::FKey Key(const TCHAR* Name) const { return Board->GetKeyID(FName(Name)); }

    TUniquePtr<FEngineTestFixture> Game;
    UBlackboardData* Parent = nullptr;
    UBlackboardData* Asset = nullptr;
    AAIController* Controller = nullptr;
    UBlackboardComponent* Board = nullptr;
};

TEST_F(FBlackboardTest, ParentKeysComeFirstAndEveryKeyStartsUnset)
{
    EXPECT_EQ(Key(TEXT("Target")), 0);
    EXPECT_EQ(Key(TEXT("Alert")), 1);
    EXPECT_EQ(Key(TEXT("Count")), 2);
    EXPECT_EQ(Key(TEXT("Missing")), FBlackboard::InvalidKey);
    EXPECT_EQ(Board->GetNumKeys(), 7);
    EXPECT_EQ(Board->GetValueAsObject(FName(TEXT("Target"))), nullptr);
    EXPECT_FALSE(Board->IsVectorValueSet(FName(TEXT("Goal"))));
    // An unset vector reads as a special location and not as zero, so it cannot be mistaken for a
    // goal at the origin.
    EXPECT_EQ(Board->GetValueAsVector(FName(TEXT("Goal"))), FAISystem::InvalidLocation);
    // The component uses the child asset, and counts as compatible with the asset this one
    // inherits from but not with an unrelated one.
    EXPECT_TRUE(Board->IsCompatibleWith(Parent));
    EXPECT_FALSE(Board->IsCompatibleWith(NewObject<UBlackboardData>()));
}

TEST_F(FBlackboardTest, ValuesOfTheWrongKindOrUnknownKeysAreIgnored)
{
    // Count holds an integer and the float must not be converted: a 2 in the check below would
    // mean that 2.5 had been truncated into it. Reading the key as a float gives 0 as well.
    Board->SetValueAsFloat(FName(TEXT("Count")), 2.5f);
    Board->SetValueAsInt(FName(TEXT("Missing")), 3);
    EXPECT_EQ(Board->GetValueAsInt(FName(TEXT("Count"))), 0);
    EXPECT_EQ(Board->GetValueAsFloat(FName(TEXT("Count"))), 0.0f);

    Board->SetValueAsInt(FName(TEXT("Count")), 4);
    Board->SetValueAsVector(FName(TEXT("Goal")), FVector(1, 2, 3));
    Board->SetValueAsName(FName(TEXT("Mode")), FName(TEXT("Patrol")));
    EXPECT_EQ(Board->GetValueAsInt(FName(TEXT("Count"))), 4);
    EXPECT_TRUE(Board->IsVectorValueSet(FName(TEXT("Goal"))));
    EXPECT_EQ(Board->GetValueAsName(FName(TEXT("Mode"))), FName(TEXT("Patrol")));

    // An object of a class the key does not allow is refused.
    Board->SetValueAsObject(FName(TEXT("Target")), Controller);
    EXPECT_EQ(Board->GetValueAsObject(FName(TEXT("Target"))), nullptr);
}

TEST_F(FBlackboardTest, ObserversHearChangesOnlyAndCanDropThemselves)
{
    TArray<FString> Heard;
    auto Observe = [&](const TCHAR* Name, EBlackboardNotificationResult::Type Answer)
    {
        FOnBlackboardChangeNotification Delegate;
        Delegate.BindLambda(
            [&Heard, Name, Answer](const UBlackboardComponent& Component, FBlackboard::FKey KeyID)
            {
                Heard.Add(FString(Name) + TEXT(":") + Component.GetKeyName(KeyID).ToString());
                return Answer;
            });
        return Board->RegisterObserver(Key(TEXT("Line")), Controller, Delegate);
    };
    // Once is registered first and leaves during its first call. Keep must still hear that same
    // change, so removing an observer in the middle of a notification may not skip the one after
    // it.
    Observe(TEXT("Once"), EBlackboardNotificationResult::RemoveObserver);
    const FDelegateHandle Keep = Observe(TEXT("Keep"), EBlackboardNotificationResult::ContinueObserving);

    Board->SetValueAsString(FName(TEXT("Line")), TEXT("Attack"));
    Board->SetValueAsString(FName(TEXT("Line")), TEXT("Attack"));
    Board->SetValueAsString(FName(TEXT("Line")), TEXT("attack")); // strings compare with case
    Board->ClearValue(FName(TEXT("Line")));
    Board->ClearValue(FName(TEXT("Line")));
    // Five calls make three changes: Attack is set, the same text again is ignored, the lower-case
    // text differs, the first clear empties the key and the second finds it empty. Once hears the
    // first change, Keep all three.
    EXPECT_EQ(Heard,
              (TArray<FString>{TEXT("Once:Line"), TEXT("Keep:Line"), TEXT("Keep:Line"), TEXT("Keep:Line")}));

    Board->UnregisterObserver(Key(TEXT("Line")), Keep);
    // Once has already removed itself by its answer, so taking out Keep leaves no observer on the
    // key.
    EXPECT_EQ(Board->GetNumObservers(Key(TEXT("Line"))), 0);
}

TEST_F(FBlackboardTest, PausedNotificationsAreToldOncePerKeyOnResume)
{
    int32 Calls = 0;
    FOnBlackboardChangeNotification Delegate;
    Delegate.BindLambda(
        [&Calls](const UBlackboardComponent&, FBlackboard::FKey)
        {
            ++Calls;
            return EBlackboardNotificationResult::ContinueObserving;
        });
    Board->RegisterObserver(Key(TEXT("Count")), Controller, Delegate);
    Board->PauseObserverNotifications();
    Board->SetValueAsInt(FName(TEXT("Count")), 1);
    Board->SetValueAsInt(FName(TEXT("Count")), 2);
    EXPECT_EQ(Calls, 0);
    // Both writes changed the value, yet one call follows, because pending changes are kept per
    // key and not per write.
    Board->ResumeObserverNotifications(true);
    EXPECT_EQ(Calls, 1);
    // Removal goes by the owner given at registration, so the handle is not needed.
    Board->UnregisterObserversFrom(Controller);
    Board->SetValueAsInt(FName(TEXT("Count")), 3);
    EXPECT_EQ(Calls, 1);
}

TEST_F(FBlackboardTest, ObjectValuesReadNoneOnceTheObjectIsDestroyed)
{
    APawn* Pawn = Game->World()->SpawnActor<APawn>();
    Board->SetValueAsObject(FName(TEXT("Target")), Pawn);
    EXPECT_EQ(Board->GetValueAsObject(FName(TEXT("Target"))), Pawn);
    Pawn->Destroy();
    Game->TickFrames(1);
    // The test never clears the key; the component itself has to stop handing out an actor that
    // was destroyed.
    EXPECT_EQ(Board->GetValueAsObject(FName(TEXT("Target"))), nullptr);
}
} // namespace
