// The player's purse: what each operation answers, which balance it leaves and which changes its
// listeners hear.
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Every value other than Exp is printed as RunExp, so a further currency would need its own branch
// to be told apart in the events.
const TCHAR* Name(EPlayerCurrencyType Type)
{
    return Type == EPlayerCurrencyType::Exp ? TEXT("Exp") : TEXT("RunExp");
}

// Records the purse's changes as "RunExp 12>0".
class UCurrencyEventListener : public UObject
{
    DECLARE_CLASS(UCurrencyEventListener, UObject)
public:
    void HandleCurrencyChanged(EPlayerCurrencyType CurrencyType, int32 OldValue, int32 NewValue)
    {
        // Old and new value go into one string, so comparing the list checks the currency, both
        // balances, the order and the number of events at once.
        Events.Add(FString::Printf(TEXT("%s %d>%d"), Name(CurrencyType), OldValue, NewValue));
    }
    // Takes over every earning of Exp.
    bool InterceptExp(EPlayerCurrencyType CurrencyType, int32 Amount)
    {
        (void)Amount;
        // True tells the purse that the earning has been taken over, false leaves it to the purse.
        return CurrencyType == EPlayerCurrencyType::Exp;
    }

    TArray<FString> Events;
};
} // namespace

IMPLEMENT_CLASS(UCurrencyEventListener, "/Script/ProductionTests")
{
    // InterceptExp is not registered: it is bound with BindUObject, which takes the member pointer
    // directly, while the dynamic event needs reflection.
    REFLECT_FUNCTION(Class, HandleCurrencyChanged, {"CurrencyType", "OldValue", "NewValue"});
}

namespace
{
class PlayerCurrency : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Purse = NewObject<UPlayerCurrencyComponent>();
        Listener = NewObject<UCurrencyEventListener>();
        // Bound before any balance is set, so the listener also hears the changes a test makes
        // while preparing. The tests clear the list where that matters.
        Purse->OnCurrencyChanged.AddDynamic(Listener, &UCurrencyEventListener::HandleCurrencyChanged);
    }

    int32 Exp() const { return Purse->GetCurrency(EPlayerCurrencyType::Exp); }
    int32 RunExp() const { return Purse->GetCurrency(EPlayerCurrencyType::RunExp); }

    UPlayerCurrencyComponent* Purse = nullptr;
    UCurrencyEventListener* Listener = nullptr;
};
} // namespace

