// The codex tooltip on the loop's clock: the order and timing of its notices, what hide-all does to
// them (suspended, replayed, or raised to z-order 8 when forced), a stopped fade that must not end
// the next notice, and the card, icon and frame-box sizes of stage-run unlocks.
#include "Feature/Player/Controller/Widget/CodexTooltipHUD.h"

#include "../../Codex/CodexTestSupport.h"
#include "../../GameCore/GameCoreTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/GameViewportSubsystem.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/RichTextBlock.h"
#include "Components/SizeBox.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
using namespace CodexTestTags;

// Global because the override that fills it belongs to a class built once per process and cannot
// capture a fixture. It holds the names in the order shown: a replayed notice appears twice, and
// one without a row as an empty string.
TArray<FString> GShown;
// Whether the recording class plays PlayFadeOut when a notice shows, and the layout has one.
bool GWithFade = false;
// Keep's banner.
constexpr const TCHAR* BannerPath = TEXT("/Game/UI/T_CodexTestBanner.T_CodexTestBanner");
// Read when a layout is built. The fade case depends on this 3 s lying between its two stall
// times, 1 s and 10 s.
float GFadeSeconds = 3.0f;

// Content's tooltip: it records each notice it is told about and plays the fade when it has one.
UClass* RecordingTooltipClass()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UCodexTooltipHUD::StaticClass(), TEXT("WBP_TestCodexTooltip_C"));
        Builder.Override(TEXT("ShowingCodex"),
                         [](UCodexTooltipHUD* Widget)
                         {
                             // Reads the text widget and not the notice, so the name has to be on
                             // the widget before the tooltip calls ShowingCodex.
                             GShown.Add(Widget->Name->GetText().ToString());
                             if (Widget->PlayFadeOut)
                             {
                                 Widget->PlayAnimation(Widget->PlayFadeOut);
                             }
                         });
        UClass* Made = Builder.Finish();
        // The class is reached through a static pointer alone, which garbage collection does not
        // see, and every case uses it again.
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

// The widget's name ties it to the tooltip member of the same name, such as Icon or
// NoticeFrameBox, which the cases then read.
template <class T> T* Add(UWidgetTree& Tree, UOverlay* Root, const TCHAR* Name)
{
    T* Widget = Tree.ConstructWidget<T>(T::StaticClass(), FName(Name));
    Root->AddChild(Widget);
    return Widget;
}

// The layout: a 64 x 64 icon, a frame box 120 wide (no height of its own), the card's two images.
void BuildLayout(UUserWidget& Widget, UWidgetTree& Tree)
{
    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    Add<UImage>(Tree, Root, TEXT("Icon"))->Brush.ImageSize = FVector2D(64.0, 64.0);
    Add<URichTextBlock>(Tree, Root, TEXT("Name"));
    Add<UImage>(Tree, Root, TEXT("NoticeFrame"));
    Add<UImage>(Tree, Root, TEXT("NoticeBorder"));
    Add<USizeBox>(Tree, Root, TEXT("NoticeFrameBox"))->SetWidthOverride(120.0f);
    // The flag is read here, while the layout is being built. Changing it afterwards has no effect
    // on an existing tooltip, which needs a new MakeTooltip.
    if (GWithFade)
    {
        UWidgetAnimation* Fade = NewObject<UWidgetAnimation>(&Widget, FName(TEXT("PlayFadeOut")));
        Fade->EndTime = GFadeSeconds;
        Widget.Animations.Add(Fade);
    }
}

