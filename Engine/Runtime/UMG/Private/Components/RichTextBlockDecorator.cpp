/*
 * Supplies the base decorator's defaults, which claim no text run and build no widget, and
 * registers an image row type with one brush; a derived decorator overrides both virtuals to take
 * part.
 */
#include "Components/RichTextBlockDecorator.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URichTextBlockDecorator, "/Script/UMG") {}

IMPLEMENT_STRUCT(FRichImageRow, "/Script/UMG")
{
    REFLECT_PROPERTY(Struct, Brush, CPF_Edit);
}

bool URichTextBlockDecorator::Supports(const FTextRunInfo& RunInfo) const
{
    (void)RunInfo;
    // Returning false here leaves every run to other handling until a subclass overrides the test.
    return false;
}

UWidget* URichTextBlockDecorator::CreateDecoratorWidget(URichTextBlock& Owner, const FTextRunInfo& RunInfo,
                                                        const FTextBlockStyle& DefaultTextStyle) const
{
    (void)Owner;
    (void)RunInfo;
    (void)DefaultTextStyle;
    return nullptr;
}
