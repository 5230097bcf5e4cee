// The event log's lines of the boss HUD: opened for a boss, each hit-point change it shows, closed.
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameplayLog/GameplayEventLog.h"
#include "Feature/Player/Controller/Widget/WidgetBossHUD.h"
#include "GameFramework/PlayerController.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace
{
const char* StepName(EBossHUDStep Step)
{
    switch (Step)
    {
    case EBossHUDStep::Opened:
        return "Opened";
    case EBossHUDStep::Hit:
        return "Hit";
    case EBossHUDStep::Closed:
        return "Closed";
    }
    return "";
}

// The HUD's player pawn, else its player.
const AActor* HUDOwner(const UWidgetBossHUD& HUD)
{
    const APlayerController* Controller = HUD.GetOwningPlayerController();
    return Controller && Controller->GetPawn() ? static_cast<const AActor*>(Controller->GetPawn())
                                               : Controller;
}
} // namespace

void UGameplayEventLog::BindBossHUDEvents()
{
    BossHUDHandle = UWidgetBossHUD::OnAnyBossHUDStep().AddWeakLambda(
        this,
        [this](const UWidgetBossHUD& HUD, EBossHUDStep Step)
        {
            const ACharacterAIBase* Boss = HUD.GetHUDOwner();
            // To the hundredth, as the bars are drawn.
            const double Percent = std::round(double(HUD.GetMainBarPercent()) * 100.0) / 100.0;
            Write(HUDOwner(HUD), "BossHUD",
                  nlohmann::ordered_json{{"step", StepName(Step)},
                                         {"boss", Boss ? std::string(*Boss->GetName()) : std::string()},
                                         {"name", std::string(*HUD.GetShownBossName().ToString())},
                                         {"percent", Percent}});
        });
}

void UGameplayEventLog::UnbindBossHUDEvents()
{
    UWidgetBossHUD::OnAnyBossHUDStep().Remove(BossHUDHandle);
    BossHUDHandle.Reset();
}