class CodexTooltip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GShown.Reset();
        GWithFade = false;
        // Has to come before MakeTooltip at the end of SetUp, since the tooltip gets its widgets
        // from this layout when it is created.
        UUserWidget::RegisterLayout(RecordingTooltipClass(), &BuildLayout);
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Cast<AControllerPlayerBase>(Game.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Codex = UCodexManagerSubsystem::Get(Game.World());
        ASSERT_NE(Codex, nullptr);
        Viewport = Game.GameInstance()->GetSubsystem<UGameViewportSubsystem>();
        ASSERT_NE(Viewport, nullptr);
        Requester = NewObject<UObject>();
        Requester->AddToRoot();
        Banner = NewObject<UTexture2D>();
        Banner->AddToRoot();
        // Makes the banner path in Keep's row resolve to this texture, so the notice goes through
        // a real load request.
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(BannerPath), Banner);
        MakeTooltip();
    }
    void TearDown() override
    {
        Requester->RemoveFromRoot();
        // The game stops first, while the banner and the layout are still registered and the
        // texture is still rooted, so nothing that is running loses them.
        Game.Stop();
        FAssetRegistry::Get().Unregister(FSoftObjectPath(BannerPath));
        Banner->RemoveFromRoot();
        UUserWidget::UnregisterLayout(RecordingTooltipClass());
        GShown.Reset();
    }

    // The controller's tooltip, of content's class, made as the controller makes it.
    void MakeTooltip()
    {
        // The old tooltip must leave PlayerWidgets as well as the viewport, or hide-all would go
        // on working on a widget that no case looks at.
        if (UCodexTooltipHUD* Old = Controller->CodexTooltipWidget)
        {
            Controller->PlayerWidgets.Remove(Old);
            Old->RemoveFromParent();
        }
        Tooltip =
            CreateWidget<UCodexTooltipHUD>(Controller, RecordingTooltipClass());
        ASSERT_NE(Tooltip, nullptr);
        // Z-order 2 and the HitTestInvisible below are the resting state; a notice raised under
        // hide-all has to come back to this z-order.
        Tooltip->AddToViewport(2);
        Tooltip->SetVisibility(ESlateVisibility::HitTestInvisible);
        Controller->CodexTooltipWidget = Tooltip;
        // Hide-all works on the widgets in this list, so a tooltip missing from it would not be
        // collapsed with the others.
        Controller->PlayerWidgets.Add(Tooltip);
    }

    // "Lore entry (1 waiting)", "gap (1 waiting)", "idle": what the tooltip does now.
    FString Now() const
    {
        const CodexTooltipNotice* Current = Tooltip->GetCurrentNotice();
        const int32 Waiting = Tooltip->GetNoticeQueue().Num();
        FString Text = Current ? FString::Printf(TEXT("\"%s\""), *Current->Name.ToString())
                               : FString(Waiting > 0 ? TEXT("gap") : TEXT("idle"));
        return Waiting > 0 ? Text + FString::Printf(TEXT(" (%d waiting)"), Waiting) : Text;
    }
    // Advances the clock to Seconds after the start of the case and says what the tooltip does.
    FString At(double Seconds)
    {
        Game.GetLoop().AdvanceSeconds(Seconds - Elapsed);
        Elapsed = Seconds;
        return Now();
    }
    // bForce marks a notice that may show while hide-all is on.
    void Unveil(const FGameplayTag& Tag, bool bForce = false)
    {
        Codex->SetCodexState(Tag, ECodexState::Unveiled, bForce);
    }
    int32 ZOrder() const { return Viewport->GetWidgetZOrder(Tooltip); }

    // Lore and Keep have rows; Stray has none.
    FScopedCodexTable Table{{MakeCodexRow(Lore, ECodexCategory::Narrative, TEXT("Lore entry")),
                             MakeCodexRow(Keep, ECodexCategory::Location, TEXT("Keep entry"), BannerPath)}};
    FScopedSkillCatalogue Skills;
    FGameRuns Game;
    AControllerPlayerBase* Controller = nullptr;
    UCodexManagerSubsystem* Codex = nullptr;
    UGameViewportSubsystem* Viewport = nullptr;
    UCodexTooltipHUD* Tooltip = nullptr;
    UObject* Requester = nullptr;
    UTexture2D* Banner = nullptr;
    // The time reached by the last At call, which At subtracts to get its next step.
    double Elapsed = 0.0;
};
} // namespace

