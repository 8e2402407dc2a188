// The dialog that shows the first rows of a class file whose count columns
// are not named, and lets the teacher pick the column of each mode.
#pragma once

#include <optional>

#include "class_data/class_table.h"

class QWidget;

namespace numora::lab {

// Shows table's preview and asks for the two columns and whether the first
// row holds names. None when the teacher cancels.
std::optional<engine::CountColumns> chooseCountColumns(QWidget* parent, const engine::ClassTable& table);

}  // namespace numora::lab
