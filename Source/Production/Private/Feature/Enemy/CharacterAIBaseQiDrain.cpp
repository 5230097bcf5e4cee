// The enemy's qi-drain openings: the activation roll, the openings, the prompt and the drain marks.
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/QiDrainerInterface.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "GameFramework/Character.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

// This category is static, so log filtering for it covers only the messages written from this
// source, here the warning in CanActionQiDrain.
DEFINE_LOG_CATEGORY_STATIC(LogCharacterAIQiDrain, Log, All);

void ACharacterAIBase::RegisterQiDrainReflection(TClassBuilder<ACharacterAIBase>& Class)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    // A pure node has no execution pin and may be evaluated again for each node that reads it, so
    // the two functions that open the enemy stay on Callable.
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, IsGettingQiDrain, {}, Pure);
    REFLECT_FUNCTION(Class, CanActionQiDrain, {}, Callable);
    REFLECT_FUNCTION(Class, ForceOpenQiDrain, {}, Callable);
    REFLECT_FUNCTION(Class, TriggerOpenQiDrain, {}, Callable);
}

// ---- Activation --------------------------------------------------------------------------------

void ACharacterAIBase::RandomizeQiDrainActivation()
{
    // A negative custom chance means no override. With QiDrainActivateChance at 0.5, a custom
    // value of -1 rolls against 0.5, while a custom value of 0 is a real override and the roll
    // fails.
    const float Chance =
        CustomQiDrainActivateChance >= 0.0f ? CustomQiDrainActivateChance : QiDrainActivateChance;
    // A draw in [0, 1): a chance of 1 always activates, 0 never.
    const float Draw = float(FMath::Rand() & 0x7FFF) / 32768.0f;
    // The strict comparison goes with the half-open draw: at a chance of 0.25, a draw of 8191 /
    // 32768 activates and 8192 / 32768 does not.
    bQiDrainActivatable = bEnableGetQiDrain && !IsQiDrainCountAtLimit() && Chance > Draw;
    RefreshQiDrainIndicator();
}

void ACharacterAIBase::RefreshQiDrainIndicator()
{
    const UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    UpdateQiDrainIndicator(Cutscenes && Cutscenes->IsCutscenePlaying());
}

void ACharacterAIBase::UpdateQiDrainIndicator(bool bCutscenePlaying)
{
    // Elite and higher ranks can be activatable too, but they get no indicator.
    const bool bShown = EnemyRank < EEnemyRank::Elite && bQiDrainActivatable && !bCutscenePlaying;
    // Only a change reaches the event, so repeated refreshes in the same state do not replay it.
    if (bShown == bQiDrainIndicatorShown)
    {
        return;
    }
    bQiDrainIndicatorShown = bShown;
    // The second argument is true only when the indicator goes away while a cutscene plays, so the
    // handler can treat that case differently.
    OnEventQiDrainTriggered(bShown, !bShown && bCutscenePlaying);
}

bool ACharacterAIBase::IsQiDrainAvailable() const
{
    // The flag holds the result of an earlier roll, so the switch and the count are tested again
    // in case they changed since.
    return bEnableGetQiDrain && !IsQiDrainCountAtLimit() && bQiDrainActivatable;
}

// ---- Opening -----------------------------------------------------------------------------------

void ACharacterAIBase::OpenForQiDrain()
{
    // Set before the notice, so a handler that reads the flag finds the enemy already open.
    bIsOpenForQiDrain = true;
    OnOpenForQiDrain();
}

bool ACharacterAIBase::TriggerOpenQiDrain()
{
    if (bIsOpenForQiDrain || !bEnableGetQiDrain || IsQiDrainCountAtLimit() || !bQiDrainActivatable)
    {
        return false;
    }
    OpenForQiDrain();
    return true;
}

bool ACharacterAIBase::ForceOpenQiDrain()
{
    // The activation roll is not asked here, so this opens an enemy whose last roll failed. A dead
    // enemy is refused: its opening comes from OpenQiDrainAtDeath, which does need the roll.
    if (bIsOpenForQiDrain || IsDead() || !bEnableGetQiDrain || IsQiDrainCountAtLimit())
    {
        return false;
    }
    OpenForQiDrain();
    return true;
}

