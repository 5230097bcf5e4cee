// The event log's lines of the shop menu: its holds, purchases and refusals.
#include "Feature/GameplayLog/GameplayEventLog.h"

#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"
#include "GameFramework/PlayerController.h"

#include <nlohmann/json.hpp>

namespace
{
// Keeps what follows the last colon. In EStageShopEntryKind::Skill the last colon is at index 20,
// so the text from 21 on is Skill. A text without a colon is kept whole.
std::string EnumName(const FString& Value)
{
    int32 Colon = INDEX_NONE;
    return std::string(*(Value.FindLastChar(TEXT(':'), Colon) ? Value.Mid(Colon + 1) : Value));
}

// The skill's tag, or the levelled item's kind.
std::string ItemName(const StageShopEntryView& View)
{
    // The kind alone would not tell one skill from another, so a skill is written by its tag. For
    // the other kinds the name of the kind is enough.
    return View.Kind == EStageShopEntryKind::Skill ? std::string(*View.ItemTag.ToString())
                                                   : EnumName(UEnum::GetValueAsString(View.Kind));
}
} // namespace

void UGameplayEventLog::BindShopEvents()
{
    ShopHandle = UStageShopWidget::OnAnyFeedback().AddWeakLambda(
        this,
        [this](const UStageShopWidget& Menu, EStageShopFeedback Feedback, EStageShopAction Action,
               const StageShopEntryView& View, EStageShopRefusal Reason)
        {
            const APlayerController* Controller = Menu.GetOwningPlayerController();
            const AActor* Who = Controller && Controller->GetPawn() ? static_cast<const AActor*>(Controller->GetPawn())
                                                                    : Controller;
            // These two fields open every shop line. The ordered object appends what the cases
            // add, so action and item stay in front.
            nlohmann::ordered_json Fields{{"action", EnumName(UEnum::GetValueAsString(Action))},
                                          {"item", ItemName(View)}};
            switch (Feedback)
            {
            case EStageShopFeedback::HoldStarted:
            case EStageShopFeedback::HoldCancelled:
            case EStageShopFeedback::HoldCompleted:
                // The three hold events share one ShopHold line and differ only in this field, so
                // a hold can be followed from Started to Cancelled or Completed.
                Fields["step"] = Feedback == EStageShopFeedback::HoldStarted     ? "Started"
                                 : Feedback == EStageShopFeedback::HoldCancelled ? "Cancelled"
                                                                                  : "Completed";
                Write(Who, "ShopHold", Fields);
                break;
            case EStageShopFeedback::Purchased:
            {
                // The purchase's feedback carries no balances, so they are read from the stage run
                // when the event arrives. They show what is left only if the purchase was charged
                // before the broadcast. Without a stage run both are written as 0, which looks the
                // same as an empty wallet.
                const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(&Menu);
                Fields["wallet"] = StageRun ? StageRun->GetRunState().RunXPWallet : 0;
                Fields["banked"] = StageRun ? StageRun->GetBankedExp() : 0;
                Write(Who, "ShopPurchased", Fields);
                break;
            }
            case EStageShopFeedback::Refused:
                // The reason is written for refusals alone; the other cases ignore the argument.
                Fields["reason"] = EnumName(UEnum::GetValueAsString(Reason));
                Write(Who, "ShopRefused", Fields);
                break;
            }
        });
}

void UGameplayEventLog::UnbindShopEvents()
{
    // One handle covers all the shop's feedback. An empty handle removes nothing, so an unbind
    // without a bind has no effect.
    UStageShopWidget::OnAnyFeedback().Remove(ShopHandle);
    ShopHandle.Reset();
}