TEST_F(CodexTooltip, TwoUnveilsInOneFrameShowOneAfterTheOtherWithAGapBetween)
{
    Unveil(Lore);
    Unveil(Keep);
    Codex->SetCodexState(Stray, ECodexState::Traced, false);
    // A braced list evaluates its elements left to right, so the clock moves forward through these
    // calls. The times bracket each change: Lore ends between 3.9 and 4.1, Keep starts between 4.2
    // and 4.3 and ends between 8.2 and 8.4.
    const TArray<FString> Timeline = {At(0.0), At(3.9), At(4.1), At(4.2), At(4.3), At(8.2), At(8.4)};
    const TArray<FString> Expected = {TEXT("\"Lore entry\" (1 waiting)"),
                                      TEXT("\"Lore entry\" (1 waiting)"),
                                      TEXT("gap (1 waiting)"),
                                      TEXT("gap (1 waiting)"),
                                      TEXT("\"Keep entry\""),
                                      TEXT("\"Keep entry\""),
                                      TEXT("idle")};
    EXPECT_EQ(Timeline, Expected) << "Traced announces nothing";
    EXPECT_EQ(GShown, TArray<FString>({TEXT("Lore entry"), TEXT("Keep entry")}));
}

TEST_F(CodexTooltip, AnUnveilDuringTheGapStartsTheNextNoticeAtOnceAndTheGapEndsNothing)
{
    Unveil(Lore);
    Unveil(Keep);
    EXPECT_EQ(At(4.1), TEXT("gap (1 waiting)"));
    // A new notice arriving in the gap cuts the gap short, yet what shows is Keep, which has
    // waited longer; Stray joins behind it.
    Unveil(Stray);
    EXPECT_EQ(Now(), TEXT("\"Keep entry\" (1 waiting)")) << "the front of the queue, at once";
    // Keep now starts at 4.1. At 4.3 the cut-short gap would have run out, and Keep must still be
    // there. It is gone at 8.2, about 4 s after its early start, and Stray follows by 8.4.
    const TArray<FString> Timeline = {At(4.3), At(8.0), At(8.2), At(8.4)};
    const TArray<FString> Expected = {TEXT("\"Keep entry\" (1 waiting)"), TEXT("\"Keep entry\" (1 waiting)"),
                                      TEXT("gap (1 waiting)"), TEXT("\"\"")};
    EXPECT_EQ(Timeline, Expected) << "Keep stays its full time from its own start";
    EXPECT_EQ(GShown, TArray<FString>({TEXT("Lore entry"), TEXT("Keep entry"), TEXT("")}))
        << "a tag without a row is announced with an empty name";
    EXPECT_EQ(Tooltip->Icon->GetVisibility(), ESlateVisibility::Collapsed) << "and no icon";
}

