/*
 * Builds a class from a parent class and a JSON object of property defaults. On import the hook
 * stores that object as text in DefaultsJson, and PostLoad then runs BuildClass, which parses the
 * text and lays the values over the new class's default object. A value that cannot be applied is
 * logged and listed in SkippedDefaults while the rest go on. On export the stored text is turned
 * back into JSON beside the reflected properties.
 */
#include "Engine/Blueprint.h"

#include "Serialization/PropertyJson.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

#include <nlohmann/json.hpp>

DEFINE_LOG_CATEGORY(LogBlueprint);

namespace
{
using FJson = nlohmann::json;

// Keeps "Defaults" beside the asset's reflected properties.
bool ImportDefaults(UObject* Object, const FJson& Properties, FString& OutError)
{
    UBlueprint* Blueprint = Cast<UBlueprint>(Object);
    const auto Found = Properties.find("Defaults");
    if (!Blueprint)
    {
        return true;
    }
    if (Found == Properties.end())
    {
        // Loads, but sets nothing of its own: a blueprint written without it is its parent class
        // as that class comes (no mesh, controller or behaviour of the content's), which is worth
        // a word rather than silence. "Defaults": {} says so on purpose.
        UE_LOG(LogBlueprint, Warning,
               TEXT("%s has no \"Defaults\": its class is its parent class with nothing set"),
               *Blueprint->GetPathName());
        return true;
    }
    if (!Found->is_object())
    {
        OutError = TEXT("\"Defaults\" must be an object of property values");
        return false;
    }
    std::string Text = Found->dump();
    // The limit applies to the compact dump, so spacing in the source text does not count towards
    // it.
    if (static_cast<int64>(Text.size()) > UBlueprint::MaxDefaultsBytes)
    {
        OutError = TEXT("\"Defaults\" is too large");
        return false;
    }
    Blueprint->DefaultsJson = std::move(Text);
    return true;
}

bool ExportDefaults(const UObject* Object, FJson& Properties)
{
    const UBlueprint* Blueprint = Cast<UBlueprint>(Object);
    if (!Blueprint)
    {
        return true;
    }
    FJson Defaults;
    // Stored text that is not a JSON object is left out, and the export still succeeds.
    if (FPropertyJson::ParseJsonText(Blueprint->DefaultsJson, Defaults) && Defaults.is_object())
    {
        Properties["Defaults"] = std::move(Defaults);
    }
    return true;
}

// Lays the default values over an object of the class being built, one property at a time.
class FDefaultsApplier
{
public:
    FDefaultsApplier(const UBlueprint& InBlueprint, TArray<FString>& InSkipped)
        : Blueprint(InBlueprint), Skipped(InSkipped)
    {
    }

    void Apply(UObject* Object, const FJson& Values, const FString& Prefix)
    {
        // The JSON library keeps object keys sorted, so values are applied in name order and not
        // in the order written. Prefix grows with each nested component, so messages name a value
        // by its full path, such as Mesh.Offset.
        for (auto It = Values.begin(); It != Values.end(); ++It)
        {
            const FString Name(It.key());
            const FString Where = Prefix + Name;
            // FNAME_Find looks the name up without adding it, so unknown keys from content do not
            // fill the name table.
            const FProperty* Property = Object->GetClass()->FindPropertyByName(FName(*Name, FNAME_Find));
            if (!Property)
            {
                // The class being built is the parent's, seen from the content.
                const UClass* Shown =
                    Object->HasAnyFlags(RF_ClassDefaultObject) && Object->GetClass()->GetSuperClass()
                        ? Object->GetClass()->GetSuperClass()
                        : Object->GetClass();
                Skip(Where, FString::Printf(TEXT("%s has no such property"), *Shown->GetName()));
                continue;
            }
            if (Property->HasAnyPropertyFlags(CPF_Transient))
            {
                Skip(Where, TEXT("the property is transient"));
                continue;
            }
            // Tried first because an object value may describe edits inside an existing component;
            // a false result sends it on as an ordinary value.
            if (ApplyToComponent(Object, Property, It.value(), Where))
            {
                continue;
            }
            ApplyValue(Object, Property, It.value(), Where);
        }
    }

private:
    void Skip(const FString& Where, const FString& Why)
    {
        UE_LOG(LogBlueprint, Warning, TEXT("%s: the default %s was skipped: %s"), *Blueprint.GetPathName(),
               *Where, *Why);
        Skipped.Add(Where + TEXT(": ") + Why);
    }

