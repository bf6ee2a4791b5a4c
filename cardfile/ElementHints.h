#pragma once

#include <QString>

// The palette's buttons carry element class names without their leading "T" as
// hints ("VemtuGDILB"). Shown to the user, such a hint becomes the description of
// the insert command in the current language, as the element kind gives it
// (ElementKinds). The status bar and the hint window may differ in the built-in texts.
enum class ElementHintPlace { StatusBar, HintWindow };

// The description for a hint equal (without regard to case) to an element class
// name, or the hint unchanged.
QString ElementHintText(const QString& hint, ElementHintPlace place);
