/*
 * Builds the arena's score counter, result screen and pre-combat widget, each usable with or
 * without a layout made in content. Scores come in through SetScore, which feeds a counter that
 * the tick advances and the text follows. The result screen receives a room and its run statistics
 * through SetResult, and its buttons hand restart and hub requests back to that room. Script
 * events tell the blueprint side about changes, after the native texts are up to date.
 */
#include "Feature/Arena/ArenaWidgets.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/RichTextBlock.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Feature/Arena/ArenaPresentationComponent.h"
#include "Feature/Encounter/EndlessCombatRoom.h"
#include "Internationalization/Text.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UEndlessScoreWidget, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    REFLECT_PROPERTY(Class, ScoreCounter, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, BestScoreText, Bound);
    REFLECT_PROPERTY(Class, CurrentScoreText, Bound);
    REFLECT_FUNCTION(Class, OnShowBestScore, {}, FUNC_BlueprintEvent | FUNC_Event);
}

IMPLEMENT_CLASS(UEndlessDeathWidget, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    REFLECT_PROPERTY(Class, ScoreText, Bound);
    REFLECT_PROPERTY(Class, BestScoreText, Bound);
    REFLECT_PROPERTY(Class, BestScoreRecordText, Bound);
    REFLECT_PROPERTY(Class, RestartButton, Bound);
    REFLECT_PROPERTY(Class, OwningRoom, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, BackToHub, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RestartRun, {}, FUNC_BlueprintCallable);
    // Takes no blueprint flags, but stays reflected because NativeConstruct binds it to OnClicked
    // dynamically, and such bindings find their function by name.
    REFLECT_FUNCTION(Class, HandleRestartClicked, {}, FUNC_None);
    REFLECT_FUNCTION(Class, OnResultChanged, {"InRunStats"}, FUNC_BlueprintEvent | FUNC_Event);
}

IMPLEMENT_CLASS(UEndlessPreCombatWidget, "/Script/Production")
{
    REFLECT_FUNCTION(Class, FadeOutAndRemove, {}, FUNC_BlueprintEvent | FUNC_Event);
}

namespace
{
// Turns grouping off so that a score of 12500 reads "12500" in any culture, without a thousands
// separator.
FText Ungrouped(int64 Value)
{
    FNumberFormattingOptions Options;
    Options.UseGrouping = false;
    return FText::AsNumber(Value, &Options);
}
} // namespace

// ---- Score widget -------------------------------------------------------------------------------

void UEndlessScoreWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // A root set by this point belongs to an existing layout, and building another would replace
    // it.
    if (Tree.RootWidget)
    {
        return;
    }
    // Without a layout of content's: the score above the best score.
    UVerticalBox* Layout = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("ScoreLayout")));
    Tree.RootWidget = Layout;
    Layout->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("CurrentScoreText"))));
    Layout->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("BestScoreText"))));
}

void UEndlessScoreWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    // Created here rather than in SetScore, so the counter keeps its value between score updates.
    // The other methods check it for null, as they may run without it.
    ScoreCounter = NewObject<UScoreCounterComponent>(this, FName(TEXT("ScoreCounter")));
}

void UEndlessScoreWidget::NativeConstruct()
{
    // Rebuilds both texts from the stored scores, so values set before construction are not lost.
    Super::NativeConstruct();
    UpdateBestScoreVisibility();
    RefreshScoreText();
}

void UEndlessScoreWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    // The text is rebuilt just on ticks where the counter reports a change, which spares
    // formatting a number each frame.
    if (ScoreCounter && ScoreCounter->TickCounter(InDeltaTime))
    {
        RefreshScoreText();
    }
}

void UEndlessScoreWidget::SetScore(int32 InScore, int32 InBestScore)
{
    Score = InScore;
    BestScore = InBestScore;
    UpdateBestScoreVisibility();
    if (ScoreCounter)
    {
        // The first score is shown at once, and later ones become a target the counter moves to.
        // With SetScore(200, 0) and then SetScore(350, 0), the display starts at 200 and heads for
        // 350.
        if (bHasScore)
        {
            ScoreCounter->SetTargetValue(InScore);
        }
        else
        {
            ScoreCounter->SetValueInstant(InScore);
        }
    }
    bHasScore = true;
    RefreshScoreText();
}