    // A value of the form {"Class", "Name", "Properties"} for a component the object made itself
    // (same class and name when given) is applied inside that component.
    bool ApplyToComponent(UObject* Object, const FProperty* Property, const FJson& Value,
                          const FString& Where)
    {
        // False means the value does not have this form and belongs to ApplyValue. True means it
        // was dealt with here, even if that was only a skip.
        const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property);
        if (!ObjectProperty || Property->GetKind() != EPropertyKind::Object || !Value.is_object() ||
            !Value.contains("Properties"))
        {
            return false;
        }
        UObject* Current = ObjectProperty->GetObjectPropertyValue_InContainer(Object);
        // Only a component that this very object owns is edited in place; changing one owned
        // elsewhere would alter it for its other users.
        if (!Current || Current->GetOuter() != Object)
        {
            return false;
        }
        const auto Class = Value.find("Class");
        // Class may be left out, but when given it must be the component's exact class; a parent
        // or derived class does not match.
        if (Class != Value.end() &&
            (!Class->is_string() ||
             UClass::FindByPath(FString(Class->get<std::string>())) != Current->GetClass()))
        {
            return false;
        }
        const auto Name = Value.find("Name");
        if (Name != Value.end() &&
            (!Name->is_string() || FString(Name->get<std::string>()) != Current->GetName()))
        {
            return false;
        }
        const FJson& Properties = Value["Properties"];
        if (!Properties.is_object())
        {
            Skip(Where, TEXT("\"Properties\" must be an object"));
            return true;
        }
        // Recurses with the component as the object, so components nested deeper work the same
        // way.
        Apply(Current, Properties, Where + TEXT("."));
        return true;
    }

    // Reads into a copy first, so that a value that does not fit leaves the property as it was.
    void ApplyValue(UObject* Object, const FProperty* Property, const FJson& Value, const FString& Where)
    {
        void* Target = Property->ContainerPtrToValuePtr(Object);
        FPropertyValueBuffer Scratch(Property);
        // The scratch value starts as the current one, so parts that the conversion leaves alone
        // are written back unchanged.
        Property->CopyCompleteValue(Scratch.Get(), Target);
        FString Error;
        if (!FPropertyJson::JsonToProperty(Value, Property, Scratch.Get(), &Error, FJsonSerializeOptions(),
                                           Object))
        {
            Skip(Where, Error);
            return;
        }
        Property->CopyCompleteValue(Target, Scratch.Get());
    }

    // Both members are borrowed, so an applier must not outlive the blueprint or the list.
    // BuildClass makes one as a temporary inside its callback.
    const UBlueprint& Blueprint;
    TArray<FString>& Skipped;
};
} // namespace

IMPLEMENT_CLASS(UBlueprint, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, ParentClass, CPF_Edit);
    REFLECT_PROPERTY(Class, GeneratedClass, CPF_Transient);
    FPropertyJson::RegisterClassHooks(UBlueprint::StaticClass(), &ExportDefaults, &ImportDefaults);
}

bool UBlueprint::IsLoadedDataValid(FString& OutReason) const
{
    if (!ParentClass)
    {
        OutReason = TEXT("a class asset needs a \"ParentClass\"");
        return false;
    }
    // IsChildOf also covers everything derived from these two classes.
    if (ParentClass->IsChildOf(UField::StaticClass()) || ParentClass->IsChildOf(UPackage::StaticClass()))
    {
        OutReason = FString::Printf(TEXT("%s is a type or a package, which content cannot derive from"),
                                    *ParentClass->GetName());
        return false;
    }
    return true;
}

void UBlueprint::PostLoad()
{
    UObject::PostLoad();
    // Runs after the base step, when ParentClass and DefaultsJson have been loaded.
    BuildClass();
}

UClass* UBlueprint::BuildClass()
{
    // Cleared before anything can fail, so a rebuild that stops early leaves no class or skip list
    // from the previous one.
    SkippedDefaults.Reset();
    GeneratedClass = nullptr;
    if (!ParentClass)
    {
        UE_LOG(LogBlueprint, Error, TEXT("%s: no parent class, so no class"), *GetPathName());
        return nullptr;
    }
    FJson Defaults;
    FString ParseError;
    if (!FPropertyJson::ParseJsonText(DefaultsJson, Defaults, &ParseError) || !Defaults.is_object())
    {
        UE_LOG(LogBlueprint, Warning,
               TEXT("%s: the defaults are not a JSON object (%s); the parent's are kept"), *GetPathName(),
               *ParseError);
        // Unreadable defaults do not stop the build: the class is made with an empty set, which
        // means the parent's values.
        Defaults = FJson::object();
    }
    // The class takes the asset's path with _C added, so /Game/Door.Door yields /Game/Door.Door_C.
    FGeneratedClassBuilder Builder(ParentClass.Get(), *(GetPathName() + TEXT("_C")));
    // The callback has its own copy of the JSON but only a pointer to this blueprint, and it fills
    // SkippedDefaults as it runs.
    Builder.EditDefaultObject(
        [this, Defaults](UObject* ClassDefaults)
        { FDefaultsApplier(*this, SkippedDefaults).Apply(ClassDefaults, Defaults, FString()); });
    GeneratedClass = Builder.Finish();
    if (!GeneratedClass)
    {
        UE_LOG(LogBlueprint, Error, TEXT("%s: the parent class %s makes no objects, so no class"),
               *GetPathName(), *ParentClass->GetName());
    }
    return GeneratedClass;
}
