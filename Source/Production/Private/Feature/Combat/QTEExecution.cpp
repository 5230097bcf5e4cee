/*
 * Turns the settings of a quick-time event into an execution object and decides how the event
 * ends. CreateExecution instantiates the class named by GetExecutionClass, copies the settings,
 * loads the button and takes the duration from a movie section. The object then receives its
 * owner, the ticks and at last Finish. The derived Finish methods settle QTEResult before calling
 * the base one, which charges the penalty for a failure.
 */
#include "Feature/Combat/QTEExecution.h"

#include "Data/DataTable.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "InputAction.h"
#include "Logging/LogMacros.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogQTE, Log, All);

IMPLEMENT_ENUM(EQTEResult, "/Script/Production")
{
    Enum.Value(EQTEResult::None, "None");
    Enum.Value(EQTEResult::Success, "Success");
    Enum.Value(EQTEResult::Fail, "Fail");
}

IMPLEMENT_STRUCT(QTEContext, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, SuccessCutScene, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideSuccessLSSetting, Edit);
    REFLECT_PROPERTY(Struct, SuccessCutsceneContext, Edit);
    REFLECT_PROPERTY(Struct, FailCutScene, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideFailLSSetting, Edit);
    REFLECT_PROPERTY(Struct, FailCutsceneContext, Edit);
    REFLECT_PROPERTY(Struct, InputAction, Edit);
    REFLECT_PROPERTY(Struct, SceneSection, Edit);
    REFLECT_PROPERTY(Struct, PenaltyDamage, Edit);
}

IMPLEMENT_STRUCT(QTE_Single, "/Script/Production") {}

IMPLEMENT_STRUCT(QTE_Repetitive, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, RepetitiveMax, Edit);
    REFLECT_PROPERTY(Struct, RepetitiveGoalRatio, Edit);
    REFLECT_PROPERTY(Struct, DecreaseScoreSpeed, Edit);
}

IMPLEMENT_CLASS(UQTEExecutionBase, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsOverrideSuccessLSSetting, Visible);
    REFLECT_PROPERTY(Class, SuccessCutScene, Visible);
    REFLECT_PROPERTY(Class, SuccessCutsceneContext, Visible);
    REFLECT_PROPERTY(Class, bIsOverrideFailLSSetting, Visible);
    REFLECT_PROPERTY(Class, FailCutScene, Visible);
    REFLECT_PROPERTY(Class, FailCutsceneContext, Visible);
    REFLECT_PROPERTY(Class, InputAction, Visible);
    REFLECT_PROPERTY(Class, Duration, Visible);
    REFLECT_PROPERTY(Class, PenaltyDamage, Visible);
    REFLECT_PROPERTY(Class, QTEResult, Visible);
    REFLECT_FUNCTION(Class, GetResult, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UQTEExecutionSingle, "/Script/Production") {}

IMPLEMENT_CLASS(UQTEExecutionRepetitive, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, RepetitiveMax, Visible);
    REFLECT_PROPERTY(Class, RepetitiveGoalRatio, Visible);
    REFLECT_PROPERTY(Class, DecreaseScoreSpeed, Visible);
    REFLECT_FUNCTION(Class, GetProgression, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsInGoal, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
// Seconds the section lasts at the frame rate of the newest playing cutscene; 0 without either.
float SectionDuration(const UObject* Outer, const UMovieSceneSection* Section)
{
    const UCutSceneManager* Manager = UCutSceneManager::Get(Outer);
    CutSceneData Playing;
    // Without a manager, a section or a playing cutscene there is no frame rate to measure
    // against, and the event simply gets a duration of 0.
    if (!Manager || !Section || !Manager->GetPlayingCutscene(Playing))
    {
        return 0.0f;
    }
    const UMovieScene* MovieScene = Playing.LevelSequence ? Playing.LevelSequence->GetMovieScene() : nullptr;
    if (!MovieScene)
    {
        return 0.0f;
    }
    const FFrameRate Rate = MovieScene->GetDisplayRate();
    // The conversion to seconds divides by the numerator, so zero must not get past this point.
    if (Rate.Numerator <= 0)
    {
        UE_LOG(LogQTE, Warning, TEXT("%s: frame rate %d/%d; the quick-time event has no duration"),
               *MovieScene->GetName(), Rate.Numerator, Rate.Denominator);
        return 0.0f;
    }
    return static_cast<float>(
        Rate.AsSeconds(Section->GetExclusiveEndFrame() - Section->GetInclusiveStartFrame()));
}
} // namespace

// Derived contexts return their own class here, which lets the shared CreateExecution build the
// right kind of object.
UClass* QTEContext::GetExecutionClass() const
{
    return UQTEExecutionBase::StaticClass();
}

