// UAreaDiscoverWidget: the banner that names an area the player enters. It follows the game's
// pause through its controller's GamePausedDelegate (bound when it goes on screen).
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Internationalization/Text.h"

class PRODUCTION_API UAreaDiscoverWidget : public UUserWidget
{
    DECLARE_CLASS(UAreaDiscoverWidget, UUserWidget)
public:
    UObject* TextImage = nullptr;

    void SetupAreaDiscovery(const FText& InAreaText, UObject* InTextImage, int32 InChapter);
    const FText& GetAreaText() const { return AreaText; }
    UObject* GetTextImage() const { return TextImage; }
    int32 GetChapter() const { return Chapter; }

    void HandleGamePaused(bool bIsPaused) { bGamePaused = bIsPaused; }
    bool IsGamePaused() const { return bGamePaused; }

protected:
    void NativeConstruct() override;

private:
    FText AreaText;
    int32 Chapter = 0;
    bool bGamePaused = false;
};