void UEndlessScoreWidget::UpdateBestScoreVisibility()
{
    if (!BestScoreText)
    {
        return;
    }
    // The text's own visibility serves as the memory of whether it was shown. Setting another
    // visible state elsewhere would make the next update count as a new showing.
    const bool bWasShown = BestScoreText->GetVisibility() == ESlateVisibility::HitTestInvisible;
    // The old best appears once it has been beaten. With a best of 500, a score of 500 keeps it
    // collapsed and 501 shows it; a best of 0 means there is nothing to show.
    const bool bShow = BestScore > 0 && BestScore < Score;
    BestScoreText->SetVisibility(bShow ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
    if (bShow)
    {
        BestScoreText->SetText(Ungrouped(BestScore));
    }
    // Fires on the change from hidden to shown, so the event does not repeat with each further
    // score.
    if (bShow && !bWasShown)
    {
        OnShowBestScore();
    }
}

void UEndlessScoreWidget::RefreshScoreText()
{
    if (CurrentScoreText && ScoreCounter)
    {
        // The cast drops any fraction of a value still counting up, so the text shows whole
        // points.
        CurrentScoreText->SetText(Ungrouped(int64(ScoreCounter->GetDisplayValue())));
    }
}

void UEndlessScoreWidget::OnShowBestScore()
{
    DispatchScriptEvent(this, TEXT("OnShowBestScore"));
}

// ---- Result screen ------------------------------------------------------------------------------

void UEndlessDeathWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    // Without a layout of content's: a column with the result's texts and the restart button.
    UVerticalBox* Layout = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("ResultLayout")));
    Tree.RootWidget = Layout;
    for (const TCHAR* Name : {TEXT("ScoreText"), TEXT("BestScoreText"), TEXT("BestScoreRecordText")})
    {
        Layout->AddChildToVerticalBox(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(Name)));
    }
    UButton* Button = Tree.ConstructWidget<UButton>(UButton::StaticClass(), FName(TEXT("RestartButton")));
    UTextBlock* Label = Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("RestartText")));
    Label->SetText(NSLOCTEXT("EndlessDeathWidget", "Restart", "Restart"));
    Button->SetContent(Label);
    Layout->AddChildToVerticalBox(Button);
    // The button is stored in the member directly, which lets NativeConstruct bind its click and
    // give it the focus.
    RestartButton = Button;
}

void UEndlessDeathWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (RestartButton)
    {
        // Adding uniquely keeps one click from running the handler twice if the widget is
        // constructed again; NativeDestruct takes the binding off.
        RestartButton->OnClicked.AddUniqueDynamic(this, &UEndlessDeathWidget::HandleRestartClicked);
        RestartButton->SetKeyboardFocus();
    }
    RefreshTexts();
}

void UEndlessDeathWidget::NativeDestruct()
{
    if (RestartButton)
    {
        RestartButton->OnClicked.RemoveDynamic(this, &UEndlessDeathWidget::HandleRestartClicked);
    }
    Super::NativeDestruct();
}

void UEndlessDeathWidget::SetResult(AEndlessCombatRoom* Room, const EndlessRunStats& InRunStats)
{
    OwningRoom = Room;
    RunStats = InRunStats;
    // Texts come before the event, so a script handler can adjust them without being overwritten.
    RefreshTexts();
    OnResultChanged(RunStats);
}

void UEndlessDeathWidget::RefreshTexts()
{
    if (ScoreText)
    {
        ScoreText->SetText(FText::Format(NSLOCTEXT("EndlessDeathWidget", "ScoreFormat", "{0}"), Ungrouped(RunStats.Score)));
    }
    if (BestScoreText)
    {
        BestScoreText->SetText(
            FText::Format(NSLOCTEXT("EndlessDeathWidget", "BestScoreFormat", "{0}"), Ungrouped(RunStats.BestScore)));
    }
    if (BestScoreRecordText)
    {
        // Equalling the best counts as a record. A score of 800 against 1000 collapses the text,
        // while 1000 against 1000 shows it.
        BestScoreRecordText->SetVisibility(RunStats.Score < RunStats.BestScore ? ESlateVisibility::Collapsed
                                                                               : ESlateVisibility::SelfHitTestInvisible);
    }
}

void UEndlessDeathWidget::OnResultChanged(const EndlessRunStats& InRunStats)
{
    DispatchScriptEvent(this, TEXT("OnResultChanged"), InRunStats);
}

void UEndlessDeathWidget::RestartRun()
{
    // Without a room, or while its run is still going, the request is dropped.
    if (OwningRoom && OwningRoom->bRunFinished)
    {
        OwningRoom->RestartEndlessRun();
    }
}

void UEndlessDeathWidget::HandleRestartClicked()
{
    RestartRun();
}

void UEndlessDeathWidget::BackToHub()
{
    if (OwningRoom)
    {
        OwningRoom->BackToHub();
    }
}

// ---- Pre-combat widget --------------------------------------------------------------------------

void UEndlessPreCombatWidget::FadeOutAndRemove()
{
    // A false return means the event was not handled, so the widget leaves at once. Otherwise the
    // script event is in charge of the removal.
    if (!DispatchScriptEvent(this, TEXT("FadeOutAndRemove")))
    {
        RemoveFromParent();
    }
}
