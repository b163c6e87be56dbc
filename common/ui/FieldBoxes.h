#pragma once

// The building blocks every area of the statement window is made of: a caption panel
// and the data-aware boxes, all one box high.

#include "common/ui/DBComboBox.h"
#include "common/ui/DBEdit.h"

#include <QColor>
#include <QLabel>

namespace torvane::ui {

// The height of a box and of a caption panel.
inline constexpr int BoxHeight = 20;

// A raised caption panel, its text centred; `width` 0 lets it stretch.
QLabel* captionLabel(const QString& caption, int width = 0);
// Every caption panel under `root` in a colour (the title colour), its text in black or
// white, whichever reads on it.
void colourTitlePanels(QWidget* root, const QColor& colour);
inline constexpr const char* TitlePanel = "titlePanel"; // the property that marks them
// A box bound to a field, named after it; numbers stand at the right.
DBEdit* fieldEdit(DataLink& link, const char* field, bool readOnly = false);
// A drop-down bound to a field, named after it.
DBComboBox* fieldCombo(DataLink& link, const char* field);

} // namespace torvane::ui
