/*
 * Drives the transition fade through the game's clock and reads its render opacity, where 0 is
 * clear and 1 is black. One widget serves the whole test, so each step starts from the opacity and
 * fade state the last one left.
 */
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeTransitionFade.h"
#include "../../Level/LevelTestSupport.h"
#include "Blueprint/UserWidget.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

#include <gtest/gtest.h>

#include <limits>

TEST(WidgetRoguelikeTransitionFade, FadesFromItsCurrentOpacityFrameByFrame)
{
    FLevelTestGame Game;
    ASSERT_TRUE(Game.Start());
    UWidgetRoguelikeTransitionFade* Fade = CreateWidget<UWidgetRoguelikeTransitionFade>(
        Game.World()->GetFirstPlayerController(), UWidgetRoguelikeTransitionFade::StaticClass());
    ASSERT_NE(Fade, nullptr);
    EXPECT_FLOAT_EQ(Fade->GetRenderOpacity(), 0.0f) << "clear at first";
    Fade->AddToViewport(1000);

    Fade->OnFadeToBlack(1.0f);
    Game.Tick(0.5);
    EXPECT_NEAR(Fade->GetRenderOpacity(), 0.5f, 0.05f);
    // Restarted halfway: the fade back goes on from where the first one was.
    Fade->OnFadeFromBlack(1.0f);
    // Read before any frame runs, so it is the restart's own starting value, about 0.5. Half a
    // second later about 0.25 is due; a restart from full black would give 0.5.
    const float Midway = Fade->GetRenderOpacity();
    Game.Tick(0.5);
    EXPECT_NEAR(Fade->GetRenderOpacity(), Midway * 0.5f, 0.05f);
    Game.Tick(1.0);
    EXPECT_FLOAT_EQ(Fade->GetRenderOpacity(), 0.0f);
    EXPECT_FALSE(Fade->IsFading());

    struct FCase
    {
        const char* Name;
        float Duration;
    };
    for (const FCase& Case : {FCase{"zero", 0.0f}, FCase{"negative", -1.0f},
                              FCase{"NaN", std::numeric_limits<float>::quiet_NaN()}})
    {
        // No tick follows: a duration that is not positive must finish inside the call.
        Fade->OnFadeToBlack(Case.Duration);
        EXPECT_FLOAT_EQ(Fade->GetRenderOpacity(), 1.0f) << Case.Name;
        Fade->OnFadeFromBlack(Case.Duration);
        EXPECT_FLOAT_EQ(Fade->GetRenderOpacity(), 0.0f) << Case.Name;
        EXPECT_FALSE(Fade->IsFading()) << Case.Name;
    }
    // The running fade would lower the opacity during the tick below if it were not cancelled.
    Fade->OnFadeFromBlack(2.0f);
    Fade->OnSetBlackInstant();
    EXPECT_FLOAT_EQ(Fade->GetRenderOpacity(), 1.0f);
    Game.Tick(0.5);
    EXPECT_FLOAT_EQ(Fade->GetRenderOpacity(), 1.0f) << "black at once stops the running fade";
}
