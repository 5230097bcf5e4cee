/*
 * Runs the tutorial guide pop-up and the topic list, which both show a topic's text and play its
 * video. In the pop-up, SetTutorialPages stores the guide and GoToPage passes each page's content
 * through SetTutorialDetail to SetTutorialVideo; NativeTick unlocks the OK button after a delay,
 * and OnClickOKButton closes the pop-up and tells listeners. In the list, navigating to an entry
 * looks up its row and opens its video. Opening and playing are separate steps in both:
 * OnTutorialOpened reacts when the media player reports the source open.
 */
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/MenuBase/CarouselWidget.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaSource.h"
#include "TutorialWidgetServices.h"
#include "UINavComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogTutorialDetail, Log, All);

IMPLEMENT_CLASS(UWidgetTutorialDetail, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CanCloseDelayTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TopicTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DetailTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OKButton, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PrevButton, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NextButton, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Video, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LoadingBorder, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CarouselsWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CarouselsBox, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MediaPlayer, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialDataTable, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Pages, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GoToNextPage, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GoToPreviousPage, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnClickOKButton, {});
    REFLECT_FUNCTION(Class, OnTutorialOpened, {"OpenedUrl"});
    REFLECT_FUNCTION(Class, TemporaryHide, {"bShow"});
    REFLECT_FUNCTION(Class, OnPlayerInputTypeUpdated, {"InputType"});
    REFLECT_FUNCTION(Class, ClosePopup, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnTutorialDetailChanged, {"Topic", "Detail"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnTutorialVideoChanged, {"MediaSource"}, FUNC_BlueprintEvent | FUNC_Event);
}

IMPLEMENT_CLASS(UWidgetTutorialComboButton, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TutorialID, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UWidgetTutorialComboList, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TutorialData, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TopicTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DetailTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Video, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LoadingBorder, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MediaPlayer, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DelayTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnTutorialOpened, {"OpenedUrl"});
}

namespace
{
// A topic's video: loaded when it is not in memory yet; anything but a media source is none.
UMediaSource* LoadMediaSource(const TSoftObjectPtr<UMediaSource>& Source)
{
    return Source.LoadSynchronous();
}

// The video image of a topic: collapsed without a source. False when no more of the video step
// runs (no image, or no source).
bool ShowVideoImage(UImage* Video, const UMediaSource* Source)
{
    if (!Video)
    {
        return false;
    }
    Video->SetVisibility(Source ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
    return Source != nullptr;
}

// Null when there is no table or no row of that name, so callers must test the result before
// reading the topic.
const TutorialDescription* FindTopic(const UDataTable* Table, FName TutorialID)
{
    return Table ? Table->FindRow<TutorialDescription>(TutorialID, FString()) : nullptr;
}
} // namespace

// ---- Guide pop-up ---------------------------------------------------------------------------------

void UWidgetTutorialDetail::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // A tree that already has a root is kept as it is; the plain layout below is only for a pop-up
    // without one. That layout adds no loading border or carousel, so code using those has to
    // allow for null.
    if (Tree.RootWidget)
    {
        return;
    }
    UVerticalBox* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("Root")));
    Tree.RootWidget = Root;
    Root->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("TopicTextBlock"))));
    Root->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("DetailTextBlock"))));
    Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("Video"))));
    Root->AddChild(
        Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), FName(TEXT("OKButton"))));
    // The page buttons show for a guide of several pages.
    for (const TCHAR* Button : {TEXT("NextButton"), TEXT("PrevButton")})
    {
        UUINavComponent* PageButton =
            Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), FName(Button));
        PageButton->SetVisibility(ESlateVisibility::Collapsed);
        Root->AddChild(PageButton);
    }
}