// Outer becomes the owner of the new object and is also the context for finding the cutscene
// manager. The settings are copied, so the execution does not refer back to this context.
UQTEExecutionBase* QTEContext::CreateExecution(UObject* Outer) const
{
    UQTEExecutionBase* Execution = NewObject<UQTEExecutionBase>(Outer, GetExecutionClass());
    Execution->SuccessCutScene = SuccessCutScene;
    Execution->bIsOverrideSuccessLSSetting = bIsOverrideSuccessLSSetting;
    Execution->SuccessCutsceneContext = SuccessCutsceneContext;
    Execution->FailCutScene = FailCutScene;
    Execution->bIsOverrideFailLSSetting = bIsOverrideFailLSSetting;
    Execution->FailCutsceneContext = FailCutsceneContext;
    UInputAction* Action = InputAction.Get();
    // An unset reference means an event without a button and passes silently. A reference that is
    // set but not in memory is loaded here, which blocks until it is done; only a failed load is
    // warned about, and the execution is created all the same.
    if (!Action && !InputAction.IsNull())
    {
        Action = InputAction.LoadSynchronous();
        if (!Action)
        {
            UE_LOG(LogQTE, Warning, TEXT("%s is not an input action; the quick-time event has no button"),
                   *InputAction.ToString());
        }
    }
    Execution->InputAction = Action;
    Execution->PenaltyDamage = PenaltyDamage;
    Execution->Duration = SectionDuration(Outer, SceneSection.Get());
    return Execution;
}

UClass* QTE_Single::GetExecutionClass() const
{
    return UQTEExecutionSingle::StaticClass();
}

UClass* QTE_Repetitive::GetExecutionClass() const
{
    return UQTEExecutionRepetitive::StaticClass();
}

UQTEExecutionBase* QTE_Repetitive::CreateExecution(UObject* Outer) const
{
    UQTEExecutionBase* Execution = QTEContext::CreateExecution(Outer);
    // The base call builds the object from GetExecutionClass, so the cast holds as long as that
    // returns the repetitive class or one derived from it. With another class the three settings
    // are skipped.
    if (UQTEExecutionRepetitive* Repetitive = Cast<UQTEExecutionRepetitive>(Execution))
    {
        Repetitive->RepetitiveMax = RepetitiveMax;
        Repetitive->RepetitiveGoalRatio = RepetitiveGoalRatio;
        Repetitive->DecreaseScoreSpeed = DecreaseScoreSpeed;
    }
    return Execution;
}

void UQTEExecutionBase::SetOwnerCharacter(ACharacterBase* Character)
{
    OwnerCharacter = Character;
}

// Charges the penalty only for Fail. A result still at None costs nothing, so derived classes have
// to settle it before calling this.
void UQTEExecutionBase::Finish()
{
    ACharacterBase* Owner = OwnerCharacter.Get();
    if (QTEResult != EQTEResult::Fail || !Owner)
    {
        return;
    }
    // The penalty never kills, and never heals one already below what it would leave.
    const float HitPoint = Owner->GetHitPoint();
    // With a penalty of 20, 50 hit points become 30 and 10 become 1. At 0.5 the result would be 1,
    // which is more than the owner has, so nothing is written.
    const float Penalized = FMath::Max(HitPoint - PenaltyDamage, 1.0f);
    if (Penalized < HitPoint)
    {
        Owner->SetHitPoint(Penalized);
    }
}

void UQTEExecutionSingle::Finish()
{
    // An event that ends unanswered counts as failed. This has to precede the base call, or the
    // penalty would be missed.
    if (QTEResult == EQTEResult::None)
    {
        QTEResult = EQTEResult::Fail;
    }
    Super::Finish();
}

void UQTEExecutionRepetitive::SetOwnerCharacter(ACharacterBase* Character)
{
    Super::SetOwnerCharacter(Character);
    // Each event starts from an empty score; the component sets the owner before it binds the
    // button, so no press is lost by this reset.
    Score = 0.0f;
}

void UQTEExecutionRepetitive::TickExecution(float DeltaSeconds)
{
    // The score drains by DecreaseScoreSpeed per second: 5 points at speed 2 become 4 after half a
    // second. The floor at 0 keeps idle time from building up a debt that later presses would have
    // to repay.
    Score = FMath::Max(Score - DeltaSeconds * DecreaseScoreSpeed, 0.0f);
}

void UQTEExecutionRepetitive::Finish()
{
    // Replaces any earlier result with the state at the moment of ending, so what counts is
    // whether IsInGoal holds now.
    QTEResult = IsInGoal() ? EQTEResult::Success : EQTEResult::Fail;
    Super::Finish();
}

float UQTEExecutionRepetitive::GetProgression() const
{
    // A score of 3 with a maximum of 12 gives 0.25. A maximum of 0 or less gives 0 instead of a
    // division by zero, and the ratio is not capped at 1 here.
    return RepetitiveMax > 0.0f ? Score / RepetitiveMax : 0.0f;
}
