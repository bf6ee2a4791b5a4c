// The plain controls that old cards hold: read from their streams, and converted to
// element kinds when a card of the old layout opens.
#include "elements/ElementKinds.h"
#include "platform/StdControls.h"

namespace {

[[maybe_unused]] const bool image = ElementKinds::Register<TImage>({});
[[maybe_unused]] const bool label = ElementKinds::Register<TLabel>({});
[[maybe_unused]] const bool shape =
    ElementKinds::Register<TShape>({.hintKey = "InsShape", .hintText = "插入普通形状"});

} // namespace