void ACharacterAIBase::OpenQiDrainAtDeath()
{
    if (!bIsOpenForQiDrain && IsQiDrainAvailable())
    {
        OpenForQiDrain();
    }
}

bool ACharacterAIBase::CanActionQiDrain()
{
    ACharacter* Player = FindPlayerCharacter();
    if (!Player)
    {
        return false;
    }
    const IQiDrainerInterface* Drainer = Cast<IQiDrainerInterface>(Player);
    if (!Drainer)
    {
        UE_LOG(LogCharacterAIQiDrain, Warning, TEXT("%s: player %s cannot answer whether it can drain"),
               *GetName(), *Player->GetName());
        return false;
    }
    return Drainer->CanQiDrainTarget(this);
}

// ---- Prompt and closing ------------------------------------------------------------------------

void ACharacterAIBase::ToggleOpenForQiDrain(bool bIsMainTarget)
{
    bIsMainQiDrainTarget = bIsMainTarget;
    // Sent before the widget test, so an enemy without a prompt widget still reports the change.
    OnEventToggleMainQiDrainTarget(bIsMainTarget);
    if (!WidgetInteractComponent)
    {
        return;
    }
    if (bIsMainTarget)
    {
        WidgetInteractComponent->Show(QiDrainActionText);
    }
    else
    {
        WidgetInteractComponent->Hide(false);
    }
}

void ACharacterAIBase::ClearQiDrain(bool bKeepGuardBreak)
{
    // Read before the marks are cleared, so the result depends on the state at entry. The flag can
    // survive this call but is not raised by it.
    const bool bGuardBreak = bIsGuardBreak;
    ClearQiDrainMarksAndHidePrompt();
    bIsGuardBreak = bKeepGuardBreak && bGuardBreak;
}

void ACharacterAIBase::TriggerQiDrainTaken()
{
    ClearQiDrainMarksAndHidePrompt();
    OnEventQiDrainTaken(GuardPointRegenerateDelay.MaxValue);
    if (!IsDead())
    {
        // A living enemy rolls at once for its next opening, and the roll refreshes the indicator
        // itself.
        RandomizeQiDrainActivation();
        return;
    }
    // With the flag down, OpenQiDrainAtDeath finds no drain available and cannot open the drained
    // corpse again.
    bQiDrainActivatable = false;
    RefreshQiDrainIndicator();
}

// ---- Being drained -----------------------------------------------------------------------------

void ACharacterAIBase::SetIsGettingQiDrained(bool bIsGettingQiDrained)
{
    // Worked out before the flag is overwritten: only a change from true to false broadcasts, so a
    // repeated false stays silent.
    const bool bEnded = bBeingQiDrained && !bIsGettingQiDrained;
    bBeingQiDrained = bIsGettingQiDrained;
    if (bEnded)
    {
        OnQiDrainEnded.Broadcast();
    }
}

FDelegateHandle ACharacterAIBase::AddQiDrainEndedHandler(FSimpleDelegate Handler)
{
    return OnQiDrainEnded.Add(std::move(Handler));
}

void ACharacterAIBase::RemoveQiDrainEndedHandler(FDelegateHandle Handle)
{
    OnQiDrainEnded.Remove(Handle);
}

bool ACharacterAIBase::TryGetQiDrainDamageOverride(float& OutDamage) const
{
    OutDamage = -1.0f;
    // An override of 0 is valid and returns true with no damage; a negative one counts as no
    // override and leaves OutDamage at -1.
    if (!QiDrainPoint.bOverrideQiDrainDamage || QiDrainPoint.QiDrainDamage < 0.0f)
    {
        return false;
    }
    OutDamage = QiDrainPoint.QiDrainDamage;
    return true;
}

void ACharacterAIBase::UpdateQiDrainWindowAfterDeath()
{
    if (!IsDead() || !GetCombatRoomReference() || bBeingQiDrained)
    {
        return;
    }
    if (bIsOpenForQiDrain)
    {
        // With a window of 3 seconds, a corpse dead for 2.9 keeps its place in the room, and at
        // 3.0 it loses its marks and leaves. One that is not open leaves without waiting.
        if (CurrentDeadTime < QiDrainWindowAfterDeadTime)
        {
            return;
        }
        ClearQiDrainMarksAndHidePrompt();
    }
    LeaveCombatRoom();
}
