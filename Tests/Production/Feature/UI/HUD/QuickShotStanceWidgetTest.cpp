// The quick-shot stance widget: it hears the announced player's selection changes with the type
// before each, tells the overheat state every frame, and lets go of the player when taken off.
#include "Feature/UI/HUD/QuickShotStanceWidget.h"

#include "Engine/World.h"
#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
// The overrides below capture nothing, so they write to this global. It outlives a test and has to
// be reset before use.
TArray<FString> GStanceEvents;

// Builds a subclass whose two events write to the log instead of driving a visual. The class is
// made on the first call and kept in a static, so later calls return the same one.
UClass* RecordingStanceClass()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UQuickShotStanceWidget::StaticClass(),
                                       TEXT("BP_TestQuickShotStance_C"));
        // The numbers are logged as new type, previous type, backward, instant: "Change 1 0 0 0"
        // is a forward change from type 0 to type 1.
        Builder.Override(TEXT("ChangeQuickShotProjectile"),
                         [](UQuickShotStanceWidget*, EQuickShotProjectileType New,
                            EQuickShotProjectileType Previous, bool bBackward, bool bInstant)
                         {
                             GStanceEvents.Add(FString::Printf(TEXT("Change %d %d %d %d"), int32(New),
                                                               int32(Previous), bBackward, bInstant));
                         });
        Builder.Override(TEXT("ChangeOverheatState"), [](UQuickShotStanceWidget*, bool bOverheat)
                         { GStanceEvents.Add(FString::Printf(TEXT("Overheat %d"), bOverheat)); });
        return Builder.Finish();
    }();
    return Class;
}
} // namespace

TEST(QuickShotStanceWidget, FollowsTheAnnouncedPlayersSelectionAndQi)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    GStanceEvents.Reset();
    APlayerController* Controller = Game.World()->SpawnActor<APlayerController>();
    ACharacterPlayerBase* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_TRUE(Controller && Player);
    auto* Widget = CreateWidget<UQuickShotStanceWidget>(Controller, RecordingStanceClass());
    ASSERT_NE(Widget, nullptr);
    Widget->AddToViewport();
    // The widget has to be on screen before this broadcast, since it learns of its player from it.
    UGameplayEventsSubsystem::BroadcastPlayerCharacterInitialized(Player);
    ASSERT_EQ(Widget->PlayerCharacter.Get(), Player);
    EXPECT_TRUE(Widget->IsStanceActive(EQuickShotProjectileType::QuickShot));

    // Fires the player's delegate directly, so no real selection logic runs. Direction 1 is logged
    // as backward 0, and -1 as backward 1.
    const auto Select = [Player](EQuickShotProjectileType Type, int32 Direction)
    { Player->OnQuickShotProjectileSelectionChanged.Broadcast(Type, Direction, false); };
    const EQuickShotProjectileType Second = static_cast<EQuickShotProjectileType>(1);
    Select(Second, 1);
    Select(EQuickShotProjectileType::QuickShot, -1);
    // The first entry comes from the announcement itself, an instant change from 0 to 0. The other
    // two are the selections, where the widget has to supply the previous type, as the delegate
    // does not pass it.
    const TArray<FString> Changes = {TEXT("Change 0 0 0 1"), FString::Printf(TEXT("Change 1 0 0 0")),
                                     TEXT("Change 0 1 1 0")};
    EXPECT_EQ(GStanceEvents, Changes);

    GStanceEvents.Reset();
    // Qi is written straight into the field without any event, so the widget can only find it by
    // reading it in its tick. One frame at 0 logs overheat 1, one frame at 3 logs 0.
    Player->Qi.Value = 0;
    Game.TickFrames(1);
    Player->Qi.Value = 3;
    Game.TickFrames(1);
    EXPECT_EQ(GStanceEvents, TArray<FString>({TEXT("Overheat 1"), TEXT("Overheat 0")}));

    Widget->RemoveFromParent();
    // Cleared after the removal, so whatever the removal might log does not count; only the
    // selection that follows could fill it.
    GStanceEvents.Reset();
    Select(Second, 1);
    EXPECT_TRUE(GStanceEvents.IsEmpty()) << "taken off, it hears nothing";
    EXPECT_FALSE(Widget->PlayerCharacter.IsValid());
}
