// The event log's lines of the settings screen: the settings applied (the frame-rate limit, vertical
// sync and the saved keys), the screen left without applying, and each key row given a key or left
// unbound.
#include "Feature/GameOptions/GameSettingsEvents.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/GameOptions/WidgetKeyboardInput.h"
#include "Feature/GameplayLog/GameplayEventLog.h"
#include "GameFramework/PlayerController.h"

#include <nlohmann/json.hpp>

namespace
{
// The widget's player pawn, else its player.
const AActor* WidgetOwner(const UUserWidget& Widget)
{
    // Gives null when the widget has no player controller; a controller without a pawn stands in
    // for the pawn.
    const APlayerController* Controller = Widget.GetOwningPlayerController();
    return Controller && Controller->GetPawn() ? static_cast<const AActor*>(Controller->GetPawn())
                                               : Controller;
}
} // namespace

// Adds three handles in a fixed order that UnbindSettingsEvents relies on. Insert a new binding at
// the end, and extend the removal with it.
void UGameplayEventLog::BindSettingsEvents()
{
    SettingsHandles.Add(FGameSettingsEvents::OnSettingsApplied().AddWeakLambda(
        this,
        [this](const UWidgetGameSettings& Screen, float FrameRateLimit, bool bVSync,
               const TArray<KeySetting>& Keys)
        {
            // Starts as an object, so that an empty key list is written as {} and not as null.
            nlohmann::ordered_json KeyFields = nlohmann::ordered_json::object();
            for (const KeySetting& Key : Keys)
            {
                // The setting's name is the field's name. If two entries share a name, the later
                // key replaces the earlier one and the field keeps its first place.
                KeyFields[std::string(*Key.Name.ToString())] = std::string(*Key.Key.ToString());
            }
            // The limit is rounded to a whole number, so 59.94 is written as 60. The keys are
            // nested as an object of their own.
            Write(WidgetOwner(Screen), "SettingsApplied",
                  nlohmann::ordered_json{{"frameRate", FMath::RoundToInt(FrameRateLimit)},
                                         {"vsync", bVSync},
                                         {"keys", KeyFields}});
        }));
    // This line has no details to give; the explicit empty object writes {} where a default value
    // would be null.
    SettingsHandles.Add(FGameSettingsEvents::OnSettingsCancelled().AddWeakLambda(
        this, [this](const UWidgetGameSettings& Screen)
        { Write(WidgetOwner(Screen), "SettingsCancelled", nlohmann::ordered_json::object()); }));
    SettingsHandles.Add(FGameSettingsEvents::OnKeyRebound().AddWeakLambda(
        this,
        [this](const UWidgetKeyboardInput& Row, const FKey& Key, bool bCleared)
        {
            // An invalid key is written as an empty string, since its own text would be None. The
            // cleared flag is passed on as the event gave it and is not worked out from the key.
            Write(
                WidgetOwner(Row), "KeyRebound",
                nlohmann::ordered_json{{"row", std::string(*Row.IDName.ToString())},
                                       {"key", Key.IsValid() ? std::string(*Key.ToString()) : std::string()},
                                       {"cleared", bCleared}});
        }));
}

void UGameplayEventLog::UnbindSettingsEvents()
{
    // Bound in this order above.
    if (SettingsHandles.Num() == 3)
    {
        // Each handle belongs to one event. Given to another event it would match nothing, and the
        // binding would stay.
        FGameSettingsEvents::OnSettingsApplied().Remove(SettingsHandles[0]);
        FGameSettingsEvents::OnSettingsCancelled().Remove(SettingsHandles[1]);
        FGameSettingsEvents::OnKeyRebound().Remove(SettingsHandles[2]);
    }
    SettingsHandles.Reset();
}
