// UWidgetRoguelikeEndScreen: the run's end screen, a navigable menu. The settings name its class;
// the subsystem adds it at z-order 200 when the run ends and hands it the run's figures
// (EndScreenData, then OnEndScreenDataReceived, which content lays out). Leaving it is the
// subsystem's OnEndScreenFinished.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "UINavWidget.h"

class PRODUCTION_API UWidgetRoguelikeEndScreen : public UUINavWidget
{
    DECLARE_CLASS(UWidgetRoguelikeEndScreen, UUINavWidget)
public:
    RoguelikeEndScreenData EndScreenData;

    // Keeps the figures, then OnEndScreenDataReceived.
    void SetEndScreenData(const RoguelikeEndScreenData& Data);
    void OnEndScreenDataReceived(const RoguelikeEndScreenData& Data);
};