TEST_F(CodexTooltip, HideAllStopsAnOrdinaryNoticeAndReplaysItFirstWhenItEnds)
{
    // Keep's banner loads; hide-all puts it back before it shows and its load is dropped.
    Unveil(Keep);
    // Keep is already the current notice here but has not been shown, because its banner is still
    // loading; Lore waits behind it.
    Unveil(Lore);
    EXPECT_EQ(Now(), TEXT("\"Keep entry\" (1 waiting)"));
    // Putting Keep back makes two waiting. Its load must not finish into the tooltip later, which
    // the empty GShown one second on confirms.
    Controller->EnableHideAllWidget(Requester);
    EXPECT_EQ(Now(), TEXT("gap (2 waiting)"));
    EXPECT_EQ(At(1.0), TEXT("gap (2 waiting)"));
    EXPECT_TRUE(GShown.IsEmpty()) << "the cancelled load shows nothing";
    Controller->DisableHideAllWidget(Requester);
    EXPECT_EQ(At(2.0), TEXT("\"Keep entry\" (1 waiting)"));

    // Keep has been on screen for about a second by now, so this stops a notice that was really
    // shown, unlike the first hide-all.
    Controller->EnableHideAllWidget(Requester);
    EXPECT_EQ(Now(), TEXT("gap (2 waiting)"));
    EXPECT_EQ(Tooltip->GetNoticeQueue()[0].Name.ToString(), TEXT("Keep entry")) << "back at the front";
    EXPECT_EQ(At(6.0), TEXT("gap (2 waiting)")) << "ordinary notices wait";
    Controller->DisableHideAllWidget(Requester);
    EXPECT_EQ(Now(), TEXT("\"Keep entry\" (1 waiting)")) << "shown again from its start";
    // Keep restarts at 6.0 with its full 4 s, so it is still there at 9.9 and gone at 10.2. Had it
    // gone on with the roughly 3 s it had left, it would have ended near 9.0.
    const TArray<FString> Timeline = {At(9.9), At(10.2), At(10.4)};
    const TArray<FString> Expected = {TEXT("\"Keep entry\" (1 waiting)"), TEXT("gap (1 waiting)"),
                                      TEXT("\"Lore entry\"")};
    EXPECT_EQ(Timeline, Expected);
    // Keep is listed twice, for the showing that was interrupted and for the replay; the load that
    // was dropped adds no entry.
    EXPECT_EQ(GShown, TArray<FString>({TEXT("Keep entry"), TEXT("Keep entry"), TEXT("Lore entry")}));
}

TEST_F(CodexTooltip, AForcedNoticeUnderHideAllIsRaisedAndKeptVisibleThenReturnsCollapsed)
{
    using enum ESlateVisibility;
    Controller->EnableHideAllWidget(Requester);
    ASSERT_EQ(Tooltip->GetVisibility(), Collapsed) << "hidden with the controller's other widgets";
    // Queued first and not forced, so it has to wait under hide-all while the forced Lore behind
    // it goes ahead.
    Unveil(Keep);
    Unveil(Lore, true);
    EXPECT_EQ(Now(), TEXT("\"Lore entry\" (1 waiting)")) << "the forced one, past the waiting one";
    EXPECT_TRUE(Tooltip->IsRaisedToTop());
    EXPECT_EQ(ZOrder(), UCodexTooltipHUD::RaisedZOrder);
    EXPECT_EQ(Tooltip->GetVisibility(), HitTestInvisible);
    EXPECT_TRUE(Tooltip->IsInViewport());

    // Another requester hides the widgets again; the raised notice comes back within a beat.
    UObject* Second = NewObject<UObject>();
    Second->AddToRoot();
    // The second request collapses the tooltip along with the rest, raised or not, so the tooltip
    // has to restore its own visibility while its notice lasts.
    Controller->EnableHideAllWidget(Second);
    EXPECT_EQ(Tooltip->GetVisibility(), Collapsed);
    At(0.1);
    EXPECT_EQ(Tooltip->GetVisibility(), HitTestInvisible);

    // Being hidden for a moment neither restarted nor lengthened the notice: it is over by 4.1,
    // like an ordinary one that started at 0.
    EXPECT_EQ(At(4.1), TEXT("gap (1 waiting)"));
    EXPECT_FALSE(Tooltip->IsRaisedToTop());
    EXPECT_EQ(ZOrder(), 2) << "back where the controller put it";
    EXPECT_EQ(Tooltip->GetVisibility(), Collapsed) << "hide-all still holds";
    EXPECT_EQ(At(6.0), TEXT("gap (1 waiting)"));
    EXPECT_EQ(GShown, TArray<FString>({TEXT("Lore entry")}));

    // Both requesters let go before Keep is expected. Second stays rooted until its request is
    // withdrawn, so it is a live object for as long as it is used as one.
    Controller->DisableHideAllWidget(Second);
    Second->RemoveFromRoot();
    Controller->DisableHideAllWidget(Requester);
    EXPECT_EQ(Now(), TEXT("\"Keep entry\""));
    EXPECT_EQ(Tooltip->GetVisibility(), HitTestInvisible);
    EXPECT_EQ(ZOrder(), 2);
}