void UWidgetTutorialDetail::NativeConstruct()
{
    Super::NativeConstruct();
    bIsShown = true;
    // Cleared so that the next NativeTick announces Opened again, once for each construction.
    bOpenAnnounced = false;
    // Put on screen again after its close collapsed it, the pop-up shows.
    if (GetVisibility() == ESlateVisibility::Collapsed)
    {
        SetVisibility(ESlateVisibility::Visible);
    }
    IProductionGameInstance* GameInstance = TutorialWidgetGameInstance(*this);
    if (!GameInstance)
    {
        return;
    }
    // AddUniqueDynamic adds nothing when this handler is already bound, so constructing the pop-up
    // again does not make one change arrive twice.
    GameInstance->GetOnInputTypeUpdated().AddUniqueDynamic(this,
                                                           &UWidgetTutorialDetail::OnPlayerInputTypeUpdated);
    BindButton(OKButton, OKHandle, &UWidgetTutorialDetail::OnClickOKButton);
    BindButton(PrevButton, PrevHandle, &UWidgetTutorialDetail::GoToPreviousPage);
    BindButton(NextButton, NextHandle, &UWidgetTutorialDetail::GoToNextPage);
    if (UMediaPlayer* Player = MediaPlayer.LoadSynchronous())
    {
        Player->OnMediaOpened.AddUniqueDynamic(this, &UWidgetTutorialDetail::OnTutorialOpened);
    }
    if (AControllerPlayerBase* Controller = TutorialWidgetFirstController(*this))
    {
        Controller->GamePausedDelegate.AddUniqueDynamic(this, &UWidgetTutorialDetail::TemporaryHide);
    }
}

void UWidgetTutorialDetail::NativeDestruct()
{
    Super::NativeDestruct();
    bIsShown = false;
    UMediaPlayer* Player = MediaPlayer.LoadSynchronous();
    if (Player)
    {
        // Closed ahead of the game instance test, so the video stops even when there is no
        // instance left to unbind from.
        Player->Close();
    }
    IProductionGameInstance* GameInstance = TutorialWidgetGameInstance(*this);
    if (!GameInstance)
    {
        return;
    }
    // The removals from here on mirror the bindings in NativeConstruct; a binding added there
    // needs its counterpart here.
    GameInstance->GetOnInputTypeUpdated().RemoveDynamic(this,
                                                        &UWidgetTutorialDetail::OnPlayerInputTypeUpdated);
    UnbindButton(OKButton, OKHandle);
    UnbindButton(PrevButton, PrevHandle);
    UnbindButton(NextButton, NextHandle);
    if (Player)
    {
        Player->OnMediaOpened.RemoveDynamic(this, &UWidgetTutorialDetail::OnTutorialOpened);
    }
    if (AControllerPlayerBase* Controller = TutorialWidgetFirstController(*this))
    {
        Controller->GamePausedDelegate.RemoveDynamic(this, &UWidgetTutorialDetail::TemporaryHide);
    }
}

// Takes the handle by reference and removes its old binding before adding the new one, so a second
// NativeConstruct without a destruct between still leaves one call per click. A missing button
// leaves the handle untouched.
void UWidgetTutorialDetail::BindButton(UUINavComponent* Button, FDelegateHandle& Handle,
                                       void (UWidgetTutorialDetail::*Handler)())
{
    if (Button)
    {
        Button->OnClicked.Remove(Handle);
        Handle = Button->OnClicked.AddUObject(this, Handler);
    }
}

void UWidgetTutorialDetail::UnbindButton(UUINavComponent* Button, FDelegateHandle& Handle)
{
    if (Button)
    {
        Button->OnClicked.Remove(Handle);
    }
    // Reset even when the button is gone, so no stale handle is carried into a later BindButton.
    Handle.Reset();
}

void UWidgetTutorialDetail::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    // Announced from the first tick rather than from NativeConstruct, so listeners hear of the
    // pop-up once its construction has finished. The flag is set before the broadcast to keep it
    // to one.
    if (!bOpenAnnounced)
    {
        bOpenAnnounced = true;
        OnAnyGuideStep().Broadcast(*this, ETutorialGuideStep::Opened);
    }
    if (bCanClose)
    {
        return;
    }
    ElapsedTime += InDeltaTime;
    // With CanCloseDelayTime at 1.5 and ticks of 0.5, the third tick unlocks the button. After
    // that the early return above stops the clock until SetTutorialPages starts a new guide.
    if (ElapsedTime >= CanCloseDelayTime)
    {
        bCanClose = true;
        if (OKButton)
        {
            OKButton->SetIsEnabled(true);
        }
    }
}