// Each row starts from a balance of 10 with nothing blocked. The answer and the balance are
// separate promises: earning while blocked and spending 0 both answer true and leave 10, and
// neither may raise an event.
TEST_F(PlayerCurrency, EachOperationAnswersLeavesItsBalanceAndTellsOnlyRealChanges)
{
    // From 10, earning Top - 5 would pass the int32 range by 5. The sum must stop at Top instead
    // of wrapping to a negative balance.
    constexpr int32 Top = std::numeric_limits<int32>::max();
    struct FCase
    {
        const char* What;
        TFunction<bool(UPlayerCurrencyComponent&)> Call;
        bool bResult;
        int32 Exp;
        TArray<FString> Events;
    };
    const FCase Cases[] = {
        {"earning 0",
         [](UPlayerCurrencyComponent& P) { return P.EarnCurrency(EPlayerCurrencyType::Exp, 0); },
         false,
         10,
         {}},
        {"earning a negative amount",
         [](UPlayerCurrencyComponent& P) { return P.EarnCurrency(EPlayerCurrencyType::Exp, -5); },
         false,
         10,
         {}},
        {"earning",
         [](UPlayerCurrencyComponent& P) { return P.EarnCurrency(EPlayerCurrencyType::Exp, 5); },
         true,
         15,
         {TEXT("Exp 10>15")}},
        {"earning a blocked currency",
         [](UPlayerCurrencyComponent& P)
         {
             // Blocking still answers true, so a caller cannot tell from the result that nothing
             // was added.
             P.SetCanEarnCurrency(EPlayerCurrencyType::Exp, false);
             return P.EarnCurrency(EPlayerCurrencyType::Exp, 5);
         },
         true,
         10,
         {}},
        {"earning it again once unblocked",
         [](UPlayerCurrencyComponent& P)
         {
             // Blocked and released within the row, which shows that lifting the block restores
             // normal earning.
             P.SetCanEarnCurrency(EPlayerCurrencyType::Exp, false);
             P.SetCanEarnCurrency(EPlayerCurrencyType::Exp, true);
             return P.EarnCurrency(EPlayerCurrencyType::Exp, 5);
         },
         true,
         15,
         {TEXT("Exp 10>15")}},
        {"earning near the top stops at the largest balance",
         [](UPlayerCurrencyComponent& P) { return P.EarnCurrency(EPlayerCurrencyType::Exp, Top - 5); },
         true,
         Top,
         {FString::Printf(TEXT("Exp 10>%d"), Top)}},
        {"spending all",
         [](UPlayerCurrencyComponent& P) { return P.SpendCurrency(EPlayerCurrencyType::Exp, 10); },
         true,
         0,
         {TEXT("Exp 10>0")}},
        {"spending one more than the balance",
         [](UPlayerCurrencyComponent& P) { return P.SpendCurrency(EPlayerCurrencyType::Exp, 11); },
         false,
         10,
         {}},
        {"spending nothing",
         [](UPlayerCurrencyComponent& P) { return P.SpendCurrency(EPlayerCurrencyType::Exp, 0); },
         true,
         10,
         {}},
        {"spending a negative amount",
         [](UPlayerCurrencyComponent& P) { return P.SpendCurrency(EPlayerCurrencyType::Exp, -1); },
         false,
         10,
         {}},
        {"setting a negative balance stores 0",
         [](UPlayerCurrencyComponent& P)
         {
             P.SetCurrency(EPlayerCurrencyType::Exp, -3);
             // The setter's outcome shows in the balance and the event. This true merely satisfies
             // the signature of Call.
             return true;
         },
         true,
         0,
         {TEXT("Exp 10>0")}},
        {"setting the same balance",
         [](UPlayerCurrencyComponent& P)
         {
             P.SetCurrency(EPlayerCurrencyType::Exp, 10);
             return true;
         },
         true,
         10,
         {}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // The order matters. A row may leave Exp blocked or at another balance, so both are reset
        // first. Going back to 10 can itself raise an event, such as "Exp 15>10", so the list is
        // cleared last.
        Purse->BlockedCurrencies.Reset();
        Purse->SetCurrency(EPlayerCurrencyType::Exp, 10);
        Listener->Events.Reset();
        // The operation runs here, so the balance and the events have to be read after this line.
        EXPECT_EQ(Case.Call(*Purse), Case.bResult);
        EXPECT_EQ(Exp(), Case.Exp);
        EXPECT_EQ(Listener->Events, Case.Events);
    }
}

TEST_F(PlayerCurrency, AnAcceptingInterceptorTakesTheEarningWhileItsOwnerLives)
{
    // A second object of the listener class acts as interceptor. It is not bound to the change
    // event, so the recorded events still come from Listener alone.
    UCurrencyEventListener* Owner = NewObject<UCurrencyEventListener>();
    Purse->EarnInterceptor.BindUObject(Owner, &UCurrencyEventListener::InterceptExp);

    // Answers true although the balance stays 0: the earning was accepted, just not by the purse.
    // No Exp event may follow.
    EXPECT_TRUE(Purse->EarnCurrency(EPlayerCurrencyType::Exp, 4));
    EXPECT_EQ(Exp(), 0) << "the interceptor took the Exp";
    EXPECT_TRUE(Purse->EarnCurrency(EPlayerCurrencyType::RunExp, 4));
    EXPECT_EQ(RunExp(), 4) << "the interceptor declined the run's experience";
    EXPECT_EQ(Listener->Events, TArray<FString>({TEXT("RunExp 0>4")}));

    // Without an interceptor the same call reaches the purse and moves Exp from 0 to 4.
    Purse->EarnInterceptor.Unbind();
    EXPECT_TRUE(Purse->EarnCurrency(EPlayerCurrencyType::Exp, 4));
    EXPECT_EQ(Exp(), 4);
}

TEST_F(PlayerCurrency, LoadingZeroesWhatTheSaveLacksAndTellsOnlyTheBalancesThatMoved)
{
    Purse->SetCurrency(EPlayerCurrencyType::Exp, 30);
    Purse->SetCurrency(EPlayerCurrencyType::RunExp, 12);
    // Drops the events of the two calls above, so that the list shows what loading does.
    Listener->Events.Reset();
    CharacterProgressionData Saved;
    // Exp is saved with the value already held and RunExp is left out. Loading must therefore move
    // RunExp from 12 to 0 and stay silent about Exp.
    Saved.Currencies.Add(EPlayerCurrencyType::Exp, 30);

    Purse->LoadFromProgression(Saved);
    EXPECT_EQ(Listener->Events, TArray<FString>({TEXT("RunExp 12>0")}));
    EXPECT_EQ(RunExp(), 0);
    EXPECT_EQ(Exp(), 30);

    Listener->Events.Reset();
    Purse->LoadFromProgression(Saved);
    EXPECT_TRUE(Listener->Events.IsEmpty()) << "the same values again change nothing";

    // RunExp is already 0 here, so a value taken over unchecked would show as -7.
    Saved.Currencies.Add(EPlayerCurrencyType::RunExp, -7);
    Purse->LoadFromProgression(Saved);
    EXPECT_EQ(RunExp(), 0) << "a negative saved balance is stored as 0";
}

// Saving replaces the whole map instead of merging into it. The 99 for RunExp has to vanish,
// because this purse was never given a RunExp balance.
TEST_F(PlayerCurrency, SavingReplacesTheProgressionsBalances)
{
    Purse->SetCurrency(EPlayerCurrencyType::Exp, 8);
    CharacterProgressionData Progression;
    Progression.Currencies.Add(EPlayerCurrencyType::RunExp, 99);

    Purse->SaveToProgression(Progression);
    EXPECT_EQ(Progression.Currencies.Num(), 1) << "a balance the purse does not hold is not kept";
    // FindRef gives 0 for an absent key, so the 8 also proves that the entry exists.
    EXPECT_EQ(Progression.Currencies.FindRef(EPlayerCurrencyType::Exp), 8);
}