TEST_F(CodexTooltip, AFadeStoppedToShowTheNextNoticeDoesNotFinishItAndAFadeThatEndsDoes)
{
    GWithFade = true;
    // SetUp's tooltip was built without a fade, so a new one is made now that the flag is set.
    MakeTooltip();
    ASSERT_NE(Tooltip->PlayFadeOut, nullptr);
    // Each stay (1 s) ends while the 3 s fade still plays: the next notice stops it and plays its own.
    Tooltip->NoticeStallSeconds = 1.0f;
    Unveil(Lore);
    Unveil(Keep);
    Unveil(Stray);
    EXPECT_TRUE(Tooltip->IsAnimationPlaying(Tooltip->PlayFadeOut));
    // Lore is over by 1.1, Keep is up by 1.3, Stray by 2.6, and all is idle by 3.6. Each new
    // notice stops the fade before it, and if that stop counted as an end, the new notice would
    // finish as soon as it began.
    const TArray<FString> Stopped = {At(1.1), At(1.3), At(2.6), At(3.6)};
    const TArray<FString> ExpectedStopped = {TEXT("gap (2 waiting)"), TEXT("\"Keep entry\" (1 waiting)"),
                                             TEXT("\"\""), TEXT("idle")};
    EXPECT_EQ(Stopped, ExpectedStopped);

    // With the longer stall the fade's own end finishes the notice (the stopped one's end does not).
    Tooltip->NoticeStallSeconds = 10.0f;
    // Keep is already unveiled from the first half; moving it back to Traced makes the next unveil
    // a change of state again.
    Codex->SetCodexState(Keep, ECodexState::Traced, false);
    Unveil(Keep);
    // Keep starts at 3.6 and its 3 s fade ends at 6.6, between these two times. The 10 s stall
    // would have kept it until 13.6, so it is the fade that finishes it.
    const TArray<FString> Ended = {At(6.5), At(6.7)};
    EXPECT_EQ(Ended, TArray<FString>({TEXT("\"Keep entry\""), TEXT("idle")}));
    EXPECT_EQ(GShown,
              TArray<FString>({TEXT("Lore entry"), TEXT("Keep entry"), TEXT(""), TEXT("Keep entry")}));
}