// Replaces the whole guide and may be called again on the same pop-up: page, close delay and
// button visibility are all set afresh.
void UWidgetTutorialDetail::SetTutorialPages(UDataTable* InTutorialDataTable,
                                             const TArray<TutorialGuideData>& InPages)
{
    TutorialDataTable = InTutorialDataTable;
    Pages = InPages;
    CurrentPage = 0;
    // PageCount is a copy of Pages.Num() that the page buttons, the next-page test and the dump
    // read. Code that changes Pages must update it too.
    PageCount = Pages.Num();
    if (CarouselsWidget)
    {
        // The items are added before GoToPage calls Show on the carousel, so the first page has
        // its item to select.
        CarouselsWidget->AddCarouselItems(PageCount);
    }
    if (PageCount > 0)
    {
        GoToPage(0);
    }
    else
    {
        // A guide needs a page; without one the pop-up shows nothing rather than a stale page.
        UE_LOG(LogTutorialDetail, Warning, TEXT("Tutorial guide %s: no page to show"), *GetName());
        SetTutorialDetail(FText(), FText(), nullptr);
    }
    if (OKButton)
    {
        // The OK button is locked and the clock restarted once per guide, not per page; turning
        // pages leaves ElapsedTime alone.
        OKButton->SetIsEnabled(false);
    }
    bCanClose = false;
    ElapsedTime = 0.0f;

    const bool bSeveralPages = PageCount > 1;
    const ESlateVisibility PageButtons =
        bSeveralPages ? ESlateVisibility::Visible : ESlateVisibility::Collapsed;
    if (NextButton)
    {
        NextButton->SetVisibility(PageButtons);
    }
    if (PrevButton)
    {
        PrevButton->SetVisibility(PageButtons);
    }
    if (CarouselsBox)
    {
        // Faded out by opacity instead of collapsed, so the box keeps its space and the layout is
        // the same for one page or several.
        CarouselsBox->SetRenderOpacity(bSeveralPages ? 1.0f : 0.0f);
    }
}

// Index counts from zero. One outside Pages is logged and changes nothing, so the current page
// stays up.
void UWidgetTutorialDetail::GoToPage(int32 Index)
{
    if (!Pages.IsValidIndex(Index))
    {
        UE_LOG(LogTutorialDetail, Warning, TEXT("Tutorial guide %s: no page %d of %d"), *GetName(), Index,
               Pages.Num());
        return;
    }
    CurrentPage = Index;
    const TutorialGuideData& Page = Pages[Index];
    // A page can carry its own topic, detail and video; otherwise its TutorialID names the table
    // row that supplies them.
    if (Page.bOverrideData)
    {
        SetTutorialDetail(Page.Topic, Page.Detail, LoadMediaSource(Page.MediaSource));
    }
    else if (const TutorialDescription* Row = FindTopic(TutorialDataTable, Page.TutorialID))
    {
        SetTutorialDetail(Row->Topic, Row->Description, LoadMediaSource(Row->MediaSource));
    }
    if (NextButton)
    {
        // The page buttons are disabled at the ends. Of three pages, index 0 enables only Next,
        // since 1 < 3 but -1 >= 0 fails; index 2 enables only Previous, since 3 < 3 fails.
        NextButton->SetIsEnabled(Index + 1 < PageCount);
    }
    if (PrevButton)
    {
        PrevButton->SetIsEnabled(Index - 1 >= 0);
    }
    if (CarouselsWidget)
    {
        CarouselsWidget->Show(Index);
    }
}

void UWidgetTutorialDetail::GoToNextPage()
{
    // There is no wrapping: on the last page the call does nothing. The test is needed besides the
    // disabled button because scripts can call this method directly.
    if (CurrentPage + 1 < PageCount)
    {
        GoToPage(CurrentPage + 1);
    }
}

void UWidgetTutorialDetail::GoToPreviousPage()
{
    if (CurrentPage - 1 >= 0)
    {
        GoToPage(CurrentPage - 1);
    }
}

