#pragma once
// What a screen reader is told about the controls: each caption as one line
// (a caption wrapped onto several lines keeps its blanks in the accessible
// name), and option buttons in the radio-button role.

#include <QString>
#include <string>

class QWidget;

namespace qx::ui {

// The caption with every line break (and the blanks around it) as one blank.
QString oneLineCaption(const std::string& caption);

// Sets the widget's accessible name to the caption as one line.
void setAccessibleCaption(QWidget* widget, const std::string& caption);

// Option buttons run their own exclusion, so Qt would report them as check
// boxes; this reports every radio button of the program as a radio button.
// Installing it again changes nothing.
void exposeOptionButtonsAsRadioButtons();

}  // namespace qx::ui
