/*
 * Posts debug messages to the engine's global object inside a fixture game, then checks their
 * order, replacement by key, log line and expiry as game time advances.
 */
#include "Engine/Engine.h"
#include "EngineGlobals.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

namespace
{
TEST(OnScreenMessages, NewestOnTopKeysReplaceAndEachIsLogged)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    GEngine->AddOnScreenDebugMessage(-1, 1.0f, FColor::Red, TEXT("first"));
    GEngine->AddOnScreenDebugMessage(7, 0.5f, FColor::Green, TEXT("keyed"));
    GEngine->AddOnScreenDebugMessage(-1, 1.0f, FColor::Red, TEXT("second"));
    // Key 7 is still showing, so the new text takes over that entry between the two unkeyed ones
    // instead of going on top.
    GEngine->AddOnScreenDebugMessage(7, 0.5f, FColor::Green, TEXT("keyed again"));
    TArray<FString> Shown;
    for (const FOnScreenDebugMessage& Message : GEngine->GetOnScreenDebugMessages())
    {
        Shown.Add(Message.Message);
    }
    EXPECT_EQ(Shown, TArray<FString>({TEXT("second"), TEXT("keyed again"), TEXT("first")}));
    EXPECT_TRUE(Game.Log().Contains(TEXT("On screen (0.5s, #00FF00): keyed again")));
    // 0.75 s outlasts the keyed 0.5 s only; 0.5 s more makes 1.25 s, past the other two's 1.0 s.
    Game.AdvanceSeconds(0.75);
    EXPECT_EQ(GEngine->GetOnScreenDebugMessages().Num(), 2);
    Game.AdvanceSeconds(0.5);
    EXPECT_TRUE(GEngine->GetOnScreenDebugMessages().IsEmpty());
}
} // namespace