// Missing text blocks are skipped one by one, and the change event comes last, so a script
// handling it finds the texts and the video already updated.
void UWidgetTutorialDetail::SetTutorialDetail(const FText& Topic, const FText& Detail,
                                              UMediaSource* MediaSource)
{
    if (TopicTextBlock)
    {
        TopicTextBlock->SetText(Topic);
    }
    if (DetailTextBlock)
    {
        DetailTextBlock->SetText(FText::FromString(Detail.ToString()));
        DetailTextBlock->RefreshTextLayout();
    }
    SetTutorialVideo(MediaSource);
    OnTutorialDetailChanged(Topic, Detail);
}

void UWidgetTutorialDetail::SetTutorialVideo(UMediaSource* MediaSource)
{
    // Without an image or a source the step ends here, so neither the media player nor the video
    // event is reached.
    if (!ShowVideoImage(Video, MediaSource))
    {
        return;
    }
    UMediaPlayer* Player = MediaPlayer.LoadSynchronous();
    if (LoadingBorder)
    {
        LoadingBorder->SetVisibility(ESlateVisibility::Visible);
        if (Player)
        {
            Player->Play();
        }
    }
    if (Player)
    {
        // Whatever was open is closed before the new source is opened, and the guide video is set
        // to loop for as long as its page is up.
        Player->Close();
        Player->OpenSource(MediaSource);
        Player->Rewind();
        Player->SetLooping(true);
    }
    CurrentMediaSource = MediaSource;
    OnTutorialVideoChanged(MediaSource);
}

// Called by the media player once a source is open: the loading border has done its work and the
// video can start. The URL is not needed, as the pop-up opens one source at a time.
void UWidgetTutorialDetail::OnTutorialOpened(FString OpenedUrl)
{
    (void)OpenedUrl;
    if (!LoadingBorder)
    {
        return;
    }
    LoadingBorder->SetVisibility(ESlateVisibility::Collapsed);
    if (UMediaPlayer* Player = MediaPlayer.LoadSynchronous())
    {
        Player->Play();
    }
}

void UWidgetTutorialDetail::OnClickOKButton()
{
    // Tested here as well as through the disabled button, so a click that still gets through
    // during the delay cannot close the guide.
    if (!bCanClose)
    {
        return;
    }
    ClosePopup();
    // Listeners are told after ClosePopup has run, whether a script or the native version handled
    // it: first those of this pop-up, then those of the delegate shared by all guides.
    OnGuideClosed.Broadcast();
    OnAnyGuideStep().Broadcast(*this, ETutorialGuideStep::Closed);
}

FOnTutorialGuideStep& UWidgetTutorialDetail::OnAnyGuideStep()
{
    // A function-local static is created on first use, so listeners can subscribe before any
    // pop-up exists.
    static FOnTutorialGuideStep Step;
    return Step;
}

FString UWidgetTutorialDetail::DescribeForDump() const
{
    const FString Out = Super::DescribeForDump();
    // Pages are printed from one: CurrentPage 0 of three gives page=1/3. An empty guide adds
    // nothing.
    return PageCount > 0 ? Out + FString::Printf(TEXT(" page=%d/%d"), CurrentPage + 1, PageCount) : Out;
}

void UWidgetTutorialDetail::TemporaryHide(bool bShow)
{
    // Follows the pause delegate: true collapses the pop-up and false brings it back.
    // SelfHitTestInvisible lets its children still take clicks while the pop-up itself does not.
    SetVisibility(bShow ? ESlateVisibility::Collapsed : ESlateVisibility::SelfHitTestInvisible);
}

void UWidgetTutorialDetail::OnPlayerInputTypeUpdated(EPlayerInputType InputType)
{
    (void)InputType;
    if (DetailTextBlock)
    {
        // The text stays the same, but its layout is redone, so content that depends on the input
        // device can be drawn anew.
        DetailTextBlock->RefreshTextLayout();
    }
}

void UWidgetTutorialDetail::ClosePopup()
{
    // The native close is only a fallback: a script that handles the event has to collapse the
    // pop-up and return to the parent itself.
    if (!DispatchScriptEvent(this, TEXT("ClosePopup")))
    {
        ClosePopup_Implementation();
    }
}

