// UWidgetRoguelikeEndScreen: the run's end screen. The settings name its class; the subsystem adds
// it at z-order 200 when the run ends and hands it the run's figures (EndScreenData, then
// OnEndScreenDataReceived, which content lays out). Leaving it is the subsystem's
// OnEndScreenFinished.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"

class PRODUCTION_API UWidgetRoguelikeEndScreen : public UUserWidget
{
    DECLARE_CLASS(UWidgetRoguelikeEndScreen, UUserWidget)
public:
    RoguelikeEndScreenData EndScreenData;

    // Keeps the figures, then OnEndScreenDataReceived.
    void SetEndScreenData(const RoguelikeEndScreenData& Data);
    void OnEndScreenDataReceived(const RoguelikeEndScreenData& Data);
};
