// The loading scene raises its loading animation once per construction when the level's loading
// gate has finished: at once when it already has, else when it does; a widget gone by then is
// skipped.
#include "Feature/Player/Controller/Widget/WidgetLoadingScene.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Counts the calls instead of keeping a flag, so a second call for the same construction would
// show.
class UCountingLoadingScene : public UWidgetLoadingScene
{
    DECLARE_CLASS(UCountingLoadingScene, UWidgetLoadingScene)
public:
    int32 LoadingAnimations = 0;

protected:
    void PlayLoadingAnimation_Implementation() override { ++LoadingAnimations; }
};
IMPLEMENT_CLASS(UCountingLoadingScene, "/Script/ProductionTests") {}

TEST(WidgetLoadingScene, EachConstructionRaisesTheLoadingAnimationOnceTheGateHasFinished)
{
    FGameRuns Game;
    ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
    const ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(Game.World());
    ASSERT_NE(Gate, nullptr);
    // The first widgets must be constructed while the gate is still running; otherwise the queued
    // path would go untested.
    ASSERT_FALSE(Gate->IsFinished());
    APlayerController* Controller = Game.GameInstance()->GetFirstLocalPlayerController();

    UCountingLoadingScene* Twice = CreateWidget<UCountingLoadingScene>(Controller);
    UCountingLoadingScene* Gone = CreateWidget<UCountingLoadingScene>(Controller);
    ASSERT_NE(Twice, nullptr);
    ASSERT_NE(Gone, nullptr);
    // Each AddToViewport constructs the widget again, so this add, remove and add leaves two calls
    // waiting for the gate.
    Twice->AddToViewport();
    Twice->RemoveFromParent();
    Twice->AddToViewport();
    Gone->AddToViewport();
    Gone->RemoveFromParent();
    // Makes the widget count as gone right away, without waiting for a garbage collection, while
    // its call is still queued.
    Gone->MarkAsGarbage();
    EXPECT_EQ(Twice->LoadingAnimations, 0) << "not before the gate finishes";

    // The frame limit turns a gate that does not finish into a failed assertion instead of an
    // endless loop.
    for (int32 Frame = 0; Frame < 1200 && !Gate->IsFinished(); ++Frame)
    {
        Game.GetLoop().TickFrames(1);
    }
    ASSERT_TRUE(Gate->IsFinished());
    EXPECT_EQ(Twice->LoadingAnimations, 2) << "one queued call per construction";

    UCountingLoadingScene* Late = CreateWidget<UCountingLoadingScene>(Controller);
    ASSERT_NE(Late, nullptr);
    Late->AddToViewport();
    EXPECT_EQ(Late->LoadingAnimations, 1) << "at once during the construction";
    // Two more frames would bring out a call that had been queued as well as made at once, or a
    // repeat for the earlier widget.
    Game.GetLoop().TickFrames(2);
    EXPECT_EQ(Late->LoadingAnimations, 1);
    EXPECT_EQ(Twice->LoadingAnimations, 2);
}