TEST_F(CodexTooltip, StageUnlocksTakeTheirSkillTypesCardAndSizes)
{
    UTexture2D* Glyph = NewObject<UTexture2D>();
    UTexture2D* IgniteCard = NewObject<UTexture2D>();
    UTexture2D* IgniteEdge = NewObject<UTexture2D>();
    for (UObject* Object :
         {static_cast<UObject*>(Glyph), static_cast<UObject*>(IgniteCard), static_cast<UObject*>(IgniteEdge)})
    {
        // Until they are assigned further down, local pointers are all that refer to these
        // textures, and garbage collection does not follow those. The matching RemoveFromRoot is
        // at the end of the case.
        Object->AddToRoot();
    }
    // The unlock notices take their name and icon from the skill catalogue, so the entries for
    // Blaze and Dash are filled in before anything is broadcast.
    Skills.Catalogue->IgniteSkills[0]->SkillName = FText::FromString(TEXT("Blaze"));
    Skills.Catalogue->IgniteSkills[0]->SkillIcon = Glyph;
    Skills.Catalogue->InstantSkills[0]->SkillName = FText::FromString(TEXT("Dash"));
    Skills.Catalogue->InstantSkills[0]->SkillIcon = Glyph;
    // Just the ignite pair is set. The instant pair stays empty, which is the condition the Dash
    // half of this case needs.
    Tooltip->IgniteNoticeBackground = IgniteCard;
    Tooltip->IgniteNoticeBorder = IgniteEdge;
    // Without a gap, each notice follows the one before it directly, so the times below depend on
    // the stay alone.
    Tooltip->NoticeGapSeconds = 0.0f;
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(Game.World());
    ASSERT_NE(StageRun, nullptr);

    StageRun->UnlockAnnounced.Broadcast({EStageUnlockKind::PermanentSkill, SkillTestTags::Blaze, 0});
    EXPECT_EQ(Now(), TEXT("\"Blaze\"")) << "taken from the queue while its icon loads";
    EXPECT_TRUE(GShown.IsEmpty());
    // A short step lets the icon's load finish; the notice counts as shown, and its sizes are
    // applied, only then.
    At(0.05);
    ASSERT_EQ(GShown, TArray<FString>({TEXT("Blaze")}));
    EXPECT_EQ(Tooltip->NoticeFrame->Brush.ResourceObject, IgniteCard);
    EXPECT_EQ(Tooltip->NoticeFrame->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Tooltip->NoticeBorder->Brush.ResourceObject, IgniteEdge);
    EXPECT_EQ(Tooltip->NoticeFrame->RenderTransform.Scale, FVector2D(1.6f, 1.6f));
    // The ignite card replaces the layout's width of 120 and switches on a height override that
    // the layout does not have.
    EXPECT_EQ(Tooltip->NoticeFrameBox->WidthOverride, 150.0f);
    EXPECT_TRUE(Tooltip->NoticeFrameBox->bOverride_HeightOverride);
    EXPECT_EQ(Tooltip->NoticeFrameBox->HeightOverride, 150.0f);
    EXPECT_EQ(Tooltip->Icon->Brush.ResourceObject, Glyph);
    EXPECT_EQ(Tooltip->Icon->Brush.ImageSize, FVector2D(80.0, 80.0));
    EXPECT_EQ(Tooltip->Icon->GetVisibility(), ESlateVisibility::Visible) << "the layout's own visibility";

    // An instant skill without an instant card set: no frame, the bare item size, the layout's box.
    StageRun->UnlockAnnounced.Broadcast({EStageUnlockKind::PermanentSkill, SkillTestTags::Dash, 0});
    // Dash was queued at 0.05 behind Blaze, whose stay of about 4 s is over by now.
    At(4.1);
    ASSERT_EQ(GShown, TArray<FString>({TEXT("Blaze"), TEXT("Dash")}));
    EXPECT_EQ(Tooltip->NoticeFrame->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Tooltip->NoticeBorder->GetVisibility(), ESlateVisibility::Collapsed);
    // Scale, box width and height override were all changed by Blaze's card on these same widgets.
    // They have to return to the layout's values, or one notice's sizes would leak into the next.
    EXPECT_EQ(Tooltip->NoticeFrame->RenderTransform.Scale, FVector2D(1.0, 1.0));
    EXPECT_EQ(Tooltip->Icon->Brush.ImageSize, FVector2D(170.0, 170.0));
    EXPECT_EQ(Tooltip->NoticeFrameBox->WidthOverride, 120.0f);
    EXPECT_FALSE(Tooltip->NoticeFrameBox->bOverride_HeightOverride);

    // A codex entry's banner keeps the layout's icon size.
    Unveil(Keep);
    // Another stay later, Dash has made way for Keep.
    At(8.2);
    ASSERT_EQ(GShown, TArray<FString>({TEXT("Blaze"), TEXT("Dash"), TEXT("Keep entry")}));
    EXPECT_EQ(Tooltip->Icon->Brush.ResourceObject, Banner);
    // The icon has been 80 and then 170 by now, so 64 shows that the layout's own size is
    // remembered and put back, not simply left untouched.
    EXPECT_EQ(Tooltip->Icon->Brush.ImageSize, FVector2D(64.0, 64.0));
    for (UObject* Object :
         {static_cast<UObject*>(Glyph), static_cast<UObject*>(IgniteCard), static_cast<UObject*>(IgniteEdge)})
    {
        Object->RemoveFromRoot();
    }
}
