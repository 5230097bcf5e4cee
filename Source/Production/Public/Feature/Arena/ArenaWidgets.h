// The endless arena's widgets: the score (a counter that counts up linearly over one second from
// the value shown), the result screen with restart and back-to-hub, and the pre-combat widget.
// Their layouts come from content; the result screen builds a fallback layout without one.
//
// Rules a caller must know:
// - The first score after creation shows at once; later changes count up from the value shown.
// - The best-score text shows only while 0 < best < score (the run beats a stored record).
// - The result's record text shows unless the score is below the best.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/Arena/EndlessScoreConfig.h"
#include "Feature/Player/Controller/Widget/Skill/ScoreCounterComponent.h"
#include "UObject/Object.h"

class AEndlessCombatRoom;
class UButton;
class URichTextBlock;

class PRODUCTION_API UEndlessScoreWidget : public UUserWidget
{
    DECLARE_CLASS(UEndlessScoreWidget, UUserWidget)
public:
    UScoreCounterComponent* ScoreCounter = nullptr;
    URichTextBlock* BestScoreText = nullptr;
    URichTextBlock* CurrentScoreText = nullptr;
    int32 Score = 0;
    int32 BestScore = 0;
    bool bHasScore = false;

    void SetScore(int32 InScore, int32 InBestScore);
    void UpdateBestScoreVisibility();
    void RefreshScoreText();
    // Script event: the best-score text appeared.
    void OnShowBestScore();

protected:
    // Without a layout: a vertical box "ScoreLayout" with CurrentScoreText and BestScoreText.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;
};

class PRODUCTION_API UEndlessDeathWidget : public UUserWidget
{
    DECLARE_CLASS(UEndlessDeathWidget, UUserWidget)
public:
    URichTextBlock* ScoreText = nullptr;
    URichTextBlock* BestScoreText = nullptr;
    URichTextBlock* BestScoreRecordText = nullptr;
    UButton* RestartButton = nullptr;
    AEndlessCombatRoom* OwningRoom = nullptr;
    EndlessRunStats RunStats;

    void SetResult(AEndlessCombatRoom* Room, const EndlessRunStats& InRunStats);
    void RefreshTexts();
    void BackToHub();
    void RestartRun();
    void HandleRestartClicked();
    // Script event: the result changed.
    void OnResultChanged(const EndlessRunStats& InRunStats);

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;
};

class PRODUCTION_API UEndlessPreCombatWidget : public UUserWidget
{
    DECLARE_CLASS(UEndlessPreCombatWidget, UUserWidget)
public:
    // Script event: the widget fades itself out and removes itself (natively it removes itself).
    void FadeOutAndRemove();
};
