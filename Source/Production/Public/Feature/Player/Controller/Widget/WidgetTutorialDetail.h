// UWidgetTutorialDetail: the tutorial guide pop-up, a navigable panel with a title, a rich-text
// description and a looping video, in pages the player leafs through with the previous and next
// buttons, closed with OK once it unlocks. The controller hands it the guide's table and pages;
// the tutorial level's manager shows one topic directly (SetTutorialDetail).
//
// Rules a caller must know:
// - IsShown is true from the pop-up's construction to its destruction.
// - Bindings (buttons, media player, pause, input type) are made only when the game instance is
//   there at construction; without it the buttons do nothing.
// - OK unlocks CanCloseDelayTime seconds of ticks after the pages are set (or after the first
//   tick when only SetTutorialDetail is used); once unlocked it stays so until the next pages.
// - A page outside the pages, or a guide without pages, is logged; nothing on screen changes for
//   the first, empty texts and no video show for the second.
// - A page that does not override its data and whose topic the table lacks keeps the previous
//   texts and video; a media source of the wrong class counts as none (the video collapses).
// - A missing child leaves its step out. Into a tree the content left empty the pop-up builds its
//   own layout: the title, the description, the video, OK (the menu's first component), then the
//   next and previous page buttons.
// - ClosePopup without a content body collapses the pop-up and returns it to its parent menu (off
//   the screen when it has none); put on screen again, a collapsed pop-up shows.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "UINavComponent.h"
#include "UINavWidget.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class UBorder;
class UCarouselWidget;
class UDataTable;
class UHorizontalBox;
class UImage;
class UMediaPlayer;
class UMediaSource;
class URichTextBlock;
class UTextBlock;

DECLARE_MULTICAST_DELEGATE(FOnTutorialGuideClosed);

enum class ETutorialGuideStep : uint8
{
    // On its first tick on screen, its pages set.
    Opened,
    // Closed with OK.
    Closed,
};
class UWidgetTutorialDetail;
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnTutorialGuideStep, const UWidgetTutorialDetail&, ETutorialGuideStep);

class PRODUCTION_API UWidgetTutorialDetail : public UUINavWidget
{
    DECLARE_CLASS(UWidgetTutorialDetail, UUINavWidget)
public:
    // The player closed the pop-up with OK.
    FOnTutorialGuideClosed OnGuideClosed;
    // Every guide pop-up's openings and closings.
    static FOnTutorialGuideStep& OnAnyGuideStep();
    float CanCloseDelayTime = 0.0f;
    // The flag of the guide shown (the controller's guides; None for a topic of the tutorial level).
    FName GuideFlag;

    URichTextBlock* TopicTextBlock = nullptr;
    URichTextBlock* DetailTextBlock = nullptr;
    UUINavComponent* OKButton = nullptr;
    UUINavComponent* PrevButton = nullptr;
    UUINavComponent* NextButton = nullptr;
    UImage* Video = nullptr;
    UBorder* LoadingBorder = nullptr;
    UCarouselWidget* CarouselsWidget = nullptr;
    UHorizontalBox* CarouselsBox = nullptr;
    TSoftObjectPtr<UMediaPlayer> MediaPlayer;

    bool bCanClose = false;
    bool bIsShown = false;
    int32 PageCount = 0;
    int32 CurrentPage = 0;
    UDataTable* TutorialDataTable = nullptr;
    TArray<TutorialGuideData> Pages;
    TWeakObjectPtr<UMediaSource> CurrentMediaSource;
    float ElapsedTime = 0.0f;

    // Shows page 0 of the guide and locks OK.
    void SetTutorialPages(UDataTable* InTutorialDataTable, const TArray<TutorialGuideData>& InPages);
    // Shows one topic: its title, its description and its video (none: the video is hidden).
    void SetTutorialDetail(const FText& Topic, const FText& Detail, UMediaSource* MediaSource);
    void GoToPage(int32 Index);
    void GoToNextPage();
    void GoToPreviousPage();
    void SetTutorialVideo(UMediaSource* MediaSource);

    // Bound to OKButton: closes the pop-up once OK is unlocked.
    void OnClickOKButton();
    // Bound to the media player's media-opened event.
    void OnTutorialOpened(FString OpenedUrl);
    // Bound to the controller's game-paused event: hidden while the game is paused.
    void TemporaryHide(bool bShow);
    // Bound to the game instance's input-type event: the icons in the description follow.
    void OnPlayerInputTypeUpdated(EPlayerInputType InputType);

    bool IsShown() const { return bIsShown; }
    FString DescribeForDump() const override;
    UDataTable* GetTutorialDataTable() const { return TutorialDataTable; }
    const TArray<TutorialGuideData>& GetPages() const { return Pages; }

    // Content's events: take the pop-up off the screen; a topic was shown; its video changed.
    void ClosePopup();
    void OnTutorialDetailChanged(const FText& Topic, const FText& Detail);
    void OnTutorialVideoChanged(UMediaSource* MediaSource);
    virtual void ClosePopup_Implementation();
    virtual void OnTutorialDetailChanged_Implementation(const FText& Topic, const FText& Detail)
    {
        (void)Topic;
        (void)Detail;
    }
    virtual void OnTutorialVideoChanged_Implementation(UMediaSource* MediaSource) { (void)MediaSource; }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;
    void NativeTick(float InDeltaTime) override;

private:
    void BindButton(UUINavComponent* Button, FDelegateHandle& Handle,
                    void (UWidgetTutorialDetail::*Handler)());
    void UnbindButton(UUINavComponent* Button, FDelegateHandle& Handle);

    // The opening was told since the pop-up last went on screen.
    bool bOpenAnnounced = false;
    FDelegateHandle OKHandle;
    FDelegateHandle PrevHandle;
    FDelegateHandle NextHandle;
};

// UWidgetTutorialComboButton: an entry of the topic list, standing for one topic row.
class PRODUCTION_API UWidgetTutorialComboButton : public UUINavComponent
{
    DECLARE_CLASS(UWidgetTutorialComboButton, UUINavComponent)
public:
    FName TutorialID;
};

// UWidgetTutorialComboList: a navigable list of topics; the entry the navigation reaches shows
// its topic's title, description and video, which plays DelayTime seconds after it opened.
//
// Rules a caller must know:
// - An entry whose topic TutorialData lacks leaves the previous texts and video.
// - Without a resolvable media player nothing plays and the loading border stays.
class PRODUCTION_API UWidgetTutorialComboList : public UUINavWidget
{
    DECLARE_CLASS(UWidgetTutorialComboList, UUINavWidget)
public:
    TSoftObjectPtr<UDataTable> TutorialData;
    UTextBlock* TopicTextBlock = nullptr;
    URichTextBlock* DetailTextBlock = nullptr;
    UImage* Video = nullptr;
    UBorder* LoadingBorder = nullptr;
    TSoftObjectPtr<UMediaPlayer> MediaPlayer;
    float DelayTime = 0.5f;
    bool bWaitingToPlay = false;
    float RemainingDelay = 0.0f;

    // Bound to the media player's media-opened event: the wait before playing starts.
    void OnTutorialOpened(FString OpenedUrl);

    void OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent) override;

protected:
    void NativeOnInitialized() override;
    void NativeDestruct() override;
    void NativeTick(float InDeltaTime) override;

private:
    void ShowVideo(UMediaSource* MediaSource);
};