void UWidgetTutorialDetail::ClosePopup_Implementation()
{
    // NativeConstruct undoes this collapse when the same pop-up is put on screen again.
    SetVisibility(ESlateVisibility::Collapsed);
    ReturnToParent(false, 0);
}

void UWidgetTutorialDetail::OnTutorialDetailChanged(const FText& Topic, const FText& Detail)
{
    if (!DispatchScriptEvent(this, TEXT("OnTutorialDetailChanged"), Topic, Detail))
    {
        OnTutorialDetailChanged_Implementation(Topic, Detail);
    }
}

void UWidgetTutorialDetail::OnTutorialVideoChanged(UMediaSource* MediaSource)
{
    if (!DispatchScriptEvent(this, TEXT("OnTutorialVideoChanged"), MediaSource))
    {
        OnTutorialVideoChanged_Implementation(MediaSource);
    }
}

// ---- Topic list -----------------------------------------------------------------------------------

void UWidgetTutorialComboList::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (UMediaPlayer* Player = MediaPlayer.LoadSynchronous())
    {
        // Bound at initialization, which UMG runs once per widget, and kept through
        // NativeDestruct, so a list that is put on screen again still hears its videos open.
        Player->OnMediaOpened.AddUniqueDynamic(this, &UWidgetTutorialComboList::OnTutorialOpened);
    }
}

void UWidgetTutorialComboList::NativeDestruct()
{
    Super::NativeDestruct();
    if (UMediaPlayer* Player = MediaPlayer.LoadSynchronous())
    {
        Player->Close();
    }
}

void UWidgetTutorialComboList::OnNavigate_Implementation(UUINavComponent* FromComponent,
                                                         UUINavComponent* ToComponent)
{
    Super::OnNavigate_Implementation(FromComponent, ToComponent);
    const UWidgetTutorialComboButton* Entry = Cast<UWidgetTutorialComboButton>(ToComponent);
    // Moving to anything but a topic entry, or to an entry without a row, leaves the last topic on
    // display.
    if (!Entry)
    {
        return;
    }
    const TutorialDescription* Row = FindTopic(TutorialData.LoadSynchronous(), Entry->TutorialID);
    if (!Row)
    {
        return;
    }
    if (TopicTextBlock)
    {
        TopicTextBlock->SetText(Row->Topic);
    }
    if (DetailTextBlock)
    {
        DetailTextBlock->SetText(Row->Description);
    }
    ShowVideo(LoadMediaSource(Row->MediaSource));
}

void UWidgetTutorialComboList::ShowVideo(UMediaSource* MediaSource)
{
    if (!ShowVideoImage(Video, MediaSource))
    {
        return;
    }
    if (LoadingBorder)
    {
        // The border covers the image until the countdown in NativeTick ends, not merely until the
        // source is open.
        LoadingBorder->SetVisibility(ESlateVisibility::Visible);
    }
    if (UMediaPlayer* Player = MediaPlayer.LoadSynchronous())
    {
        if (Player->IsPlaying())
        {
            Player->Close();
        }
        Player->OpenSource(MediaSource);
        Player->Rewind();
        Player->SetLooping(true);
    }
}

void UWidgetTutorialComboList::OnTutorialOpened(FString OpenedUrl)
{
    (void)OpenedUrl;
    // Playback is only scheduled here. Another source opening during the wait starts the countdown
    // again from the full DelayTime.
    RemainingDelay = DelayTime;
    bWaitingToPlay = true;
}

void UWidgetTutorialComboList::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (!bWaitingToPlay)
    {
        return;
    }
    RemainingDelay -= InDeltaTime;
    // With DelayTime at 0.5 and ticks of 0.2, 0.3 and 0.1 remain after two ticks and the third
    // starts the video. A delay of zero starts it on the next tick.
    if (RemainingDelay > 0.0f)
    {
        return;
    }
    bWaitingToPlay = false;
    if (LoadingBorder)
    {
        LoadingBorder->SetVisibility(ESlateVisibility::Collapsed);
    }
    if (UMediaPlayer* Player = MediaPlayer.LoadSynchronous())
    {
        Player->Play();
    }
}
