#pragma once

// Giving a tab strip a new set of tabs at once.

#include <QStringList>

class QTabBar;

namespace torvane::ui {

// Makes the tabs of `bar` exactly `captions`, in order, without signals of its own (the
// caller blocks them if it must). A visible QTabBar lays every tab out again at each tab
// added or renamed, which turns a thousand tabs into seconds; so the bar is hidden while
// it changes and laid out once when shown again, and only the differences are made.
void setTabCaptions(QTabBar& bar, const QStringList& captions);

} // namespace torvane::ui
